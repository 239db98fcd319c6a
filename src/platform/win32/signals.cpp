// Windows has no hang-up or quit signals: closing the window asks the
// program to end, as on other hosts, and SDL turns Ctrl+C in a console into
// the same request.
#include "platform/backend.h"

void host_catch_hangups() {}
