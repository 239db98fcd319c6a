// The install and uninstall sequences over the managed names.
//
// Both first make sure of everything they need (plan.h) and hold a lock on
// the Duke directory until they return. The backup list (bulist.h) is
// written before the game folder changes: it names the game's own files, so
// that a run stopped anywhere and run again never takes an episode file for
// one of the game's, and the uninstall removes every file the install put
// in place and brings back every one of the game's under its exact name.
#include "install/bulist.h"
#include "install/copy.h"
#include "install/group.h"
#include "install/install.h"
#include "install/plan.h"

#include "platform/platform.h"
#include "state/state.h"
#include "video/video.h"

#include <cstdint>
#include <cstring>

namespace {

bulist list;
char ondisk[BU_MAX][BU_NAME];

bool has_copy(const seqdirs* d, const char* name) {
    char p[PATHLEN];
    mustjoin(p, d->bu, name);
    return f_kindexact(p) == F_FILE;
}

void kill_in(const char* dir, const char* name) {
    char p[PATHLEN];
    mustjoin(p, dir, name);
    if (f_kindexact(p) != F_NONE) f_unlink(p);
}

// A file that must go for the sequence to be right: one that stays would
// be taken for the game's, or stand in the way of a rename.
void must_kill(const char* dir, const char* name) {
    char p[PATHLEN];
    mustjoin(p, dir, name);
    if (f_kindexact(p) != F_NONE && f_unlink(p) != 0) prog_fatal("\nError deleting file %s\n", name);
}

void must_sum(const char* dir, const char* name, long* size, uint64_t* sum) {
    char p[PATHLEN];
    mustjoin(p, dir, name);
    if (!file_sum(p, size, sum)) prog_fatal("\nError reading file %s\n", name);
}

void writelist(const seqdirs* d) {
    if (!bu_write(d->bu, &list)) prog_fatal("\nError writing the backup list %s\n", backup_list);
}

// The copies, the list and the folder of an uninstall that is done with
// them. The list goes last: until then a stopped run is finished by the
// next one.
void clear_backup(const seqdirs* d) {
    for (int k = 0; k < list.norig; ++k) kill_in(d->bu, list.orig[k]);
    killtemps(d->bu);
    kill_in(d->bu, backup_list);
    f_rmdir(d->bu);
}

// The game's own files, for an install that starts from scratch: what the
// game folder holds now, and, when an earlier version of this program left
// copies without a list, those copies, which are older than anything here.
void find_originals(const seqdirs* d) {
    list = bulist{};
    list.phase = BU_INSTALLING;
    if (f_kind(d->bu) == F_DIR) list.norig = managed_in(d->bu, list.orig, BU_MAX);
    int n = managed_in(d->duke, ondisk, BU_MAX);
    for (int k = 0; k < n; ++k) {
        if (bu_isorig(&list, ondisk[k])) continue;
        if (list.norig == BU_MAX) prog_fatal("\nToo many files of the episode's names in %s\n", dukedir);
        std::memcpy(list.orig[list.norig++], ondisk[k], BU_NAME);
    }
}

// Room for the copies still to make and for the episode's files.
void check_space(const seqdirs* d, const grp_entry* entries) {
    long long need = 0;
    for (int k = 0; k < list.norig; ++k) {
        if (has_copy(d, list.orig[k])) continue;
        char p[PATHLEN];
        mustjoin(p, d->duke, list.orig[k]);
        int h = f_open(p, F_READ);
        if (h < 0) continue;
        long len = f_length(h);
        f_close(h);
        if (len > 0) need += len;
    }
    for (int k = 0; k < GROUPENTRIES; ++k) need += entries[k].length;
    // Beyond what the drive's figure can show, each file's own check decides.
    space_check(need > INT32_MAX ? long(INT32_MAX) : long(need));
}

// What the install put in place, to know it again at the uninstall.
void record_installed(const seqdirs* d) {
    list.ninst = 0;
    int n = managed_in(d->duke, ondisk, BU_MAX);
    for (int k = 0; k < n; ++k) {
        bu_file& f = list.inst[list.ninst++];
        std::memcpy(f.name, ondisk[k], BU_NAME);
        must_sum(d->duke, ondisk[k], &f.size, &f.sum);
    }
    list.phase = BU_INSTALLED;
}

bool is_script(const char* name) {
    for (const char* s : gamescripts)
        if (same_name(s, name)) return true;
    return false;
}

// A file the install put in place that has no copy to come back: the
// episode's files go; a script goes only while it is still what the install
// put there, so a player's own changes are kept.
bool episode_leftover(const seqdirs* d, const char* name) {
    if (!is_script(name)) return true;
    const bu_file* f = bu_installed(&list, name);
    if (!f) return false;
    long size;
    uint64_t sum;
    must_sum(d->duke, name, &size, &sum);
    return size == f->size && sum == f->sum;
}

}  // namespace

void install(int version) {
    grp_entry entries[GROUPENTRIES];
    checkgroup(GROUPENTRIES, "", entries);
    checkscripts(entries, GROUPENTRIES);
    seqdirs d;
    plan_dirs(&d);
    int lock = plan_lock(&d);
    plan_backupdir(&d);
    plan_list(&d, &list);

    // An uninstall stopped after it had put the game's files back: its
    // copies are out of date, and go before anything else.
    if (list.phase == BU_RESTORED) clear_backup(&d);
    if (list.phase == BU_NONE || list.phase == BU_RESTORED) find_originals(&d);
    for (int k = 0; k < GROUPENTRIES; ++k) plan_room_for(&d, entries[k].name);
    for (const char* name : gamescripts) plan_room_for(&d, name);
    check_space(&d, entries);
    killtemps(d.duke);
    killtemps(d.bu);

    blit(0, 0);
    present();
    deltypetext(160, 20,
                version == 0 ? "^INSTALLATION FOR V1.3D WILL NOW COMMENCE^"
                             : "^INSTALLATION FOR V1.4/V1.5 WILL NOW COMMENCE^",
                2, 0);
    deltypetext(160, 40, "BACKING UP CONFLICTING FILES...", 2, 0);

    if (f_kind(d.bu) == F_NONE && f_mkdir(d.bu) != 0)
        prog_fatal("\nThe Duke directory %s cannot be written\n", dukedir);
    if (list.phase != BU_INSTALLED) writelist(&d);

    // Every one of the game's files is saved before any is changed; a copy
    // already made by a stopped run of this install is the game's own.
    for (int k = 0; k < list.norig; ++k)
        if (!has_copy(&d, list.orig[k])) backup(list.orig[k], d.duke, d.bu);
    int n = managed_in(d.duke, ondisk, BU_MAX);
    for (int k = 0; k < n; ++k) {
        if (!is_script(ondisk[k])) continue;
        if (bu_isorig(&list, ondisk[k]) && !has_copy(&d, ondisk[k])) continue;  // never without its copy
        must_kill(d.duke, ondisk[k]);
    }

    deltypetext(160, 50, "INSTALLING AND EXTRACTING NEW FILES...", 2, 0);
    extract(GROUPENTRIES, "", dukedir);
    const char* const* set = scriptsets[version == 0 ? 0 : 1];
    for (int k = 0; k < 3; ++k) {
        char from[PATHLEN], to[PATHLEN];
        mustjoin(from, d.duke, set[k]);
        mustjoin(to, d.duke, gamescripts[k]);
        if (f_rename(from, to) != 0) prog_fatal("\nError renaming file %s to %s\n", set[k], gamescripts[k]);
    }
    record_installed(&d);
    writelist(&d);
    killtemps(d.duke);

    ctypetext(160, 60, "100%", 2, virmem);
    deltypetext(160, 180, "^DONE^", 1, 0);
    deltypetext(160, 80, "^PLEASE NOTE THAT VEXMOOR IS NOW FULLY INSTALLED^", 2, 0);
    deltypetext(160, 100, "IN FUTURE, THERE IS NO NEED TO LOAD THIS PROGRAM TO PLAY", 2, 0);
    deltypetext(160, 110, "THE NEW LEVELS. SIMPLY RUNNING DUKE AS NORMAL WILL USE", 2, 0);
    deltypetext(160, 120, "OUR MODIFICATIONS AUTOMATICALLY.", 2, 0);
    deltypetext(160, 140, "IT WILL REMAIN THIS WAY UNTIL YOU SELECT UNINSTALL FROM THE MAIN MENU", 2, 0);
    deltypetext(160, 160, "^PLEASE DO NOT ATTEMPT TO REMOVE THE FILES ANY OTHER WAY^", 2, 0);

    inst_stat = 1;
    putinststat(inst_stat);
    readkey();
    f_unlockdir(lock);
}

void uninstall() {
    seqdirs d;
    plan_dirs(&d);
    int lock = plan_lock(&d);
    plan_backupdir(&d);
    plan_list(&d, &list);
    // Installed by an earlier version of this program: its copies are the
    // game's files, and what it put in place is not known.
    if (list.phase == BU_NONE && f_kind(d.bu) == F_DIR) list.norig = managed_in(d.bu, list.orig, BU_MAX);
    for (int k = 0; k < list.norig; ++k)
        if (has_copy(&d, list.orig[k])) plan_room_for(&d, list.orig[k]);
    killtemps(d.duke);
    killtemps(d.bu);

    // Remove the episode's files: everything of the managed names that is
    // not one of the game's own with its copy at hand.
    int n = managed_in(d.duke, ondisk, BU_MAX);
    for (int k = 0; k < n; ++k) {
        if (bu_isorig(&list, ondisk[k])) continue;
        if (episode_leftover(&d, ondisk[k])) must_kill(d.duke, ondisk[k]);
    }
    // Restore the game's files, each under exactly the name it had.
    for (int k = 0; k < list.norig; ++k)
        if (has_copy(&d, list.orig[k])) backup(list.orig[k], d.bu, d.duke);

    // Not installed from here on: the game's files are back. The list says
    // so before the flag does, so that an install that follows a stop here
    // clears the copies instead of trusting them.
    list.phase = BU_RESTORED;
    if (f_kind(d.bu) == F_DIR) writelist(&d);
    inst_stat = 0;
    putinststat(inst_stat);
    clear_backup(&d);
    killtemps(d.duke);

    deltypetext(160, 180, "^DONE^", 1, 0);
    readkey();
    f_unlockdir(lock);
}
