// Copy, delete and rename: blocks, free space, names on disk, and copies
// that fail without harming their target.
#include "install_fixture.h"

#include <unistd.h>

using namespace install_test;

namespace {

class FileOps : public Installer {
protected:
    void SetUp() override {
        Installer::SetUp();
        fs::create_directory(path("DUKE3D/vexm_bu"));
    }
    // Free space reported as exactly `bytes` (below 65536).
    static void free_bytes(unsigned bytes) {
        dfree d{bytes, bytes, 1, 1};
        dfree_override(&d);
    }
};

TEST_F(FileOps, CopiesWholeFilesInBlocks) {
    struct one {
        size_t size;
        long ops;  // file operations: 2 opens, a read and a write a block, the times and
                   // permissions, the flush, 2 closes, the rename
    };
    const one cases[] = {{0, 7}, {1, 9}, {512, 9}, {513, 9}, {COPYBLOCK, 9}, {COPYBLOCK + 1, 11}, {3 * COPYBLOCK, 13}};
    for (const one& c : cases) {
        std::string data(c.size, '\0');
        for (size_t i = 0; i < c.size; ++i) data[i] = char(i * 7 + c.size);
        write("DUKE3D/E1L1.MAP", data);
        fault_at(1000, FAULT_FAIL);  // counts operations, fails none
        backup("e1l1.map", "DUKE3D", "DUKE3D\\vexm_bu");
        EXPECT_EQ(fault_ops(), c.ops) << c.size;
        fault_at(0, 0);
        EXPECT_EQ(read("DUKE3D/vexm_bu/E1L1.MAP"), data) << c.size;
        EXPECT_TRUE(no_temps());
    }
}

TEST_F(FileOps, MissingSourceDoesNothing) {
    auto o = run([] { backup("e1l1.map", "DUKE3D", "DUKE3D\\vexm_bu"); });
    EXPECT_EQ(o.how, stop::returned);
    EXPECT_EQ(o.out, "");
    EXPECT_TRUE(snapshot(path("DUKE3D/vexm_bu")).empty());
}

TEST_F(FileOps, EmptyFromDirReadsTheCurrentFolder) {
    write("user.con", "here");
    backup("user.con", "", "DUKE3D");
    EXPECT_EQ(read("DUKE3D/user.con"), "here");
}

// A copy takes the name its source has on disk and replaces only the file
// of exactly that name: a file whose name differs in case is another file.
TEST_F(FileOps, CopyTakesTheSourcesNameOnDisk) {
    POSIX_ONLY("Windows forbids names differing only in case");
    write("DUKE3D/vexm_bu/DEFS.CON", "saved");
    write("DUKE3D/DEFS.CON", "episode");
    write("DUKE3D/defs.con", "a twin");
    write("DUKE3D/defs.cfg", "other");
    backup("defs.con", "DUKE3D\\vexm_bu", "DUKE3D");
    auto g = game();
    EXPECT_EQ(g["DEFS.CON"], "saved");
    EXPECT_EQ(g["defs.con"], "a twin");
    EXPECT_EQ(g["defs.cfg"], "other");
}

TEST_F(FileOps, FreeSpaceCheck) {
    write("DUKE3D/E1L1.MAP", std::string(1000, 'x'));
    write("DUKE3D/vexm_bu/E1L1.MAP", "older copy");

    free_bytes(1000);  // exactly enough
    EXPECT_EQ(run([] { backup("e1l1.map", "DUKE3D", "DUKE3D\\vexm_bu"); }).how, stop::returned);
    EXPECT_EQ(read("DUKE3D/vexm_bu/E1L1.MAP").size(), 1000u);

    write("DUKE3D/vexm_bu/E1L1.MAP", "older copy");
    free_bytes(999);  // one byte short: the target keeps what it held
    auto o = run([] { backup("e1l1.map", "DUKE3D", "DUKE3D\\vexm_bu"); });
    EXPECT_EQ(o.how, stop::ended);
    EXPECT_EQ(o.end.code, 1);
    EXPECT_EQ(o.out,
              "\nError: Insufficient Hard Drive Space detected\nWanted 1000, only found 999 free"
              "\nPlease free some space and run vexm.exe again\n");
    EXPECT_EQ(headless_mode(), VGA_TEXT);
    EXPECT_EQ(read("DUKE3D/vexm_bu/E1L1.MAP"), "older copy");
    EXPECT_TRUE(no_temps());
}

// Today's disks: terabytes free never fail the check, whether the figures
// come capped as DOS gave them or so large that their product overflows 32 bits.
TEST_F(FileOps, TerabytesFreePass) {
    write("DUKE3D/TILES000.ART", std::string(200000, 'a'));
    const dfree figures[] = {dfree_from_bytes(6ULL << 40), dfree{65535, 65535, 4096, 256},
                             dfree{65535, 65535, 512, 128}};
    for (const dfree& d : figures) {
        dfree_override(&d);
        auto o = run([] { backup("tiles000.art", "DUKE3D", "DUKE3D\\vexm_bu"); });
        EXPECT_EQ(o.how, stop::returned) << o.out;
    }
    dfree capped = dfree_from_bytes(6ULL << 40);
    EXPECT_LE(uint64_t(capped.df_avail) * capped.df_bsec * capped.df_sclus, uint64_t(INT32_MAX));
    EXPECT_GE(uint64_t(capped.df_avail) * capped.df_bsec * capped.df_sclus, uint64_t(2000000000));

    // The real disk's figures keep the product within 32 bits.
    dfree_override(nullptr);
    dfree real;
    f_getdfree("DUKE3D", &real);
    ASSERT_NE(real.df_sclus, 0xFFFFu);
    EXPECT_LE(uint64_t(real.df_avail) * real.df_bsec * real.df_sclus, uint64_t(INT32_MAX));
}

// Every fatal end of a copy: its message and arguments, exit code 1, and the
// target name still holding what it held.
TEST_F(FileOps, FatalErrorsLeaveTheTargetAsItWas) {
    struct one {
        const char* what;
        std::function<void(FileOps&)> arrange;
        const char* out;
    };
    const one cases[] = {
        {"source cannot be opened", [](FileOps&) { fault_at(1, FAULT_FAIL); },
         "\nError opening file e1l1.map for backing up\n"},
        {"target cannot be created", [](FileOps&) { fault_at(2, FAULT_FAIL); },
         "\nError creating backup file e1l1.map\n"},
        {"invalid drive", [](FileOps&) { dfree d{0, 0, 0, 0xFFFF}; dfree_override(&d); },
         "\nError calculating free disk space\n"},
        {"first read fails", [](FileOps&) { fault_at(3, FAULT_FAIL); },
         "Error reading from file e1l1.map - Only -1 of 65536 bytes attempted read"},
        {"first write fails", [](FileOps&) { fault_at(4, FAULT_FAIL); },
         "Error writing to file e1l1.map - Only -1 of 65536 bytes attempted written"},
        {"last read fails", [](FileOps&) { fault_at(5, FAULT_FAIL); },
         "Error reading from file e1l1.map - Only -1 of 1 bytes attempted read"},
        {"last write fails", [](FileOps&) { fault_at(6, FAULT_FAIL); },
         "Error writing to file e1l1.map - Only -1 of 1 bytes attempted written"},
        {"target cannot be flushed", [](FileOps&) { fault_at(8, FAULT_FAIL); },
         "\nError creating backup file e1l1.map\n"},
        {"target cannot be closed", [](FileOps&) { fault_at(9, FAULT_FAIL); },
         "\nError creating backup file e1l1.map\n"},
        {"rename into place fails", [](FileOps&) { fault_at(10, FAULT_FAIL); },
         "\nError creating backup file e1l1.map\n"},
    };
    const std::string data(COPYBLOCK + 1, 'n');
    for (const one& c : cases) {
        write("DUKE3D/E1L1.MAP", data);
        write("DUKE3D/vexm_bu/E1L1.MAP", "the only copy");
        dfree_override(nullptr);
        c.arrange(*this);
        auto o = run([] { backup("e1l1.map", "DUKE3D", "DUKE3D\\vexm_bu"); });
        EXPECT_EQ(o.how, stop::ended) << c.what;
        EXPECT_EQ(o.end.code, 1) << c.what;
        EXPECT_EQ(o.out, c.out) << c.what;
        EXPECT_EQ(read("DUKE3D/vexm_bu/E1L1.MAP"), "the only copy") << c.what;
        EXPECT_EQ(read("DUKE3D/E1L1.MAP"), data) << c.what;
        EXPECT_TRUE(no_temps()) << c.what;
    }
}

// A stale temporary file, or one planted as a link to a file elsewhere,
// never receives the copy's bytes.
TEST_F(FileOps, TemporaryNameIsCreatedAfresh) {
    POSIX_ONLY("symbolic links need privileges on Windows");
    write("outside", "keep me");
    write("DUKE3D/E1L2.MAP", "map");
    fs::create_symlink(path("outside"), path("DUKE3D/vexm_bu/vexm-" + std::to_string(getpid()) + ".tmp"));
    backup("e1l2.map", "DUKE3D", "DUKE3D\\vexm_bu");
    EXPECT_EQ(read("outside"), "keep me");
    EXPECT_EQ(read("DUKE3D/vexm_bu/E1L2.MAP"), "map");
}

// The two platform services the copies stand on.
TEST_F(FileOps, CreateNewAndReplaceUnderAnExactName) {
    POSIX_ONLY("Windows forbids names differing only in case; windows_files_test.cpp has the Windows cases");
    write("DUKE3D/new.tmp", "x");
    EXPECT_LT(f_open("DUKE3D\\NEW.TMP", F_RW | F_CREATE | F_EXCL), 0);
    EXPECT_EQ(read("DUKE3D/new.tmp"), "x");

    write("DUKE3D/user.con", "episode");
    write("DUKE3D/User.Con", "another");
    write("DUKE3D/USER.CFG", "kept");
    EXPECT_EQ(f_replace_exact("DUKE3D/new.tmp", "duke3d\\USER.CON"), 0);
    EXPECT_EQ(game(), (std::map<std::string, std::string>{{"USER.CON", "x"},
                                                          {"user.con", "episode"},
                                                          {"User.Con", "another"},
                                                          {"USER.CFG", "kept"},
                                                          {"vexm_bu", "<dir>"}}));
    EXPECT_NE(f_replace_exact("DUKE3D/missing.tmp", "DUKE3D\\USER.CON"), 0);
    EXPECT_EQ(read("DUKE3D/USER.CON"), "x");
}

}  // namespace
