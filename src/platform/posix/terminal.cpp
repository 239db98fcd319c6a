// The terminal the program was started from, while the text screen is up.
#include "platform/host.h"

#include <termios.h>
#include <unistd.h>

bool host_output_is_terminal() { return isatty(1) != 0; }

bool host_is_terminal(int stream) { return isatty(stream == 2 ? STDERR_FILENO : STDOUT_FILENO) != 0; }

bool host_shows_messages() { return false; }

int host_terminal_key() {
    termios old;
    bool tty = isatty(0) && tcgetattr(0, &old) == 0;
    if (tty) {
        termios raw = old;
        raw.c_lflag &= tcflag_t(~(ICANON | ECHO));
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(0, TCSANOW, &raw);
    }
    unsigned char c = 13;  // at the end of the input: Enter
    ssize_t n = read(0, &c, 1);
    if (tty) tcsetattr(0, TCSANOW, &old);
    if (n != 1) c = 13;
    return c == '\n' ? 13 : c;
}
