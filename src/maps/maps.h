// User maps: the list, the browser and the information screen.
#pragma once

void user_level();           // the map browser
