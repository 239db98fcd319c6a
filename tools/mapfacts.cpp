// Prints the facts of the map information screen for map files; see
// mapfacts --help.
#include "lib/mapfacts.h"

int main(int argc, char** argv) { return mapfacts_main(argc, argv); }
