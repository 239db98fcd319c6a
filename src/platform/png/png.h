// PNG pictures in and out: exact 8-bit indexed screens for screenshots and
// the art tools, and truecolour pictures read for conversion.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct png_picture {
    int width = 0, height = 0;
    bool indexed = false;            // true: pixels are colour indices into palette
    int colours = 0;                 // palette entries the file has (indexed only)
    uint8_t palette[768] = {};       // 8-bit red, green, blue per entry
    std::vector<uint8_t> pixels;     // indexed: width x height; else RGBA, 4 bytes a pixel
};

// A 6-bit DAC value as 8 bits, and back.
inline uint8_t dac_to_8bit(uint8_t v) { return uint8_t((v << 2) | (v >> 4)); }
inline uint8_t dac_from_8bit(uint8_t v) { return uint8_t(v >> 2); }

// Writes an indexed PNG whose palette has all 256 entries (8-bit values).
bool png_write_indexed(const char* path, int width, int height, const uint8_t* pixels,
                       const uint8_t* palette, std::string* error = nullptr);
// Writes a truecolour PNG from RGBA pixels, 4 bytes a pixel.
bool png_write_rgba(const char* path, int width, int height, const uint8_t* rgba,
                    std::string* error = nullptr);
bool png_read(const char* path, png_picture* out, std::string* error = nullptr);
