// Closing the terminal the program was started from (SIGHUP), or Ctrl and
// backslash (SIGQUIT), asks the program to end just as SIGTERM and SIGINT do: the
// window's own handling of those turns them into a close request, which
// ends the program at its next key wait and never cuts a file sequence
// short.
#include "platform/backend.h"

#include <csignal>

namespace {

void as_sigterm(int) { std::raise(SIGTERM); }

}  // namespace

void host_catch_hangups() {
    struct sigaction sa {};
    sa.sa_handler = as_sigterm;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &sa, nullptr);
    sigaction(SIGQUIT, &sa, nullptr);
}
