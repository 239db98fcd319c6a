// Shared test fixture: a fresh headless platform, the program's buffers, and
// a temporary folder of its own as the current directory.
#pragma once

#include "platform/testing.h"
#include "video/video.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Headless : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The temporary folder (absolute, no trailing slash) and files in it.
    std::string dir;
    std::string path(const std::string& name) const { return dir + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;

    // Writes loader.kaf with three recognisable pictures: picture n is filled
    // with colour 10 + n and its palette entry i is (i % 64, n, 63 - i % 64).
    void write_art() const;

    // Runs `fn` until the program ends; returns how it ended.
    program_end run_to_end(const std::function<void()>& fn);
    // Runs `fn` until it returns or waits for a key with none queued.
    // True when it was left waiting for a key.
    bool run_until_key_wait(const std::function<void()>& fn);

    uint8_t pix(int x, int y) const { return vidmem[y * 320 + x]; }
    uint8_t vpix(int x, int y) const { return virmem[y * 320 + x]; }

private:
    std::string old_cwd;
};

// One art record: palette, width, height, rows.
std::string art_record(int width, int height, uint8_t fill, uint8_t palette_tag);
