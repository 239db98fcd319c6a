// vexm.kif: what the start-up reader makes of a file, and the bytes each
// writer leaves.
#include "harness.h"

#include "state/state.h"

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Adds to the shared harness one helper for the writers' failure paths, which end the program
// instead of returning.
class Kif : public Headless {
protected:
    // Runs `fn`, which must end the program; its exit code and output.
    std::pair<int, std::string> fatal(const std::function<void()>& fn) {
        // The run must end the program, and the screen must be back in text mode by then; only the
        // exit code and standard output are handed back.
        run_result r = run(fn);
        EXPECT_EQ(r.how, stop::ended);
        EXPECT_EQ(headless_mode(), VGA_TEXT);
        return {r.end.code, r.out};
    }
};

// The bytes a first run writes: flag 0, "NOT SPECIFIED", then a zero byte, 15 in all; the s suffix
// keeps the embedded zeros that a plain literal would cut off.
const std::string default_file = "\0NOT SPECIFIED\0"s;

// The first byte is the flag and the rest the path, which ends at a line feed, a zero byte or byte
// 26, with carriage returns dropped; e.g. "\1\rC:\DU\rKE3D\r" gives flag 1 and "C:\DUKE3D".
TEST_F(Kif, ReaderTable) {
    struct row { const char* what; std::string file; const char* dir; int flag; };
    // longest is DUKEDIR_SIZE - 1 characters, leaving room for the terminator; one more byte makes
    // the path unknown while the flag is still read.
    const std::string p28(28, 'X'), p29(29, 'X'), longest(DUKEDIR_SIZE - 1, 'L');
    const row rows[] = {
        {"default file", default_file, "NOT SPECIFIED", 0},
        {"written path", "\1C:\\DUKE3D", "C:\\DUKE3D", 1},
        {"CR LF after the path", "\0C:\\DUKE3D\r\n"s, "C:\\DUKE3D", 0},
        {"carriage returns anywhere", "\1\rC:\\DU\rKE3D\r"s, "C:\\DUKE3D", 1},
        {"many carriage returns first", "\1"s + std::string(300, '\r') + "ABC", "ABC", 1},
        {"line feed ends", "\1ABC\nDEF", "ABC", 1},
        {"zero byte ends", "\1ABC\0DEF"s, "ABC", 1},
        {"byte 26 ends", "\1ABC\x1a" "DEF", "ABC", 1},
        {"28 characters", "\1" + p28, p28.c_str(), 1},
        {"codes 32..64", "\1 !\"#$%&'()*+,-./09:;<=>?@", " !\"#$%&'()*+,-./09:;<=>?@", 1},
        {"codes 65..94", "\1AZ[\\]^", "AZ[\\]^", 1},
        {"other flag values are kept", "\7GAME", "GAME", 7},
        // Paths stored by detection or the command line: as they are.
        {"29 characters", "\1" + p29, p29.c_str(), 1},
        {"longest the Duke directory holds", "\1" + longest, longest.c_str(), 1},
        {"lower case", "\1/home/bob/games/duke3d", "/home/bob/games/duke3d", 1},
        {"code 95", "\1C:\\_", "C:\\_", 1},
        {"UTF-8", "\1/home/j\xc3\xbcrgen/Duke", "/home/j\xc3\xbcrgen/Duke", 1},
        {"a byte that is no UTF-8", "\1C:\\\xc9", "C:\\\xc9", 1},
        {"control character", "\1C:\\\tX", "C:\\\tX", 1},
        // Nothing known.
        {"one byte too long", "\1" + longest + "Y", "NOT SPECIFIED", 1},
        {"far too long", "\1" + std::string(50000, 'Y'), "NOT SPECIFIED", 1},
        {"flag byte only", "\1", "NOT SPECIFIED", 1},
        {"empty path before a line feed", "\1\nC:\\DUKE3D", "NOT SPECIFIED", 1},
        {"empty file", "", "NOT SPECIFIED", 0},
    };
    for (const row& r : rows) {
        write("vexm.kif", r.file);
        // Stale values beforehand, so a row passes only when the reader itself sets both dukedir
        // and inst_stat.
        std::strcpy(dukedir, "STALE");
        inst_stat = 9;
        getdukedir();
        EXPECT_STREQ(dukedir, r.dir) << r.what;
        EXPECT_EQ(inst_stat, r.flag) << r.what;
        // In every row the reader leaves an existing file byte for byte as it was, even an empty
        // one.
        EXPECT_EQ(read("vexm.kif"), r.file) << r.what << ": the reader changed the file";
    }
}

TEST_F(Kif, FileThatCannotBeOpenedReadsAsNothingKnown) {
    // The file is looked up whatever its letter case.
    write("VEXM.KIF", "\1C:\\DUKE3D");   // found whatever its case
    getdukedir();
    EXPECT_STREQ(dukedir, "C:\\DUKE3D");
    EXPECT_EQ(inst_stat, 1);

    // The first file operation, the open, fails: the reader falls back to nothing known without
    // creating a lower-case file or touching the upper-case one.
    fault_at(1, FAULT_FAIL);   // the open
    getdukedir();
    EXPECT_STREQ(dukedir, "NOT SPECIFIED");
    EXPECT_EQ(inst_stat, 0);
    EXPECT_EQ(read("VEXM.KIF"), "\1C:\\DUKE3D");
    EXPECT_FALSE(exists("vexm.kif"));

    fs::remove(path("VEXM.KIF"));
    // A folder under the file's name also reads as nothing known.
    fs::create_directory(path("vexm.kif"));   // not a file
    getdukedir();
    EXPECT_STREQ(dukedir, "NOT SPECIFIED");
    EXPECT_EQ(inst_stat, 0);
}

TEST_F(Kif, DefaultFileOnFirstRun) {
    // The flag is preset to 1 to show that making the default file resets it to 0.
    inst_stat = 1;
    getdukedir();
    EXPECT_EQ(read("vexm.kif"), default_file);
    EXPECT_STREQ(dukedir, "NOT SPECIFIED");
    EXPECT_EQ(inst_stat, 0);

    // Creation fails: no file, nothing shown. A write that fails takes the
    // file away again rather than leave a part of it.
    for (long op : {1L, 2L}) {
        fs::remove(path("vexm.kif"));
        // Operation 1 is the creation and 2 the write; after either fails no file is left behind.
        fault_at(op, FAULT_FAIL);
        run_result r = run(getdukedir);
        EXPECT_EQ(r.how, stop::returned);
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(exists("vexm.kif")) << "fault at " << op;
        EXPECT_STREQ(dukedir, "NOT SPECIFIED");
        EXPECT_EQ(inst_stat, 0);
    }
}

TEST_F(Kif, WritersLeaveExactlyTheirBytes) {
    write("vexm.kif", default_file);
    getdukedir();
    std::strcpy(dukedir, "C:\\DUKE3D");
    putdukedir(inst_stat, dukedir);
    // The path is written after the flag with no terminator.
    EXPECT_EQ(read("vexm.kif"), "\0C:\\DUKE3D"s);

    inst_stat = 1;
    putinststat(inst_stat);
    EXPECT_EQ(read("vexm.kif"), "\1C:\\DUKE3D");

    // A shorter path after a longer one; the flag goes along unchanged.
    std::strcpy(dukedir, "D:\\G");
    putdukedir(inst_stat, dukedir);
    // The shorter path is not followed by the tail of the longer one, so the writer also cuts the
    // file to its new size.
    EXPECT_EQ(read("vexm.kif"), "\1D:\\G");
    getdukedir();
    EXPECT_STREQ(dukedir, "D:\\G");
    EXPECT_EQ(inst_stat, 1);

    inst_stat = 0;
    putinststat(inst_stat);
    EXPECT_EQ(read("vexm.kif"), "\0D:\\G"s);

    // The flag rewrite touches byte 0 only, whatever follows it.
    write("vexm.kif", default_file);
    inst_stat = 1;
    putinststat(inst_stat);
    // The trailing zero byte of the default file stays, since only byte 0 is rewritten.
    EXPECT_EQ(read("vexm.kif"), "\1NOT SPECIFIED\0"s);

    // Under another letter case the same file is rewritten.
    std::string bytes = read("vexm.kif");
    fs::remove(path("vexm.kif"));  // not a rename: Wine cannot change only a name's case
    write("VEXM.KIF", bytes);
    std::strcpy(dukedir, "GAMES");
    putdukedir(inst_stat, dukedir);
    EXPECT_EQ(read("VEXM.KIF"), "\1GAMES");
    EXPECT_FALSE(exists("vexm.kif"));
}

TEST_F(Kif, WriterFailuresEndTheProgram) {
    const std::string created = "\nFile error : vexm.kif could not be created\n";
    const std::string opened = "\nFile error : vexm.kif could not be opened\n";
    const std::string writing = "\nError writing to the file vexm.kif\n";
    const std::string before = "\1C:\\LONGER\\PATH";
    struct row {
        const char* what;
        bool present, readonly;
        // For the full writer 1 is the open, 2 the flag, 3 the path and 4 the size change; 0 means
        // no injected fault.
        long fault;            // file operation that fails (1 the open)
        void (*writer)();
        std::string message, after;
    };
    auto full = [] { putdukedir(inst_stat, dukedir); };
    auto flag = [] { putinststat(inst_stat); };
    // Lambdas without captures convert to plain function pointers, so the rows can hold either
    // writer.
    void (*putfull)() = full;
    void (*putflag)() = flag;
    const row rows[] = {
        {"full: no file", false, false, 0, putfull, created, ""},
        {"full: read-only", true, true, 0, putfull, created, before},
        {"full: open fails", true, false, 1, putfull, created, before},
        {"full: flag write fails", true, false, 2, putfull, writing, "\1"},
        {"full: path write fails", true, false, 3, putfull, writing, "\1"},
        {"full: size change fails", true, false, 4, putfull, writing, "\1"},
        {"flag: no file", false, false, 0, putflag, opened, ""},
        {"flag: read-only", true, true, 0, putflag, opened, before},
        {"flag: write fails", true, false, 2, putflag, writing, before},
    };
    for (const row& r : rows) {
        fs::remove(path("vexm.kif"));
        if (r.present) write("vexm.kif", before);
        if (r.readonly) readonly_file("vexm.kif");
        // Graphics mode first, so the text-mode check in fatal shows that the failure path
        // restored the screen.
        vga_setmode(VGA_13H);
        std::strcpy(dukedir, "D:\\NEW");
        inst_stat = 1;
        fault_at(r.fault, FAULT_FAIL);
        auto [code, out] = fatal(r.writer);
        // Both injections are cleared before the checks, so read and exists, and the next row, see
        // ordinary files.
        fault_at(0, 0);
        readonly_file(nullptr);
        EXPECT_EQ(code, 1) << r.what;
        EXPECT_EQ(out, r.message) << r.what;
        // A failing writer neither creates the file nor removes an existing one.
        EXPECT_EQ(exists("vexm.kif"), r.present) << r.what;
        if (r.present) {
            // A failed write by the full writer leaves only the flag byte; the flag writer's
            // failure leaves the old bytes.
            EXPECT_EQ(read("vexm.kif"), r.after) << r.what;
        }
    }
}

}  // namespace
