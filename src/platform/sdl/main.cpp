// The desktop program's entry: the window system first, then the program's
// own main routine, which never returns.
#include "platform/platform.h"

int main() {
    if (!platform_start()) return 1;
    vexm_main();
}
