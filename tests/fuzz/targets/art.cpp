// The art loader and blit, for each picture number, on any loader.kaf.
#include "fuzz.h"

#include "video/video.h"

int fuzz_art(const uint8_t* data, size_t size) {
    fuzz_begin();
    fuzz_write("loader.kaf", data, size);
    for (int num : {0, 1, 2, 7})
        fuzz_run([num] {
            loadart(num);
            blit(0, num == 2 ? 10 : 0, 0);
        });
    return 0;
}
