// What the readers and writers of vexm.kif share.
#pragma once

#include "vars/files.h"
