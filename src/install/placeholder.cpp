// Stand-in until the installer lands.
#include "install/install.h"

void vexm() {}
