/*
 * Builds art files byte by byte for tests: art_record lays out one picture record, and art_file
 * joins records, zero-padding after each but the last so the next starts at its slot, k ×
 * ART_RECORD.
 */
#include "support/artfile.h"

#include "video/video.h"

std::string art_record(int width, int height, uint8_t fill, uint8_t tag) {
    std::string r(ART_PALETTE, '\0');
    for (int i = 0; i < 256; ++i) {
        r[size_t(i * 3)] = char(i % 64);
        r[size_t(i * 3 + 1)] = char(tag);
        r[size_t(i * 3 + 2)] = char(63 - i % 64);
    }
    for (int v : {width, height}) {
        r += char(v & 0xFF);
        r += char((v >> 8) & 0xFF);
    }
    if (width > 0 && height > 0) r += std::string(size_t(width) * size_t(height), char(fill));
    return r;
}

std::string art_file(const std::vector<std::string>& records) {
    std::string f;
    for (size_t k = 0; k < records.size(); ++k) {
        f += records[k];
        // A record longer than its slot is kept whole, not cut, so every later record then starts
        // past its slot.
        if (k + 1 < records.size() && f.size() < (k + 1) * size_t(ART_RECORD)) f.resize((k + 1) * size_t(ART_RECORD), '\0');
    }
    return f;
}
