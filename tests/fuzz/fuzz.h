// Fuzz targets: each drives the program's own code on the headless platform
// in a temporary folder with one input, and checks an invariant of its own
// on what came out. The same functions replay the kept inputs in the
// ordinary test run, one test case each.
#pragma once

#include "support/run.h"

#include <cstddef>
#include <cstdint>
#include <string>

int fuzz_art(const uint8_t* data, size_t size);
int fuzz_kif(const uint8_t* data, size_t size);
int fuzz_mapinfo(const uint8_t* data, size_t size);
int fuzz_listing(const uint8_t* data, size_t size);
int fuzz_group(const uint8_t* data, size_t size);
int fuzz_bulist(const uint8_t* data, size_t size);
int fuzz_vdf(const uint8_t* data, size_t size);

struct fuzz_target {
    const char* name;
    int (*run)(const uint8_t*, size_t);
};
extern const fuzz_target fuzz_targets[];
extern const int fuzz_target_count;

// A target's invariant. When it does not hold, the target reports the
// condition and stops: by default it aborts, so that libFuzzer keeps the
// input as a finding; a replay may install its own handler instead (which
// must not return).
#define FUZZ_CHECK(cond) ((cond) ? (void)0 : fuzz_failed(#cond, __FILE__, __LINE__))
[[noreturn]] void fuzz_failed(const char* what, const char* file, int line);
using fuzz_failure_handler = void (*)(const std::string& message);
void fuzz_on_failure(fuzz_failure_handler handler);   // null: abort

// Makes (once) and enters a fresh temporary folder, resets the headless
// platform and gives the program its buffers.
void fuzz_begin();
// Writes `size` bytes as `name` in the current folder.
void fuzz_write(const char* name, const uint8_t* data, size_t size);
// Writes a valid loader.kaf (the screens load their pictures): picture n
// is plain colour 6 + n and covers the screen (picture 2 from x 10 on).
void fuzz_write_art();
