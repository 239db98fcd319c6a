// Starting a DOS copy of the game through DOSBox, when the host cannot run
// the program file itself.
#pragma once

#include <string>
#include <vector>

// True when the file at `path` is a DOS executable: it starts with the MZ
// signature and is not a Windows program (no "PE" header behind it).
bool dos_program(const std::string& path);

// True when `word` can go into a DOS command line as it is: a DOS 8.3 file
// name (1 to 8 characters, then optionally a point and 1 to 3 more) made of
// ASCII letters, digits and ! # $ & ' ( ) - @ ^ _ ` { } ~, and not the name
// of a DOS device (CON, NUL, COM1, ...). Anything else could change or
// extend the command that DOSBox runs.
bool dos_plain_name(const std::string& word);

// The absolute path of the `dosbox` program in a folder of `path_list` (a
// PATH value). Empty and relative folders are skipped, so a file in the
// current directory is never taken. "" when there is none.
std::string dosbox_find(const char* path_list);

// The argument list that makes DOSBox mount the current directory as C:,
// run `prog` (the program file's name on disk) with the arguments of `argv`
// after its first (null-terminated), and end. The player's own DOSBox
// configuration stays in force. Returns -1 when the list was built, else
// the index of the first word that cannot be passed safely (0: `prog`).
int dosbox_command(const std::string& prog, const char* const* argv, std::vector<std::string>* out);

// `text` fit for a message: control and non-ASCII bytes as \xNN, quotes and
// backslashes escaped.
std::string printable(const std::string& text);
