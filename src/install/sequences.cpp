// The install and uninstall sequences over the managed names.
//
// Both first make sure of everything they need (plan.h), check the backup
// list against the folder, and hold a lock on the Duke directory until they
// return. The backup list (bulist.h) is written before the game folder
// changes: it names the game's own files, so that a run stopped anywhere and
// run again never takes an episode file for one of the game's. The uninstall
// deletes only what it can show the install put there (proof.h), and brings
// back every one of the game's files under its exact name.
//
// The work is done in batches, each made durable once: the game's files
// saved as second names of themselves (so the saved copy is the very file,
// with its permissions, times and other names), the backup folder flushed;
// the episode's files written to temporary files and flushed together; then
// the renames, then one flush of the game folder, then the list, then the
// flag. A power cut anywhere leaves every game file the old one or the new
// one whole, and the flag never says more than the disk holds.
#include "install/bulist.h"
#include "install/copy.h"
#include "install/group.h"
#include "install/install.h"
#include "install/plan.h"
#include "install/proof.h"
#include "install/stage.h"

#include "platform/platform.h"
#include "state/state.h"
#include "video/video.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

bulist list;
char ondisk[BU_MAX][BU_NAME];   // managed names in the Duke directory
int nondisk;
char saved[BU_MAX][BU_NAME];    // managed names in the backup folder
int nsaved;
found_temps duketemps, butemps;  // what stopped runs left
staged_file staged[GROUPENTRIES];

bool has_copy(const seqdirs* d, const char* name) {
    char p[PATHLEN];
    mustjoin(p, d->bu, name);
    int kind = f_kindexact(p);
    return kind == F_FILE || kind == F_LINK;
}

bool in_duke(const seqdirs* d, const char* name) {
    char p[PATHLEN];
    mustjoin(p, d->duke, name);
    int kind = f_kindexact(p);
    return kind == F_FILE || kind == F_LINK;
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

void must_sync(const char* dir) {
    if (f_syncdir(dir) != 0) prog_fatal("\nError writing the folder %s to the disk\n", dir);
}

void writelist(const seqdirs* d) {
    if (!bu_write(d->bu, &list)) prog_fatal("\nError writing the backup list %s\n", backup_list);
}

[[noreturn]] void mismatch(const char* what, const char* name) {
    char p[2 * PATHLEN];
    std::snprintf(p, sizeof p, "%s\\%s\\%s", dukedir, backup_dir, backup_list);
    prog_fatal("\nThe backup list %s does not match the Duke directory: %s %s\nNothing was changed\n",
               prog_showpath(p, p, sizeof p), name, what);
}

bool is_script(const char* name) {
    for (const char* s : gamescripts)
        if (same_name(s, name)) return true;
    return false;
}

// What the Duke directory holds now: its managed names, read first of all
// (the one full read of it a sequence; the lookups that follow use it).
void read_duke(const seqdirs* d) { nondisk = managed_in(d->duke, ondisk, BU_MAX, &duketemps); }

// What the backup folder holds, when there is one. Every copy found there is
// one of the game's files, even one the list does not name (a line lost
// from it).
void read_backup(const seqdirs* d) {
    butemps.n = 0;
    nsaved = f_kind(d->bu) == F_DIR ? managed_in(d->bu, saved, BU_MAX, &butemps) : 0;
    if (list.phase == BU_RESTORED) return;  // those copies are out of date
    for (int k = 0; k < nsaved; ++k)
        if (!bu_isorig(&list, saved[k]) && !bu_addorig(&list, saved[k]))
            prog_fatal("\nToo many files of the episode's names in %s\n", d->bu);
}

// The list against the folders, before anything changes: a list that
// contradicts what is there (stale, or not this program's) would make a
// sequence delete the game's files or save the episode's as the game's.
void check_list(const seqdirs* d, bool installing) {
    switch (list.phase) {
    case BU_INSTALLING:
        // An install stopped half-way: each of the game's files is saved or
        // still in its place, and anything else is the episode's.
        for (int k = 0; k < list.norig; ++k)
            if (!has_copy(d, list.orig[k]) && !in_duke(d, list.orig[k]))
                mismatch("is neither in its place nor saved", list.orig[k]);
        for (int k = 0; k < nondisk; ++k)
            if (!bu_isorig(&list, ondisk[k]) && !put_there(d, &list, ondisk[k]))
                mismatch("is neither saved nor a file of the episode", ondisk[k]);
        break;
    case BU_INSTALLED:
        for (int k = 0; k < list.norig; ++k)
            if (!has_copy(d, list.orig[k])) mismatch("has no saved copy", list.orig[k]);
        // An install run again writes over what it put there, and nothing else.
        if (installing)
            for (int k = 0; k < nondisk; ++k)
                if (!bu_isorig(&list, ondisk[k]) && !put_there(d, &list, ondisk[k]))
                    mismatch("is neither saved nor a file of the episode", ondisk[k]);
        break;
    case BU_RESTORED:
        // The game's files are back: no file of the install is in place.
        for (int k = 0; k < nondisk; ++k) {
            const bu_file* rec = bu_installed(&list, ondisk[k]);
            bool episode = rec ? same_file(d, rec, ondisk[k])
                               : !bu_isorig(&list, ondisk[k]) && group_copy(d, ondisk[k]);
            if (episode) mismatch("is a file of the episode, yet the list says the game's files are back", ondisk[k]);
        }
        break;
    default:
        break;
    }
}

// The list, the copies and the folder of an uninstall that is done with
// them (or, for an install, of an older program's uninstall that stopped
// after it had put the game's files back).
void clear_backup(const seqdirs* d) {
    if (f_kind(d->bu) != F_DIR) return;
    kill_in(d->bu, backup_list);
    for (int k = 0; k < list.norig; ++k) kill_in(d->bu, list.orig[k]);
    for (int k = 0; k < nsaved; ++k) kill_in(d->bu, saved[k]);
    killtemps(d->bu, &butemps);
    f_rmdir(d->bu);
}

// The game's own files, for an install that starts from scratch: what the
// game folder holds now, and, when an earlier version of this program left
// copies without a list, those copies, which are older than anything here.
void find_originals() {
    list = bulist{};
    list.version = 2;
    list.phase = BU_INSTALLING;
    for (int k = 0; k < nsaved; ++k) bu_addorig(&list, saved[k]);
    for (int k = 0; k < nondisk; ++k) {
        if (bu_isorig(&list, ondisk[k])) continue;
        if (!bu_addorig(&list, ondisk[k])) prog_fatal("\nToo many files of the episode's names in %s\n", dukedir);
    }
}

// Room for the copies still to make (where the drive cannot give a file a
// second name) and for the episode's files.
void check_space(const seqdirs* d, const grp_entry* entries) {
    long long need = 0;
    for (int k = 0; k < list.norig; ++k) {
        if (has_copy(d, list.orig[k])) continue;
        char p[PATHLEN];
        mustjoin(p, d->duke, list.orig[k]);
        finfo fi;
        if (f_info(p, &fi) == 0 && fi.kind == F_FILE) need += fi.size;
    }
    for (int k = 0; k < GROUPENTRIES; ++k) need += entries[k].length;
    // Beyond what the drive's figure can show, each file's own check decides.
    space_check(need > INT32_MAX ? long(INT32_MAX) : long(need));
}

// Saves one of the game's files: the same file under a second name where
// the drive allows it, else a copy with its permissions and times.
void save(const seqdirs* d, const char* name) {
    char from[PATHLEN], to[PATHLEN];
    mustjoin(from, d->duke, name);
    mustjoin(to, d->bu, name);
    if (f_link(from, to) == 0) return;
    backup(name, d->duke, d->bu);
}

// Puts one of the game's files back from its copy, which stays until the
// list says the uninstall is done.
void restore(const seqdirs* d, const char* name) {
    char from[PATHLEN], tmp[PATHLEN], to[PATHLEN];
    mustjoin(from, d->bu, name);
    mustjoin(to, d->duke, name);
    // Still in its place, never replaced: the copy is this very file. (A
    // rename between two names of one file would change nothing.)
    finfo a, b;
    if (f_info(from, &a) == 0 && f_info(to, &b) == 0 && a.id == b.id && a.kind == b.kind) return;
    if (f_linktemp(from, d->duke, tmp, PATHLEN) == 0) {
        if (f_replace_exact(tmp, to) == 0) return;
        f_unlink(tmp);
        prog_fatal("\nError creating backup file %s\n", name);
    }
    backup(name, d->bu, d->duke);
}

// Where an entry goes: the chosen script set under the game's script names
// exactly, everything else under its own name, over the file of that name
// in any case. Into `to`; true for a script.
bool target_of(const seqdirs* d, const staged_file& f, const char* const* set, char* to) {
    for (int s = 0; s < 3; ++s)
        if (same_name(f.name, set[s])) {
            mustjoin(to, d->duke, gamescripts[s]);
            return true;
        }
    mustjoin(to, d->duke, f.name);
    return false;
}

// What the install will put in place, recorded before it is: the name it
// will have on disk, its size and checksum, and the file's identity (a
// rename keeps it).
void record(const seqdirs* d, const staged_file& f, const char* const* set) {
    char to[PATHLEN], real[PATHLEN];
    bool script = target_of(d, f, set, to);
    const char* name = f.name;
    if (script) {
        for (int s = 0; s < 3; ++s)
            if (same_name(f.name, set[s])) name = gamescripts[s];
    } else if (f_realname(to, real, sizeof real) == 0 && std::strlen(real) < BU_NAME) {
        name = real;
    }
    bu_file* r = const_cast<bu_file*>(bu_installed(&list, name));
    if (!r) {
        if (list.ninst >= BU_MAX) prog_fatal("\nToo many files of the episode's names in %s\n", dukedir);
        r = &list.inst[list.ninst++];
    }
    std::memcpy(r->name, name, std::strlen(name) + 1);  // an entry's or a checked name: it fits
    r->size = f.size;
    r->sum = f.sum;
    finfo fi;
    r->has_id = f_info(f.tmp, &fi) == 0;
    r->id = fi.id;
    r->mtime = fi.mtime;
}

void put_in_place(const seqdirs* d, staged_file& f, const char* const* set) {
    char to[PATHLEN];
    bool script = target_of(d, f, set, to);
    if ((script ? f_replace_exact(f.tmp, to) : f_replace(f.tmp, to)) != 0) prog_fatal("\nError creating target file %s\n", f.name);
    f.tmp[0] = 0;
}

// Files of the episode's names that an earlier stopped run put there and
// this one did not write again (the other version's script set under its
// own names): recorded too, so that the uninstall takes them away.
void record_leftovers(const seqdirs* d) {
    for (int k = 0; k < nondisk && list.ninst < BU_MAX; ++k) {
        if (bu_isorig(&list, ondisk[k]) || bu_installed(&list, ondisk[k]) || !in_duke(d, ondisk[k])) continue;
        char p[PATHLEN];
        mustjoin(p, d->duke, ondisk[k]);
        bu_file& f = list.inst[list.ninst++];
        std::memcpy(f.name, ondisk[k], BU_NAME);
        if (!file_sum(p, list.version, &f.size, &f.sum)) prog_fatal("\nError reading file %s\n", ondisk[k]);
        finfo fi;
        f.has_id = f_info(p, &fi) == 0;
        f.id = fi.id;
        f.mtime = fi.mtime;
    }
}

// The files the uninstall keeps because it cannot show that the install put
// them there, in one line.
void tell_kept(char kept[][BU_NAME], int n) {
    if (n == 0) return;
    char line[96];
    int len = std::snprintf(line, sizeof line, "KEPT, NOT PUT THERE BY THE INSTALL:");
    for (int k = 0; k < n; ++k) {
        int more = int(std::strlen(kept[k])) + 1;
        if (len + more > 76) {
            std::snprintf(line + len, sizeof line - size_t(len), " ...");
            break;
        }
        len += std::snprintf(line + len, sizeof line - size_t(len), " %s", kept[k]);
    }
    for (char* c = line; *c; ++c)
        if (*c >= 'a' && *c <= 'z') *c = char(*c - 'a' + 'A');
    deltypetext(160, 170, line, 2, 0);
    con_printf("Kept in %s, not put there by the install:", dukedir);
    for (int k = 0; k < n; ++k) con_printf(" %s", kept[k]);
    con_printf("\n");
}

}  // namespace

void install(int version) {
    grp_entry entries[GROUPENTRIES];
    checkgroup(GROUPENTRIES, "", entries);
    checkscripts(entries, GROUPENTRIES);
    proof_reset();
    seqdirs d;
    plan_dirs(&d);
    int lock = plan_lock(&d);
    read_duke(&d);
    plan_backupdir(&d);
    plan_list(&d, &list);
    read_backup(&d);
    check_list(&d, true);

    // An uninstall stopped after it had put the game's files back: its
    // copies are out of date, and go before anything else.
    if (list.phase == BU_RESTORED) {
        clear_backup(&d);
        nsaved = 0;
    }
    if (list.phase == BU_NONE || list.phase == BU_RESTORED) find_originals();
    for (int k = 0; k < GROUPENTRIES; ++k) plan_room_for(&d, entries[k].name);
    for (const char* name : gamescripts) plan_room_for(&d, name);
    check_space(&d, entries);
    killtemps(d.duke, &duketemps);
    killtemps(d.bu, &butemps);

    blit(0, 0);
    present();
    deltypetext(160, 20,
                version == 0 ? "^INSTALLATION FOR V1.3D WILL NOW COMMENCE^"
                             : "^INSTALLATION FOR V1.4/V1.5 WILL NOW COMMENCE^",
                2, 0);
    deltypetext(160, 40, "BACKING UP CONFLICTING FILES...", 2, 0);

    bool made_bu = f_kind(d.bu) == F_NONE;
    if (made_bu && f_mkdir(d.bu) != 0) prog_fatal("\nThe Duke directory %s cannot be written\n", dukedir);

    // Every one of the game's files is saved before any is changed; a copy
    // already made by a stopped run of this install is the game's own.
    for (int k = 0; k < list.norig; ++k)
        if (!has_copy(&d, list.orig[k]) && in_duke(&d, list.orig[k])) save(&d, list.orig[k]);

    deltypetext(160, 50, "INSTALLING AND EXTRACTING NEW FILES...", 2, 0);
    int n = stage_group(GROUPENTRIES, "", d.duke, staged);
    prog_fatal_cleanup([] { drop_staged(staged, GROUPENTRIES); });

    // The list, with what the install is about to put in place, reaches the
    // disk with the saved files before the game folder changes: from here
    // on a stop is finished by running the install again.
    const char* const* set = scriptsets[version == 0 ? 0 : 1];
    if (list.version != 2) {
        // An older list's sums are of another kind: all are taken anew.
        list.version = 2;
        list.ninst = 0;
    }
    for (int k = 0; k < n; ++k) record(&d, staged[k], set);
    record_leftovers(&d);
    list.phase = BU_INSTALLED;
    writelist(&d);
    if (made_bu) must_sync(d.duke);

    // The game's loose scripts make way for the chosen set; each is saved.
    for (int k = 0; k < nondisk; ++k) {
        if (!is_script(ondisk[k]) || !in_duke(&d, ondisk[k])) continue;
        if (bu_isorig(&list, ondisk[k]) && !has_copy(&d, ondisk[k])) continue;  // never without its copy
        must_kill(d.duke, ondisk[k]);
    }
    for (int k = 0; k < n; ++k) put_in_place(&d, staged[k], set);
    prog_fatal_cleanup(nullptr);
    must_sync(d.duke);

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
    proof_reset();
    seqdirs d;
    plan_dirs(&d);
    int lock = plan_lock(&d);
    read_duke(&d);
    plan_backupdir(&d);
    plan_list(&d, &list);
    read_backup(&d);
    check_list(&d, false);

    // Without a list, the episode is known only by the group file's bytes:
    // a folder that holds none of them and no copies never had it.
    bool any = list.phase != BU_NONE || list.norig > 0;
    for (int k = 0; k < nondisk && !any; ++k) any = put_there(&d, &list, ondisk[k]);
    if (!any) {
        // An empty backup folder is all that is left of an uninstall
        // stopped at its very end: it goes (a folder holding anything stays).
        if (f_kind(d.bu) == F_DIR) {
            killtemps(d.bu, &butemps);
            f_rmdir(d.bu);
        }
        inst_stat = 0;
        putinststat(inst_stat);
        deltypetext(160, 170, "NOTHING OF VEXMOOR IS INSTALLED THERE: NOTHING WAS CHANGED", 2, 0);
        deltypetext(160, 180, "^DONE^", 1, 0);
        readkey();
        f_unlockdir(lock);
        return;
    }
    for (int k = 0; k < list.norig; ++k)
        if (has_copy(&d, list.orig[k])) plan_room_for(&d, list.orig[k]);
    killtemps(d.duke, &duketemps);
    killtemps(d.bu, &butemps);

    // Remove the episode's files: what the install can be shown to have put
    // there, and that is not one of the game's own with its copy at hand.
    char kept[BU_MAX][BU_NAME];
    int nkept = 0;
    for (int k = 0; k < nondisk; ++k) {
        if (bu_isorig(&list, ondisk[k])) continue;
        if (put_there(&d, &list, ondisk[k])) must_kill(d.duke, ondisk[k]);
        else std::memcpy(kept[nkept++], ondisk[k], BU_NAME);
    }
    // Restore the game's files, each under exactly the name it had.
    for (int k = 0; k < list.norig; ++k)
        if (has_copy(&d, list.orig[k])) restore(&d, list.orig[k]);
    must_sync(d.duke);

    // The game's files are back and on the disk: the copies, then the
    // folder go (the list first, so that a stop here is finished by
    // running the uninstall again, which the flag still asks for), and
    // last the flag.
    clear_backup(&d);
    inst_stat = 0;
    putinststat(inst_stat);

    tell_kept(kept, nkept);
    deltypetext(160, 180, "^DONE^", 1, 0);
    readkey();
    f_unlockdir(lock);
}
