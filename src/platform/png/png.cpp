#include "platform/png/png.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>

namespace {
void fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
}
}  // namespace

bool png_write_indexed(const char* path, int width, int height, const uint8_t* pixels,
                       const uint8_t* palette, std::string* error) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 8, SDL_PIXELFORMAT_INDEX8);
    if (!s) {
        fail(error, "cannot make a picture");
        return false;
    }
    SDL_Color c[256];
    for (int i = 0; i < 256; ++i) c[i] = SDL_Color{palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2], 255};
    SDL_SetPaletteColors(s->format->palette, c, 0, 256);
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, pixels + y * width, size_t(width));
    bool ok = IMG_SavePNG(s, path) == 0;
    if (!ok) fail(error, std::string("cannot write ") + path);
    SDL_FreeSurface(s);
    return ok;
}

bool png_write_rgba(const char* path, int width, int height, const uint8_t* rgba, std::string* error) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        fail(error, "cannot make a picture");
        return false;
    }
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, rgba + size_t(y) * size_t(width) * 4,
                    size_t(width) * 4);
    bool ok = IMG_SavePNG(s, path) == 0;
    if (!ok) fail(error, std::string("cannot write ") + path);
    SDL_FreeSurface(s);
    return ok;
}

bool png_read(const char* path, png_picture* out, std::string* error) {
    SDL_Surface* s = IMG_Load(path);
    if (!s) {
        fail(error, std::string("cannot read ") + path);
        return false;
    }
    out->width = s->w;
    out->height = s->h;
    SDL_Palette* pal = s->format->palette;
    out->indexed = s->format->format == SDL_PIXELFORMAT_INDEX8 && pal;
    std::memset(out->palette, 0, sizeof out->palette);
    bool ok = true;
    if (out->indexed) {
        out->colours = pal->ncolors;
        for (int i = 0; i < pal->ncolors && i < 256; ++i) {
            out->palette[i * 3] = pal->colors[i].r;
            out->palette[i * 3 + 1] = pal->colors[i].g;
            out->palette[i * 3 + 2] = pal->colors[i].b;
        }
        out->pixels.resize(size_t(s->w) * size_t(s->h));
        for (int y = 0; y < s->h; ++y)
            std::memcpy(out->pixels.data() + size_t(y) * size_t(s->w),
                        static_cast<uint8_t*>(s->pixels) + y * s->pitch, size_t(s->w));
    } else {
        out->colours = 0;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        ok = rgba != nullptr;
        if (ok) {
            out->pixels.resize(size_t(s->w) * size_t(s->h) * 4);
            for (int y = 0; y < s->h; ++y)
                std::memcpy(out->pixels.data() + size_t(y) * size_t(s->w) * 4,
                            static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, size_t(s->w) * 4);
            SDL_FreeSurface(rgba);
        } else {
            fail(error, std::string("cannot convert ") + path);
        }
    }
    SDL_FreeSurface(s);
    return ok;
}
