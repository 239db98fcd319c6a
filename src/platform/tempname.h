// The names of the program's temporary files, the same on every host. Only
// src/platform includes this; f_istemp (platform.h) tells them apart.
#pragma once

#include <string>

// The k-th temporary name of the process `process`: "vexm-<process>.tmp"
// for k = 0, else "vexm-<process>-<k>.tmp".
std::string temp_spelling(unsigned long process, int k);
