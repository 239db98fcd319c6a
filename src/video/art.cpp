// The art file loader.kaf: three picture records (palette, width, height,
// rows) at fixed offsets; and blitting the loaded picture.
#include "platform/platform.h"
#include "vars/vars.h"
#include "video/video.h"
#include "vars/files.h"

#include <cstring>


long art_record_offset(int num) {
    if (num == 1) return ART_RECORD;
    if (num == 2) return 2L * ART_RECORD;
    return 0;
}

const char* art_size_fault(int num, int width, int height) {
    if (width < 0 || height < 0) return "negative width or height";
    if (width > 320) return "width above 320";
    if (long(width) * height > 64000) return "more than 64000 pixels";
    if (height > 200) return "rows outside the screen";
    if (num == 2 && width > 310) return "picture 2 is drawn at x 10: width above 310";
    return nullptr;
}

const char* art_read(const char* path, int num, uint8_t* pal, int16_t* width, int16_t* height,
                     uint8_t* rows) {
    *width = *height = 0;
    int h = f_open(path, F_READ);
    if (h < 0) return "cannot be opened";
    long at = art_record_offset(num);
    uint8_t size[4];
    const char* fault = nullptr;
    if (f_seek(h, at, F_SEEK_SET) != at || f_read(h, pal, ART_PALETTE) != ART_PALETTE ||
        f_read(h, size, 4) != 4) {
        fault = "the file ends before the record's palette and size";
    } else {
        int16_t w = le16(size), ht = le16(size + 2);
        fault = art_size_fault(num, w, ht);
        long total = fault ? 0 : long(w) * ht;
        if (!fault && total > 0 && f_read(h, rows, unsigned(total)) != total)
            fault = "the file ends inside the picture's rows";
        if (!fault) {
            *width = w;
            *height = ht;
        }
    }
    f_close(h);
    return fault;
}

void loadart(int num) {
    int16_t n = int16_t(num);
    if (n != 1 && n != 2) n = 0;
    static uint8_t pal[ART_PALETTE], rows[64000];
    int16_t width, height;
    // A record that cannot be read whole, or breaks the limits, ends the
    // program as a missing file does (the loader never reads or writes
    // outside its buffers), with the message over the picture.
    if (art_read(art_name, n, pal, &width, &height, rows)) prog_fatal_as(FATAL_KEEP_MODE, "\nCannot open file\n");

    std::memcpy(Pal, pal, sizeof Pal);
    for (int i = 6; i < 256; ++i) setpal(i, Pal[i * 3], Pal[i * 3 + 1], Pal[i * 3 + 2]);
    shape[0].width = width;
    shape[0].height = height;
    shape[0].offset = 0;
    std::memcpy(sprites, rows, size_t(width) * size_t(height));
}

void blit(int x, int y) {
    const shape_info& s = shape[0];
    // Rows are copied whole; whatever would fall off the raster is left out.
    int from = x < 0 ? -x : 0, to = x + s.width > 320 ? 320 - x : s.width;
    if (to <= from) return;
    for (int py = 0; py < s.height; ++py) {
        int dy = y + py;
        if (dy < 0 || dy >= 200) continue;
        std::memcpy(virmem + dy * 320 + x + from, sprites + s.offset + py * s.width + from, size_t(to - from));
    }
}
