// The group file tool: files to vexm.kgf and back, its listing, and its check.
#include "harness.h"
#include "tools_run.h"

#include "install/group.h"
#include "install/install.h"
#include "lib/kgf.h"

#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

// Same fixture shape as the art tool's: kgf() puts "kgf" in as argv[0] and runs kgf_main in the
// test process.
class Kgf : public Headless {
protected:
    tool_result kgf(std::vector<std::string> args) {
        args.insert(args.begin(), "kgf");
        return run_tool(kgf_main, args);
    }
};

// Packs every name of the episode list, then checks the exact bytes, the installer's own check,
// the listing, the extracted files and the tool's own check.
TEST_F(Kgf, FilesRoundTripThroughTheGroupFile) {
    std::mt19937 rng(7);
    std::vector<std::string> names = grp::episode_names(), args = {"pack", "vexm.kgf"};
    std::vector<std::string> contents;
    std::string expected;
    for (size_t k = 0; k < names.size(); ++k) {
        // Sizes around the copy buffer, an empty file, and names in both cases.
        size_t size = k == 0 ? 0 : k == 1 ? 65536 : k == 2 ? 200001 : rng() % 3000;
        std::string data(size, '\0');
        for (char& c : data) c = char(rng());
        std::string name = names[k];
        // Every third name, starting with the first, is upper-cased; toupper gets an unsigned char
        // because a negative char value is undefined for it.
        if (k % 3 == 0)
            for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
        write("in/" + name, data);
        args.push_back(path("in/" + name));
        contents.push_back(data);
        // names keeps the case that was packed, so the listing and the extraction below look for
        // the same spelling.
        names[k] = name;
        // The expected group file is each entry's bytes one after another, in argument order.
        expected += grp::bytes({name, data});
    }
    tool_result r = kgf(args);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(read("vexm.kgf"), expected);  // order kept, names as given
    grp_fault at;
    // grp_check with GROUPENTRIES is the installer's check and must find no fault in what the tool
    // wrote.
    EXPECT_EQ(grp_check("vexm.kgf", GROUPENTRIES, &at), GRP_OK);  // what the installer checks

    r = kgf({"list", "vexm.kgf"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::string want;
    for (size_t k = 0; k < names.size(); ++k) {
        char line[64];
        // An 8-character name gets 4 spaces of padding, then the separating space and the size
        // right-aligned in 10 columns, so a size of 0 shows as nine spaces and 0. Only the start
        // of the output is compared, so lines after the entries are allowed.
        std::snprintf(line, sizeof line, "%-12s %10zu\n", names[k].c_str(), contents[k].size());
        want += line;
    }
    EXPECT_EQ(r.out.substr(0, want.size()), want);

    r = kgf({"extract", "vexm.kgf", "out"});
    ASSERT_EQ(r.code, 0) << r.err;
    for (size_t k = 0; k < names.size(); ++k) EXPECT_EQ(read("out/" + names[k]), contents[k]) << names[k];
    // Exactly 23 files land in out: nothing is written besides the entries.
    EXPECT_EQ(std::distance(fs::directory_iterator(path("out")), fs::directory_iterator{}), 23);

    r = kgf({"check", "vexm.kgf"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("23 entries, no faults"), std::string::npos);
}

// Pack refuses, with exit 1, any name that is not a plain 8.3 name: too long a base, a space, a
// four-letter extension, an empty base, two dots, a semicolon.
TEST_F(Kgf, PackTakesOnlyPlainNamesAndKeepsTheOldFile) {
    write("vexm.kgf", "the old file");
    write("e1l1.map", "map");
    write("E1L1.MAP", "MAP");
    std::vector<std::string> bad = {"TOOLONGNAME.MAP", "a b.map", "e1l1.mapx", ".hidden", "a.b.c", "semi;colon"};
#ifndef _WIN32
    // Added only off Windows, where such a file can be created.
    bad.push_back("x*");  // a name Windows forbids
#endif
    for (const std::string& n : bad) {
        write(n, "x");
        tool_result r = kgf({"pack", "vexm.kgf", path("e1l1.map"), path(n)});
        EXPECT_EQ(r.code, 1) << n;
        EXPECT_NE(r.err.find("is not a plain 8.3 file name"), std::string::npos) << r.err;
    }
    struct one {
        std::vector<std::string> files;
        std::string message;
    };
    // Names equal apart from case count as given twice, and the message uses the second spelling;
    // the group file itself may not be among its own inputs.
    const one cases[] = {
        {{"e1l1.map", "E1L1.MAP"}, "the name E1L1.MAP is given twice"},
        {{"e1l1.map", "missing.map"}, "cannot open"},
        {{"e1l1.map", "in"}, "is not a regular file"},
        {{"e1l1.map", "vexm.kgf"}, "vexm.kgf is also a file to pack"},
    };
    // The folder is made only now, for the regular-file case, after the name loop has run.
    fs::create_directory(path("in"));
    for (const one& c : cases) {
        std::vector<std::string> args = {"pack", "vexm.kgf"};
        for (const std::string& f : c.files) args.push_back(path(f));
        tool_result r = kgf(args);
        EXPECT_EQ(r.code, 1) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // None of the refusals above touched the existing group file.
    EXPECT_EQ(read("vexm.kgf"), "the old file");
    EXPECT_NE(kgf({"pack", "vexm.kgf"}).code, 0);
    tool_result help = kgf({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("kgf check"), std::string::npos);
}

TEST_F(Kgf, CheckFindsEachKindOfFault) {
    const std::vector<std::string> names = grp::episode_names();
    const std::string good = grp::named_file(names);
    // with(k, name) swaps the name at index k; the messages number entries from 1, so index 3 is
    // entry 4.
    auto with = [&](int k, const std::string& name) {
        std::vector<std::string> n = names;
        n[size_t(k)] = name;
        return grp::named_file(n);
    };
    // second is the byte offset where entry 2 begins, that is the size of entry 1; cuts at second
    // + 5 and second + 14 land inside entry 2's name and length fields.
    const size_t second = grp::bytes({names[0], grp::data_of(names[0])}).size();
    // A third field in grp::bytes declares a length other than the data's, here -5. Dropping the
    // last name, or replacing it with e1l7.map, leaves the set without vexpuser.con and is a
    // fault, while a repeated name alone and a 24th entry are warnings with exit 0.
    const check_case cases[] = {
        {"sound", good, 0, {}},
        {"empty", "", 1, {"holds 0 entries; the install takes 23"}},
        {"22 entries", grp::named_file(std::vector<std::string>(names.begin(), names.end() - 1)), 1,
         {"holds 22 entries", "lacks vexpuser.con"}},
        {"cut in a name", good.substr(0, second + 5), 1, {"ends early, inside the name of entry 2"}},
        {"cut in a length", good.substr(0, second + 14), 1, {"ends early, inside the length of entry 2"}},
        {"cut in the data", good.substr(0, good.size() - 1), 1, {"ends early, inside the data of entry 23"}},
        {"path in a name", good.substr(0, second) + grp::bytes({"..\\AUTOEXEC", "x"}) + good.substr(second), 1,
         {"entry 2 is named \"..\\AUTOEXEC\", which is not a plain file name"}},
        {"negative length", good.substr(0, second) + grp::bytes({"E1L2.MAP", "", -5}), 1, {"entry 2 (E1L2.MAP) has a negative length"}},
        {"name outside the episode list", with(3, "readme.txt"), 1,
         {"entry 4 (readme.txt) is not a name of the episode's file list"}},
        {"a script set incomplete", with(22, "e1l7.map"), 1,
         {"repeats an earlier name", "the script set for 1.4 and later lacks vexpuser.con"}},
        {"a repeated name", with(13, "vexm1.mid"), 0, {"entry 14 (vexm1.mid) repeats an earlier name"}},
        {"24 entries", good + grp::bytes({"tiles010.art", "x"}), 0, {"entry 24 (tiles010.art) is never installed: the install takes the first 23"}},
    };
    for (const check_case& c : cases) {
        write("vexm.kgf", c.bytes);
        tool_result r = kgf({"check", "vexm.kgf"});
        expect_verdict(r, c);
    }
    tool_result r = kgf({"check", "missing.kgf"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("missing.kgf cannot be opened"), std::string::npos) << r.err;
}

// Entry 3 declares 100 bytes but only 5 follow, so the file ends inside its data: list prints the
// entries before the fault and exits 1, and extract writes nothing, not even the out folder.
TEST_F(Kgf, BrokenFilesListUpToTheFaultAndExtractNothing) {
    std::string g = grp::named_file({"e1l1.map", "e1l2.map"}) + grp::bytes({"e1l3.map", "short", 100});
    write("vexm.kgf", g);
    tool_result r = kgf({"list", "vexm.kgf"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("e1l2.map"), std::string::npos);
    EXPECT_NE(r.err.find("inside the data of entry 3"), std::string::npos);
    r = kgf({"extract", "vexm.kgf", "out"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("nothing was extracted"), std::string::npos);
    EXPECT_FALSE(exists("out"));
}

// Without --force an existing output stops the whole extract with exit 1, and files already there,
// such as out/e1l2.map, keep their content.
TEST_F(Kgf, ExtractKeepsFilesThatAreThereUnlessForced) {
    write("vexm.kgf", grp::named_file({"e1l1.map", "e1l2.map"}));
    write("out/e1l2.map", "mine");
    write("elsewhere", "not to be touched");
#ifdef _WIN32
    write("out/e1l1.map", "mine too");  // Windows: a plain file (links need privileges)
#else
    // On POSIX out/e1l1.map is a symbolic link to a file outside out, to show that a forced
    // extract replaces the link rather than writing through it.
    fs::create_symlink(path("elsewhere"), path("out/e1l1.map"));
#endif
    tool_result r = kgf({"extract", "vexm.kgf", "out"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("out/e1l1.map exists"), std::string::npos) << r.err;
    EXPECT_EQ(read("out/e1l2.map"), "mine");

    r = kgf({"extract", "vexm.kgf", "out", "--force"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(read("out/e1l2.map"), grp::data_of("e1l2.map"));
    EXPECT_EQ(read("out/e1l1.map"), grp::data_of("e1l1.map"));
    EXPECT_FALSE(fs::is_symlink(path("out/e1l1.map")));
    EXPECT_EQ(read("elsewhere"), "not to be touched");  // the link is replaced, not followed

    // An entry of the group file's own name never replaces it.
    write("group.kgf", grp::named_file({"e1l1.map", "group.kgf"}));
    // Even with --force, an entry that would land on the group file being read is refused, and the
    // group file keeps its bytes.
    r = kgf({"extract", "group.kgf", ".", "--force"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("entry group.kgf would replace group.kgf itself"), std::string::npos) << r.err;
    EXPECT_EQ(read("group.kgf"), grp::named_file({"e1l1.map", "group.kgf"}));

    write("file", "x");
    // The destination must be a folder; a plain file in its place is refused with exit 1.
    r = kgf({"extract", "vexm.kgf", "file"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("is not a folder"), std::string::npos);
}

}  // namespace
