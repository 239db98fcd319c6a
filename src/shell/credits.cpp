// The credits page behind menu option 4.
#include "platform/platform.h"
#include "shell/shell.h"
#include "vars/vars.h"
#include "video/video.h"

// Draws the credits page and waits for a key before returning to the menu. After the menu palette
// and art are set up, every line (title, the rows below it and the footer) is centred on x 160 in
// virmem, with the rule lines between, and present shows the whole page at once.
void credits() {
    struct row {
        int y;
        const char* text;
        int col;
    };
    // Each row gives its y in pixels, its text and the colour passed to ctypetext: a name at 2,
    // its bracketed role at 3 eight pixels lower, e.g. 31 then 39, and the next group 15 below
    // (54).
    static const row rows[] = {
        {31, "MARA VELLIN", 2},
        {39, "[CO-ORD. / LEVEL DESIGNER]", 3},
        {54, "TOBIAS KERN", 2},
        {62, "[LEVEL DESIGNER / ARTIST / PROGRAMMER]", 3},
        {77, "DRELLOW", 2},
        {85, "[LEVEL DESIGNER / ARTIST / PROGRAMMER]", 3},
        {100, "INGRID SOLBERG", 2},
        {108, "PAVEL OSTROV", 2},
        {116, "LUCA FERRANTE", 2},
        {124, "NADIA QUILL", 2},
        {132, "OWEN HARTLEY", 2},
        {140, "[LEVEL DESIGNERS]", 3},
        {155, "SIMON ASHGROVE", 2},
        {163, "[MIDI COMPOSER / SFX TECHNICIAN]", 3},
    };
    menupal();
    loadart(1);
    blit(0, 0);
    ctypetext(160, 15, "-= GRAYFERN =-", 2, virmem);
    rule_lines(virmem);
    for (const row& r : rows) ctypetext(160, r.y, r.text, r.col, virmem);
    ctypetext(160, 181, "-= KORU-INSTALL CODE AND ART BY DRELLOW =-", 2, virmem);
    present();
    // The page stays up until one key is read.
    con_getch();
}
