// Counts the pixels of one colour that the window shows in a part of the
// picture, as the X server has them (what a player sees, not what the
// program holds in memory).
//
//   e2e_grab WINDOW_ID X0 Y0 X1 Y1 R G B
//
// X0 Y0 X1 Y1 are screen coordinates (320 x 200, X1 and Y1 excluded),
// mapped onto the largest 4:3 picture the window holds, centred. Prints the
// count; exit code 1 when the window cannot be read.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 9) {
        std::fprintf(stderr, "usage: e2e_grab WINDOW_ID X0 Y0 X1 Y1 R G B\n");
        return 2;
    }
    Window win = Window(std::strtoul(argv[1], nullptr, 0));
    int v[7];
    for (int i = 0; i < 7; ++i) v[i] = std::atoi(argv[i + 2]);
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return 1;
    XWindowAttributes at;
    if (!XGetWindowAttributes(dpy, win, &at)) return 1;
    int w = at.width, h = at.height, pw = w, ph = h;
    if (w * 3 > h * 4) pw = h * 4 / 3;
    else ph = w * 3 / 4;
    int ox = (w - pw) / 2, oy = (h - ph) / 2;
    int x0 = ox + v[0] * pw / 320, x1 = ox + v[2] * pw / 320;
    int y0 = oy + v[1] * ph / 200, y1 = oy + v[3] * ph / 200;
    XImage* img = XGetImage(dpy, win, x0, y0, unsigned(x1 - x0), unsigned(y1 - y0), AllPlanes, ZPixmap);
    if (!img) return 1;
    unsigned long want = (unsigned long)((v[4] << 16) | (v[5] << 8) | v[6]);
    long count = 0;
    for (int y = 0; y < y1 - y0; ++y)
        for (int x = 0; x < x1 - x0; ++x)
            if ((XGetPixel(img, x, y) & 0xFFFFFF) == want) ++count;
    XDestroyImage(img);
    XCloseDisplay(dpy);
    std::printf("%ld\n", count);
    return 0;
}
