// Closing the terminal the program was started from (SIGHUP), or Ctrl and
// backslash (SIGQUIT), asks the program to end just as SIGTERM and SIGINT do: the
// window's own handling of those turns them into a close request, which
// ends the program at its next key wait and never cuts a file sequence
// short. Once the program only shows a message before it ends, all four end
// it at once.
#include "platform/backend.h"
#include "platform/host.h"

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

void host_end_on_request() {
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    // Hang-up and quit raise SIGTERM (above), which now ends the program.
}
