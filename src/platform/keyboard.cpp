// The BIOS keyboard buffer and the runtime's one-byte reader above it. getch
// hands out an extended key as 0 and keeps its scan code for the next call;
// that pending byte lives in the reader, so a BIOS flush does not touch it.
#include "platform/backend.h"
#include "platform/platform.h"

#include <deque>

namespace {
struct bioskey { uint8_t ascii, scan; };
std::deque<bioskey> queue;
int pending = -1;  // scan code left by getch after an extended key's 0
}  // namespace

void kb_push(int ascii, int scan) {
    if (queue.size() < 64) queue.push_back({uint8_t(ascii), uint8_t(scan)});
}

void kb_clear() {
    queue.clear();
    pending = -1;
}

int kb_count() { return int(queue.size()); }

int kb_waiting() {
    backend_poll();
    return !queue.empty();
}

int kb_read() {
    while (queue.empty()) backend_wait_key();
    bioskey k = queue.front();
    queue.pop_front();
    return (k.scan << 8) | k.ascii;
}

int con_getch() {
    if (pending >= 0) {
        int c = pending;
        pending = -1;
        return c;
    }
    int k = kb_read();
    if ((k & 0xFF) == 0) {
        pending = (k >> 8) & 0xFF;
        return 0;
    }
    return k & 0xFF;
}
