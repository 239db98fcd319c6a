// Steam's library file as detection reads it, from a file on disk.
//
// Checked: the reader returns at most VDF_MOST folders, each non-empty and
// free of zero bytes; and the folders it found, written back as a library
// file of today's form with every character escaped as Steam escapes it,
// read back as the same folders in the same order.
#include "fuzz.h"

#include "detect/detect.h"

#include <string>

namespace {

std::string quoted(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    return q + "\"";
}

}  // namespace

int fuzz_vdf(const uint8_t* data, size_t size) {
    fuzz_begin();
    fuzz_write("libraryfolders.vdf", data, size);
    std::vector<std::string> libs = vdf_file("libraryfolders.vdf");
    FUZZ_CHECK(libs.size() <= size_t(VDF_MOST));
    std::string again = "\"libraryfolders\"\n{\n";
    for (size_t i = 0; i < libs.size(); ++i) {
        FUZZ_CHECK(!libs[i].empty());
        FUZZ_CHECK(libs[i].find('\0') == std::string::npos);
        FUZZ_CHECK(libs[i].size() <= size);
        again += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t" + quoted(libs[i]) + "\n\t}\n";
    }
    again += "}\n";
    FUZZ_CHECK(vdf_libraries(again.data(), again.size()) == libs);
    return 0;
}
