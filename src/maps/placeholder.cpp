// Stand-in until the map browser lands.
#include "maps/maps.h"

void user_level() {}
