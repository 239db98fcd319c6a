// Packs, lists, extracts and checks the group file vexm.kgf; see kgf --help.
#include "lib/kgf.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    prog_args(&argc, &argv);   // UTF-8 on Windows too
    return kgf_main(argc, argv);
}
