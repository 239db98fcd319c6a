// Packs, lists, extracts and checks the group file vexm.kgf; see kgf --help.
#include "lib/kgf.h"

int main(int argc, char** argv) { return kgf_main(argc, argv); }
