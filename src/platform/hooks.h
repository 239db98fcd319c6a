// Where a test build reaches into the platform's services: faults injected
// into the file operations, a file that cannot be written, a free-space
// figure, an allocation that fails, the handles a stopped run left open,
// and changes to a folder that its times do not show. The shipped program is built without VEXM_TEST_HOOKS and has none
// of them: each hook is then a constant that the compiler removes. The
// test build's hooks are in the host's hooks.cpp, and testing.h is how
// tests set them.
#pragma once

#include "platform/platform.h"

#include <string>

// The kinds of file operation a test can make fail: the n-th of a kind.
enum fault_op {
    OP_OPEN, OP_READ, OP_WRITE, OP_SIZE, OP_CLOSE, OP_FLUSH, OP_UNLINK, OP_RENAME, OP_MKDIR,
    OP_RMDIR, OP_TEMP, OP_LOCK, OP_LINK, OP_SYNCDIR, OP_SETINFO, OP_LIST, OP_KINDS
};

#ifdef VEXM_TEST_HOOKS
bool hook_fault(int op);                      // this file operation fails (errno set) or the run stops here
bool hook_readonly(const std::string& host);  // opening this file for writing fails
bool hook_dfree(dfree* d);                    // true: the free space is what a test set
void hook_opened(int handle);
void hook_closed(int handle);
bool hook_alloc_fails();
bool hook_unseen_changes();                   // a folder's changes leave its times as they were
#else
inline bool hook_fault(int) { return false; }
inline bool hook_readonly(const std::string&) { return false; }
inline bool hook_dfree(dfree*) { return false; }
inline void hook_opened(int) {}
inline void hook_closed(int) {}
inline bool hook_alloc_fails() { return false; }
inline bool hook_unseen_changes() { return false; }
#endif
