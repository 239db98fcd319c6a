// Prints the facts of the map information screen for map files; see
// mapfacts --help.
#include "lib/mapfacts.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    prog_args(&argc, &argv);   // UTF-8 on Windows too
    return mapfacts_main(argc, argv);
}
