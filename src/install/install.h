// The episode installer.
#pragma once

void vexm();                 // the installer screen
