// The group file: its reader, the check before an install, and extraction
// with the percentage done.
#include "install_fixture.h"

using namespace install_test;

namespace {

class Group : public Installer {};

TEST_F(Group, PlainNames) {
    const char* good[] = {"e1l1.map", "tiles000.art", "TILES015.ART", "a", "readme", "x.y", "vexm_1~2.c{}"};
    const char* bad[] = {"", ".", "..", "../e1l1.map", "..\\x.map", "a/b", "c:e1l1.map", "a:", "e1l1..map",
                         "name.toolong", "ninechars.map", ".map", "x.", "a b.map", "e1l1.map\x01", "tab\t.c",
                         "a*.map", "e1l1.map.x", "\xe9t\xe9.map", "thirteenchars"};
    for (const char* n : good) EXPECT_TRUE(grp_plain_name(n)) << n;
    for (const char* n : bad) EXPECT_FALSE(grp_plain_name(n)) << n;
}

// Every way a header can be cut short or be unsound, as the reader and the
// check report it.
TEST_F(Group, HeadersCutShortOrUnsound) {
    const std::string one = grp::header("e1l1.map", 3) + "abc";
    struct one_case {
        std::string file;
        int status, entry;
        const char* name;
        const char* text;
    };
    const one_case cases[] = {
        {one + grp::header("e1l2.map", 0), GRP_OK, 2, "e1l2.map", ""},
        {one, GRP_END, 2, "", "Group file vexm.kgf ends early: it holds only 1 entries"},
        {one + "e1l2.m", GRP_CUT_NAME, 2, "", "Group file vexm.kgf ends early, inside the name of entry 2"},
        {one + "e1l2.map####\x05", GRP_CUT_LENGTH, 2, "e1l2.map",
         "Group file vexm.kgf ends early, inside the length of entry 2 (e1l2.map)"},
        {one + grp::header("e1l2.map", 10) + "123456789", GRP_CUT_DATA, 2, "e1l2.map",
         "Group file vexm.kgf ends early, inside the data of entry 2 (e1l2.map)"},
        {one + grp::header("../e1l2.map", 1) + "x", GRP_BAD_NAME, 2, "../e1l2.map",
         "Group file vexm.kgf: entry 2 is named \"../e1l2.map\", which is not a plain file name"},
        {one + std::string("a\0b.map#####", 12) + std::string(4, '\0'), GRP_BAD_NAME, 2, "a?b.map",
         "Group file vexm.kgf: entry 2 is named \"a?b.map\", which is not a plain file name"},
        {one + grp::header("e1l2.map", -5), GRP_BAD_LENGTH, 2, "e1l2.map",
         "Group file vexm.kgf: entry 2 (e1l2.map) has a negative length"},
    };
    for (const one_case& c : cases) {
        write("vexm.kgf", c.file);
        grp_fault at;
        EXPECT_EQ(grp_check("vexm.kgf", 2, &at), c.status) << c.text;
        EXPECT_EQ(at.entry, 2) << c.text;
        EXPECT_STREQ(at.e.name, c.name) << c.text;
        char text[200];
        grp_describe(&at, "vexm.kgf", text, sizeof text);
        if (c.status != GRP_OK) {
            EXPECT_STREQ(text, c.text);
        }
    }
    // Entries past the ones asked for are not looked at.
    write("vexm.kgf", one + "garbage");
    grp_fault at;
    EXPECT_EQ(grp_check("vexm.kgf", 1, &at), GRP_OK);
}

// The percentages shown one after another: stopped where entry k+1 is
// about to be read, the screen shows the figure drawn after entry k.
TEST_F(Group, ExtractShowsThePercentageDone) {
    write("vexm.kgf", grp::episode_file());
    const int want[] = {4, 8, 13, 17, 21, 26, 30, 34, 39, 43, 47, 52, 56, 60, 65, 69, 73, 78, 82, 86, 91, 95, 100};
    for (int k = 1; k <= 23; ++k) {
        std::memset(virmem, 0, 64000);
        std::memset(vidmem, 0, 64000);
        // Stopped as entry k+1's temporary file is made; what a stopped run
        // leaves the next sequence clears (not extract itself).
        fs::remove_all(path("DUKE3D"));
        fs::create_directory(path("DUKE3D"));
        fault_on(OP_TEMP, k < 23 ? k + 1 : 0, FAULT_STOP);
        long presents = headless_presents();
        run([] { extract(23, "", "DUKE3D"); });
        EXPECT_EQ(headless_presents() - presents, k);
        std::memset(virmem, 0, 64000);
        ctypetext(160, 60, (std::to_string(want[k - 1]) + "%").c_str(), 2, virmem);
        EXPECT_EQ(0, std::memcmp(vidmem, virmem, 64000)) << "after entry " << k;
    }
}

TEST_F(Group, ExtractsTheEntriesAskedFor) {
    auto entries = grp::episode();
    entries[3].data = "";  // an empty entry still gets its file
    write("vexm.kgf", grp::file(entries) + grp::header("extra.map", 2) + "xx");
    extract(23, "", "DUKE3D");
    auto g = game();
    EXPECT_EQ(g.size(), 23u);
    for (const grp::entry& e : entries) EXPECT_EQ(g[e.name], e.data) << e.name;
    EXPECT_EQ(g.count("extra.map"), 0u);
}

TEST_F(Group, ExtractReplacesFilesWhateverTheirCase) {
    write("DUKE3D/E1L1.MAP", "the game's map");
    write("vexm.kgf", grp::file({{"e1l1.map", "first"}, {"e1l1.map", "second"}}));
    extract(2, "", "DUKE3D");
    // One file, under the name it had, holding the later entry.
    EXPECT_EQ(game(), (std::map<std::string, std::string>{{"E1L1.MAP", "second"}}));
}

// The extraction itself passes over a missing group file in silence; the
// check before an install refuses it, since an install without its files
// would only take the game's scripts away.
TEST_F(Group, MissingGroupFile) {
    long presents = headless_presents();
    auto o = run([] { extract(23, "", "DUKE3D"); });
    EXPECT_EQ(o.how, stop::returned);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(headless_presents(), presents);
    EXPECT_TRUE(game().empty());

    o = run([] { checkgroup(23, ""); });
    EXPECT_EQ(o.how, stop::ended);
    EXPECT_EQ(o.end.code, 1);
    EXPECT_EQ(o.out, "\nThe group file vexm.kgf was not found: nothing was installed\n");
}

// Nothing is written for an unsound entry, nor outside the target folder;
// the messages name the entry.
TEST_F(Group, ExtractRefusesUnsoundEntries) {
    write("DUKE3D/E1L2.MAP", "the game's map");
    struct one {
        std::string file;
        const char* out;
    };
    const one cases[] = {
        {grp::header("e1l1.map", 1) + "a" + grp::header("../evil.map", 4) + "evil",
         "\nGroup file vexm.kgf: entry 2 is named \"../evil.map\", which is not a plain file name\n"},
        {grp::header("e1l1.map", 1) + "a" + grp::header("..", 4) + "evil",
         "\nGroup file vexm.kgf: entry 2 is named \"..\", which is not a plain file name\n"},
        {grp::header("e1l1.map", 1) + "a" + grp::header("c:evil.map", 4) + "evil",
         "\nGroup file vexm.kgf: entry 2 is named \"c:evil.map\", which is not a plain file name\n"},
        {grp::header("e1l1.map", 1) + "a" + grp::header("e1l2.map", 100) + "cut",
         "\nGroup file vexm.kgf ends early, inside the data of entry 2 (e1l2.map)\n"},
        {grp::header("e1l1.map", 1) + "a" + "e1l2.map##",
         "\nGroup file vexm.kgf ends early, inside the name of entry 2\n"},
        {grp::header("e1l1.map", 1) + "a", "\nGroup file vexm.kgf ends early: it holds only 1 entries\n"},
    };
    for (const one& c : cases) {
        write("vexm.kgf", c.file);
        auto o = run([] { extract(2, "", "DUKE3D"); });
        EXPECT_EQ(o.how, stop::ended) << c.out;
        EXPECT_EQ(o.end.code, 1) << c.out;
        EXPECT_EQ(o.out, c.out);
        EXPECT_EQ(headless_mode(), VGA_TEXT);
        EXPECT_EQ(read("DUKE3D/E1L2.MAP"), "the game's map");
        EXPECT_FALSE(exists("evil.map"));
        EXPECT_TRUE(no_temps());
        fs::remove(path("DUKE3D/e1l1.map"));
    }
}

TEST_F(Group, ExtractFatalErrors) {
    write("vexm.kgf", grp::file({{"e1l1.map", "abc"}}));
    struct one {
        int op;
        long nth;  // of that kind
        const char* out;
    };
    const one cases[] = {
        {OP_OPEN, 1, "\nError opening file vexm.kgf for extracting\n"},
        {OP_READ, 1, "\nError reading from group file vexm.kgf\n"},  // the header
        {OP_TEMP, 1, "\nError creating target file e1l1.map\n"},
        {OP_READ, 2, "Error extracting from group [file e1l1.map] - Only -1 of 3 bytes attempted read"},
        {OP_WRITE, 1, "Error writing to file e1l1.map - Only -1 of 3 bytes attempted written"},
        {OP_FLUSH, 1, "\nError creating target file e1l1.map\n"},
        {OP_CLOSE, 2, "\nError creating target file e1l1.map\n"},  // the first closes the group file
        {OP_RENAME, 1, "\nError creating target file e1l1.map\n"},
    };
    for (const one& c : cases) {
        write("DUKE3D/E1L1.MAP", "the game's map");
        fault_on(c.op, c.nth, FAULT_FAIL);
        auto o = run([] { extract(1, "", "DUKE3D"); });
        EXPECT_EQ(o.end.code, 1) << c.op;
        EXPECT_EQ(o.out, c.out) << c.op;
        EXPECT_EQ(game(), (std::map<std::string, std::string>{{"E1L1.MAP", "the game's map"}})) << c.op;
    }
    // The folder's entry cannot be made durable: the file is in place, and
    // the end says so.
    write("DUKE3D/E1L1.MAP", "the game's map");
    fault_on(OP_SYNCDIR, 1, FAULT_FAIL);
    auto end = run([] { extract(1, "", "DUKE3D"); });
    EXPECT_EQ(end.end.code, 1);
    EXPECT_EQ(end.out, "\nError creating target file e1l1.map\n");
    EXPECT_EQ(read("DUKE3D/E1L1.MAP"), "abc");
    EXPECT_TRUE(no_temps());
    write("DUKE3D/E1L1.MAP", "the game's map");
    dfree d{2, 2, 1, 1};
    dfree_override(&d);
    auto o = run([] { extract(1, "", "DUKE3D"); });
    EXPECT_EQ(o.out,
              "\nError: Insufficient Hard Drive Space detected\nWanted 3, only found 2 free"
              "\nPlease free some space and run vexm.exe again\n");
    EXPECT_EQ(read("DUKE3D/E1L1.MAP"), "the game's map");
}

}  // namespace
