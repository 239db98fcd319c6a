// Turns data/font.txt into the C++ glyph table: fontgen IN OUT.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: fontgen font.txt font_data.cpp\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "fontgen: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::vector<int> bytes;
    std::string line;
    // expect is the code of the next glyph, starting at the space character (32). rows counts the
    // pixel rows read for the current glyph. It starts at 5, so the first line that is not skipped
    // is read as a glyph number.
    int expect = 32, lineno = 0, rows = 5;
    while (std::getline(in, line)) {
        ++lineno;
        // Blank lines are skipped. A line starting with # is a comment unless it is exactly three
        // characters long, because "###" is a valid pixel row.
        if (line.empty() || (line[0] == '#' && line.size() != 3)) continue;
        if (rows == 5) {
            int code = std::atoi(line.c_str());
            if (code != expect) {
                std::cerr << "fontgen: line " << lineno << ": expected glyph " << expect << "\n";
                return 1;
            }
            ++expect;
            rows = 0;
            continue;
        }
        if (line.size() != 3 || line.find_first_not_of("#.") != std::string::npos) {
            std::cerr << "fontgen: line " << lineno << ": a row is three of # and .\n";
            return 1;
        }
        for (char c : line) bytes.push_back(c == '#' ? 1 : 0);
        ++rows;
    }
    // A complete font has 64 glyphs of 5 rows of 3 pixels, 64 × 15 = 960 bytes. rows == 5 also
    // rejects a last glyph cut short.
    if (expect != 96 || rows != 5 || bytes.size() != 960) {
        std::cerr << "fontgen: the font needs the 64 glyphs 32..95\n";
        return 1;
    }
    std::ostringstream out;
    out << "// Made by fontgen from data/font.txt.\n#include \"video/video.h\"\n\n"
        << "const uint8_t font[960] = {\n";
    // Each glyph is 15 bytes and gets one line, tagged with its character code; for example, i =
    // 15 gives 33.
    for (size_t i = 0; i < bytes.size(); i += 15) {
        out << "   ";
        for (size_t j = i; j < i + 15; ++j) out << " " << bytes[j] << ",";
        out << "  // " << 32 + i / 15 << "\n";
    }
    out << "};\n";
    // The whole table is built in memory first, so a parse error above returns before the output
    // file is opened.
    std::ofstream(argv[2]) << out.str();
    return 0;
}
