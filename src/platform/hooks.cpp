// The test build's hooks (see hooks.h), the same on every host; built only
// into the test-only platform library, never into the shipped program.
#include "platform/hooks.h"
#include "platform/host.h"
#include "platform/testing.h"

#include <cerrno>
#include <set>
#include <vector>

namespace {

std::set<int> open_handles;
long fault_n = 0, fault_count = 0;
int fault_how = 0;
// Set by fault_on: an operation kind, or -1 to count operations of every kind together.
int fault_kind = -1;              // -1: any kind
long kind_count[OP_KINDS];
bool have_override = false;
dfree override_value{};
bool have_readonly = false;
host_file_id readonly_id;
int alloc_count = 0, alloc_fail = 0;
bool unseen = false;

}  // namespace

// With faults off nothing is counted, so fault_ops reports only what happened after fault_on armed
// them.
bool hook_fault(int op) {
    if (fault_how == 0) return false;
    ++fault_count;
    ++kind_count[op];
    // Fails exactly one operation: fault_on(-1, 5, how) fails the fifth operation of any kind,
    // fault_on(OP_READ, 3, how) the third read; later ones succeed, since the counts pass n.
    if ((fault_kind < 0 ? fault_count : fault_kind == op ? kind_count[op] : 0) != fault_n) return false;
    // A stop ends the run as if it were cut off here; any other `how` makes the operation fail
    // with EIO.
    if (fault_how == FAULT_STOP) throw program_end{0, false, true};
    errno = EIO;
    return true;
}

bool hook_readonly(const std::string& host) {
    host_file_id id;
    // Matched by identity, so the file stays read-only under a new name.
    return have_readonly && host_identify(host.c_str(), &id) && id == readonly_id;
}

bool hook_dfree(dfree* d) {
    if (have_override) *d = override_value;
    return have_override;
}

void hook_opened(int h) { open_handles.insert(h); }
void hook_closed(int h) { open_handles.erase(h); }

// The count runs only while a failure is set, so only the n-th allocation since mem_fail_at(n)
// fails; 0 turns this off.
bool hook_alloc_fails() { return alloc_fail > 0 && ++alloc_count == alloc_fail; }

bool hook_unseen_changes() { return unseen; }
void unseen_changes(bool on) { unseen = on; }

// A null path, or one naming no entry, leaves no file read-only.
void readonly_file(const char* path) { have_readonly = path && host_identify(path, &readonly_id); }

void fault_on(int op, long n, int how) {
    fault_n = n;
    // A count of 0 or below turns faults off whatever `how` says.
    fault_how = n > 0 ? how : 0;
    fault_kind = op;
    fault_count = 0;
    // Every count restarts, so the n-th is counted from this call.
    for (long& c : kind_count) c = 0;
}

void fault_at(long n, int how) { fault_on(-1, n, how); }

long fault_ops() { return fault_count; }
long fault_ops(int op) { return op >= 0 && op < OP_KINDS ? kind_count[op] : 0; }

void dfree_override(const dfree* d) {
    have_override = d != nullptr;
    if (d) override_value = *d;
}

void files_close_all() {
    // Taken out first: closing a folder lock reports itself closed.
    std::vector<int> all(open_handles.begin(), open_handles.end());
    // Emptied first, so no handle stays listed once the closing is done.
    open_handles.clear();
    for (int h : all) host_close(h);
}

void mem_fail_at(int n) {
    alloc_fail = n;
    alloc_count = 0;
}
