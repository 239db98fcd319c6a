// Makes the demo distribution's own data: the three pictures of loader.kaf,
// painted here, as indexed PNG files in a source folder (the build packs
// them with the kaf tool), and a demo game folder DUKE3D with game files
// under upper-case names.   mkdemo FOLDER PICTURE_FOLDER
#include "platform/png/png.h"
#include "video/video.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct picture {
    int width, height;
    uint8_t pal[768];
    std::vector<uint8_t> pixels;
};

// A palette of two ramps on indices 6..255: a dusk sky (6..133) and the
// moor's greens and greys (134..255). Indices 0..5 are left black: the
// program shows its interface colours there.
// `light` scales the whole palette: the menus' picture is a darker dusk, so
// that their teal texts stand out.
void dusk_palette(uint8_t* pal, float warm, float light) {
    for (int i = 0; i < 256; ++i) {
        float r = 0, g = 0, b = 0;
        if (i >= 6 && i < 134) {
            float t = float(i - 6) / 127.0f;
            r = 8 + 55 * std::pow(t, 1.2f) * warm;
            g = 4 + 30 * t * t;
            b = 20 + 20 * (1 - t);
        } else if (i >= 134) {
            float t = float(i - 134) / 121.0f;
            r = 4 + 24 * t;
            g = 8 + 36 * t;
            b = 6 + 20 * t;
        }
        pal[i * 3] = uint8_t(std::fmin(63.0f, r * light));
        pal[i * 3 + 1] = uint8_t(std::fmin(63.0f, g * light));
        pal[i * 3 + 2] = uint8_t(std::fmin(63.0f, b * light));
    }
}

float hash(int x, int y) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float(h & 0xFFFF) / 65535.0f;
}

// Sky with a low sun, and two bands of rolling moor in front.
picture landscape(int width, int height, float warm, float phase, float light = 1.0f) {
    picture p{width, height, {}, std::vector<uint8_t>(size_t(width * height))};
    dusk_palette(p.pal, warm, light);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float fx = float(x), fy = float(y), fh = float(height);
            float sky = fy / fh;
            float sun = std::exp(-((fx - 230) * (fx - 230) + (fy - 120) * (fy - 120)) / 2500.0f);
            float v = std::fmin(1.0f, sky * 0.9f + sun * 0.6f) + (hash(x, y) - 0.5f) * 0.03f;
            int c = 6 + int(std::fmax(0.0f, std::fmin(1.0f, v)) * 127);
            float hill1 = fh * 0.62f + 10 * std::sin(fx * 0.021f + phase) + 6 * std::sin(fx * 0.057f);
            float hill2 = fh * 0.78f + 8 * std::sin(fx * 0.013f + 2 * phase) + 4 * std::sin(fx * 0.09f);
            if (fy > hill2) c = 134 + int(60 * (1 - (fy - hill2) / fh) + hash(x, y) * 8);
            else if (fy > hill1) c = 134 + int(30 + 25 * (fy - hill1) / fh + hash(x, y) * 6);
            p.pixels[size_t(y * width + x)] = uint8_t(c);
        }
    return p;
}

// The intro: the episode's name in large letters of the program's own font.
picture title_card() {
    picture p = landscape(300, 200, 1.0f, 1.7f);
    auto stamp = [&](const char* text, int cx, int cy, int scale, int col) {
        int n = 0;
        while (text[n]) ++n;
        int x0 = cx - n * 4 * scale / 2;
        for (int k = 0; k < n; ++k) {
            const uint8_t* g = font + (text[k] - 32) * 15;
            for (int r = 0; r < 5; ++r)
                for (int c = 0; c < 3; ++c)
                    if (g[r * 3 + c])
                        for (int dy = 0; dy < scale; ++dy)
                            for (int dx = 0; dx < scale; ++dx) {
                                int x = x0 + (k * 4 + 1 + c) * scale + dx, y = cy + r * scale + dy;
                                if (x >= 0 && x < p.width && y >= 0 && y < p.height)
                                    p.pixels[size_t(y * p.width + x)] = uint8_t(col - dy);
                            }
        }
    };
    stamp("VEXMOOR", 150, 50, 9, 133);
    stamp("AN EPISODE BY GRAYFERN", 150, 110, 3, 136);  // dark against the glow
    return p;
}

bool write_picture(const std::string& path, const picture& p) {
    uint8_t pal[768];
    for (int i = 0; i < 768; ++i) pal[i] = dac_to_8bit(p.pal[i]);
    return png_write_indexed(path.c_str(), p.width, p.height, p.pixels.data(), pal);
}

bool write_file(const std::string& path, const std::string& data) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkdemo FOLDER PICTURE_FOLDER\n");
        return 2;
    }
    std::string dir = argv[1], pictures = argv[2];
    bool ok = write_picture(pictures + "/installer.png", landscape(320, 200, 0.7f, 0.3f)) &&
              write_picture(pictures + "/menu.png", landscape(320, 200, 1.0f, 2.4f, 0.42f)) &&
              write_picture(pictures + "/intro.png", title_card());
    if (!ok) {
        std::fprintf(stderr, "mkdemo: cannot write the pictures into %s\n", pictures.c_str());
        return 1;
    }

    // The game's own files that the episode replaces, under upper-case names.
    const std::string game = dir + "/DUKE3D/";
    // (Its maps E1L1.MAP .. E1L7.MAP come from demomaps, with the user maps.)
    const char* names[] = {"DEFS.CON", "GAME.CON", "USER.CON", "TILES000.ART", "TILES001.ART", "TILES002.ART"};
    for (const char* n : names) ok = write_file(game + n, std::string("original game file ") + n + "\n") && ok;
    if (!ok) {
        std::fprintf(stderr, "mkdemo: writing the demo into %s failed\n", dir.c_str());
        return 1;
    }
    return 0;
}
