// Fuzz targets: each drives the program's own code on the headless platform
// in a temporary folder with one input. The same functions replay the kept
// regression cases in the ordinary test run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

int fuzz_art(const uint8_t* data, size_t size);
int fuzz_kif(const uint8_t* data, size_t size);
int fuzz_mapinfo(const uint8_t* data, size_t size);
int fuzz_listing(const uint8_t* data, size_t size);
int fuzz_group(const uint8_t* data, size_t size);

struct fuzz_target {
    const char* name;
    int (*run)(const uint8_t*, size_t);
};
extern const fuzz_target fuzz_targets[];
extern const int fuzz_target_count;

// Makes (once) and enters a fresh temporary folder, resets the headless
// platform and gives the program its buffers.
void fuzz_begin();
// Writes `size` bytes as `name` in the current folder.
void fuzz_write(const char* name, const uint8_t* data, size_t size);
// Writes a small valid loader.kaf (the screens load their pictures).
void fuzz_write_art();
// Runs `fn`, taking the program's end or a key wait as a normal outcome.
void fuzz_run(const std::function<void()>& fn);
