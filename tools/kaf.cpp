// Makes, unpacks and checks the art file loader.kaf; see kaf --help.
#include "lib/kaf.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    prog_args(&argc, &argv);   // UTF-8 on Windows too
    return kaf_main(argc, argv);
}
