// The folder lock on Windows: a named object made from the folder's
// identity on its volume, so every spelling of its path (with or without a
// drive letter, in any case) meets the same lock, and the folder itself
// stays open to everyone. The system drops it when the program ends,
// however it ends.
#include "platform/backend.h"
#include "platform/hooks.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "platform/win32/win32.h"

#include <windows.h>

#include <cwchar>
#include <map>

namespace {

struct folder_lock {
    host_file_id id;
    HANDLE mutex;
};
std::map<int, folder_lock> locks;
const int first_lock = 1 << 20;  // above any file handle
int next_lock = first_lock;

}  // namespace

bool is_lock(int handle) { return handle >= first_lock; }

int f_lockdir(const char* path) {
    backend_working();
    if (hook_fault(OP_LOCK)) return -1;
    host_file_id id;
    if (!f_isdir(path) || !host_identify(path, &id)) return -1;
    // The lock is a named object made from the folder's identity, so every
    // spelling of its path meets the same lock, and the folder itself stays
    // open to everyone; the system drops it when the program ends, however
    // it ends.
    for (const auto& held : locks)
        if (held.second.id == id) return -2;
    wchar_t name[96];
    std::swprintf(name, 96, L"Local\\vexm-folder-%016llx-%016llx", static_cast<unsigned long long>(id.volume),
                  static_cast<unsigned long long>(id.index));
    HANDLE m = CreateMutexW(nullptr, FALSE, name);
    if (!m) return -1;
    DWORD w = WaitForSingleObject(m, 0);
    if (w != WAIT_OBJECT_0 && w != WAIT_ABANDONED) {
        CloseHandle(m);
        return -2;
    }
    int h = next_lock++;
    locks[h] = folder_lock{id, m};
    hook_opened(h);
    return h;
}

void f_unlockdir(int h) {
    auto it = locks.find(h);
    if (it == locks.end()) return;
    hook_closed(h);
    ReleaseMutex(it->second.mutex);
    CloseHandle(it->second.mutex);
    locks.erase(it);
}
