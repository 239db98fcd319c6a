// Art files (loader.kaf) built byte by byte for tests and fuzz inputs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One picture record: the palette (entry i is (i % 64, tag, 63 - i % 64)),
// the width and height (2 bytes each, little-endian) and width x height
// pixels of colour `fill` (none when either is not positive).
std::string art_record(int width, int height, uint8_t fill, uint8_t tag);
// Records at the fixed offsets the program reads them from: each but the
// last padded with zero bytes to its full length.
std::string art_file(const std::vector<std::string>& records);
