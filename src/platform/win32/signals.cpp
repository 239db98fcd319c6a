// Windows has no hang-up or quit signals: closing the window asks the
// program to end, as on other hosts, and SDL turns Ctrl+C in a console into
// the same request.
#include "platform/backend.h"
#include "platform/host.h"

void host_catch_hangups() {}

// A message box already ends the program when its window is closed.
void host_end_on_request() {}
