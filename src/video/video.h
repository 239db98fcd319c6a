// The display: buffers, primitives, colour sets, font and text, art file,
// fades and the intro.
#pragma once

#include "vars/vars.h"

#include <cstdint>

// ---- buffers and primitives (the buffers themselves are in vars/vars.h) ----

void mode13h(int state);   // 1: mode 13h, 0: text mode, other values: nothing
void Wait_Vbl();
void Wait_Sec(int secs);   // secs x 50 retraces, keys pressed meanwhile dropped
void setpal(int index, int red, int green, int blue);
void menupal();            // user-interface colours 0..4 of the menus
void instpal();            // user-interface colours 0..4 of the installer
void present();            // the whole off-screen buffer to the screen
void present_part(long start, long count);
void flushkeys();          // drop every key the keyboard holds
// One key, with the 0 before an extended key read past: an extended key
// arrives as its scan code.
int readkey();

void linex(int x, int y, int width, int col, uint8_t* opt);
// The two rules of the full screens, at y 22 and 176 across x 30 to 289, in
// colour 3.
void rule_lines(uint8_t* opt);
void liney(int x, int y, int height, int col);
void box(int x, int y, int x2, int y2, int col);
void boxf(int x, int y, int width, int height, int col, uint8_t* opt);
void window(int x, int y, int width, int height);

// ---- font and text ----
extern const uint8_t font[960];
void typetext(int x, int y, const char* text, int col, uint8_t* opt);
void ctypetext(int x, int y, const char* text, int col, uint8_t* opt);
void deltypetext(int x, int y, const char* text, int col, int type);

// ---- art file and pictures ----
// Loads picture `num` (0, 1 or 2) into the picture store, its palette into
// Pal and the DAC (entries 6 and up), its size into shape[0].
void loadart(int num);
// Copies the loaded picture into the off-screen buffer at (x, y), leaving
// out what falls off the screen.
void blit(int x, int y);

// The art file's record layout, shared with the tools that write and check it.
enum { ART_RECORD = 64772, ART_PALETTE = 768 };
long art_record_offset(int num);
// Why a record's size breaks the limits for picture `num`, or null if it keeps them.
const char* art_size_fault(int num, int width, int height);
// Reads record `num` (0, 1 or 2) of the art file at `path` into the caller's
// buffers: palette (768 bytes), size, and rows (up to 64000 bytes, packed).
// Touches neither the screen, the DAC nor the picture store. Null when the
// record was read whole and keeps the limits, else what is wrong (the size
// is then 0 x 0).
const char* art_read(const char* path, int num, uint8_t* pal, int16_t* width, int16_t* height,
                     uint8_t* rows);

// ---- fades and intro ----
void fadeinblack();
void fade2black();
void fade2dim();
void intro();
