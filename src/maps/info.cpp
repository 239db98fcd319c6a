// The map information screen: a map's facts, and Enter to play it.
#include "maps/mapinfo.h"
#include "state/paths.h"
#include "maps/maps.h"
#include "platform/platform.h"
#include "state/state.h"
#include "vars/vars.h"
#include "video/video.h"

#include <cstdio>
#include <cstring>

namespace {

void row(int n, const char* label, const char* value) {
    typetext(30, 58 + 8 * n, label, 3, virmem);
    typetext(110, 58 + 8 * n, value, 3, virmem);
}

void row(int n, const char* label, long value) {
    char temp[50];
    std::snprintf(temp, sizeof temp, "%ld", value);
    row(n, label, temp);
}

void draw(const char* file, const mapfacts& m) {
    ctypetext(160, 15, "USER MAP INFORMATION", 2, virmem);
    ctypetext(160, 181, "PRESS ENTER TO PLAY THIS MAP", 2, virmem);
    ctypetext(160, 30, "PRESS ENTER TO PLAY THIS MAP OR ANY OTHER", 2, virmem);
    ctypetext(160, 38, "KEY TO RETURN TO SELECTION SCREEN", 2, virmem);
    rule_lines(virmem);

    char dm[50], coop[50];
    counttext(m.dm, m.dm_na, dm, sizeof dm);
    counttext(m.coop, m.coop_na, coop, sizeof coop);
    char shown[SHORTNAME];
    shortname(shown, file);  // a long name would run off the screen's edge
    row(0, "MAP NAME          =", shown);
    row(1, "MAP SIZE          =", m.size);
    row(2, "MAP VERSION       =", m.version);
    row(3, "STARTING X-POS    =", m.x);
    row(4, "STARTING Y-POS    =", m.y);
    row(5, "STARTING Z-POS    =", m.z);
    row(6, "STARTING ANGLE    =", m.ang);
    row(7, "STARTING SECTOR   =", m.sec);
    row(8, "NO. OF SECTORS    =", m.sectors);
    row(9, "NO. OF WALLS      =", m.walls);
    row(10, "NO. OF SPRITES    =", m.sprites);
    row(11, "DM START POINTS   =", dm);
    row(12, "COOP START POINTS =", coop);

    window(160, 92, 120, 16);
    ctypetext(220, 99, "HIT ENTER TO PLAY", 2, virmem);
}

}  // namespace

void info(const char* file) {
    std::memset(virmem, 0, 64000);
    loadart(1);
    blit(0, 0);

    // A path that does not fit reads as a file that cannot be opened.
    char fulldir[PATHLEN];
    dukepath(fulldir, file);
    mapfacts m;
    mapinfo(fulldir, &m);
    draw(file, m);
    present();

    char key = char(readkey());
    if (key != 13) return;

    // The directory screen's rule; a directory too long for the path buffer
    // (or without its terminator) holds no game.
    if (dukepath(fulldir, game_exe) != 0 || !game_here(dukedir)) {
        ctypetext(220, 122, "DUKE3D.EXE WAS NOT FOUND!", 2, vidmem);
        ctypetext(220, 130, "MAPS MUST BE RUN FROM A DIRECTORY", 2, vidmem);
        ctypetext(220, 138, "THAT CONTAINS THIS FILE", 2, vidmem);
        con_getch();
        return;
    }
    mode13h(0);
    std::snprintf(launchmap, sizeof launchmap, "%s", file);
    prog_exit(0);
}
