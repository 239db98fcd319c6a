// The desktop program's entry: the program's own main routine, which reads
// its options and then makes the window system ready.
#include "platform/platform.h"

int main(int argc, char** argv) {
    prog_args(&argc, &argv);
    return vexm_main(argc, argv);
}
