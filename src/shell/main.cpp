// The program's entry.
#include "shell/shell.h"

bool platform_start();

int main() {
    if (!platform_start()) return 1;
    vexm_main();
}
