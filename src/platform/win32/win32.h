// Shared by the Windows host's files: names in UTF-8 outside, UTF-16 for the
// wide-character API, and the Windows error as errno. Only src/platform/win32
// includes this.
#pragma once

#include <string>

// UTF-8 to UTF-16 and back; bytes that are not UTF-8 become U+FFFD.
std::wstring widen(const std::string& s);
std::string narrow(const std::wstring& s);

// The host path for one of the program's paths: "/" and "\" both separate
// parts; Windows looks names up ignoring case by itself. It is given in the
// long-path form ("\\?\C:\..."), so that a folder deeper than 260
// characters is reached, and with nothing after it that Windows would
// shorten or resolve. "" stays ""; a path with a device name in any part
// ("CON", "nul.txt", "COM1") or in the device namespace ("\\.\") is ""
// too: the file services refuse it before anything is opened.
std::wstring host_wpath(const char* path);
// The same with its separators only, for what Windows does not take in the
// long-path form: the current folder and the program a child starts as.
std::wstring host_plainpath(const char* path);

// A name Windows gives a device whatever the folder: CON, PRN, AUX, NUL,
// COM0..9, LPT0..9 (and a few more), in any case, with or without an
// extension.
bool device_name(const std::wstring& part);
// A path in the device namespace ("\\.\") or with a device's name in any
// part ("/" or "\" between parts).
bool names_device(const std::wstring& path);

// errno for the calling thread's last Windows error.
void errno_from_windows();

// True when `path` is an existing entry that is a file (not a folder).
bool is_file(const std::wstring& path);

// True when the file at `path` is a Windows program: the MZ header and,
// where it points, the "PE" header.
bool windows_program(const std::wstring& path);

// `path` (absolute) with each part spelt as it is on disk, as other hosts
// give the current directory; a part that cannot be read stays as it is.
std::wstring on_disk(const std::wstring& path);

// The handle is a folder lock's (lock.cpp), not a file's.
bool is_lock(int handle);
