// Where the program's messages go on Windows. vexm.exe is a windowed
// program, so a double-click opens no console: it takes the console of the
// program that started it (a command prompt) if there is one, else it keeps
// what it writes and shows it in a message box at the next key wait on the
// text screen and when it ends. Only src/platform/win32 includes this.
#pragma once

// Standard input is a console that keys can be read from one at a time.
bool console_input();
// The messages are being kept for a message box.
bool console_captured();
// Shows the messages kept so far in a message box, and forgets them.
void console_show_pending();
