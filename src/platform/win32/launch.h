// Starting programs on Windows: the command line, which the tests check on
// its own.
// Only src/platform/win32 and the tests include this.
#pragma once

#include <string>

// `arg` as one argument of a Windows command line: as it is when it has no
// blank or quote (and is not empty), else quoted so that the rules Windows
// programs parse their command line by give back exactly `arg`.
std::wstring quote_argument(const std::wstring& arg);

