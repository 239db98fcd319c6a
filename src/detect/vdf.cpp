// Steam's list of library folders. The file is outside input: a tokenizer
// over bytes with no recursion and no limit but the input's end.
#include "detect/detect.h"

#include "platform/platform.h"

#include <cstring>

namespace {

struct tokens {
    const char* p;
    const char* end;

    enum kind { END, TEXT, OPEN, CLOSE };

    static bool space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    // The next token; a quoted text with its escapes undone, or a bare word.
    kind next(std::string* text) {
        for (;;) {
            while (p < end && space(*p)) ++p;
            if (p == end) return END;
            if (*p == '/' && p + 1 < end && p[1] == '/') {
                while (p < end && *p != '\n') ++p;
                continue;
            }
            break;
        }
        char c = *p++;
        if (c == '{') return OPEN;
        if (c == '}') return CLOSE;
        if (c == '"') {
            const char* start = p;
            while (p < end && *p != '"' && *p != '\\') ++p;
            text->assign(start, p);
            while (p < end && *p != '"') {
                char d = *p++;
                if (d == '\\' && p < end) {
                    char e = *p++;
                    d = e == 'n' ? '\n' : e == 't' ? '\t' : e;
                }
                *text += d;
            }
            if (p < end) ++p;  // the closing quote
            return TEXT;
        }
        const char* start = p - 1;
        while (p < end && !space(*p) && *p != '"' && *p != '{' && *p != '}') ++p;
        text->assign(start, p);
        return TEXT;
    }
};

bool same(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

bool number(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// A bare word in brackets is a platform condition ("[$WIN32]"), not a key.
bool condition(const std::string& s) { return s.size() >= 2 && s.front() == '[' && s.back() == ']'; }

}  // namespace

std::vector<std::string> vdf_libraries(const char* text, size_t size) {
    std::vector<std::string> libs;
    tokens t{text, text + size};
    // The keys of the blocks we are in: only the first two matter, so the
    // deeper ones are counted, not kept.
    std::string outer, inner;
    size_t depth = 0;
    std::string key, word;
    bool has_key = false;
    for (tokens::kind k; (k = t.next(&word)) != tokens::END;) {
        if (k == tokens::OPEN) {
            if (depth == 0) outer = has_key ? key : "";
            if (depth == 1) inner = has_key ? key : "";
            ++depth;
            has_key = false;
        } else if (k == tokens::CLOSE) {
            if (depth > 0) --depth;
            has_key = false;
        } else if (condition(word)) {
            continue;
        } else if (!has_key) {
            key.swap(word);
            has_key = true;
        } else {
            has_key = false;
            bool in_list = depth >= 1 && same(outer, "libraryfolders");
            bool listed = (depth == 2 && in_list && number(inner) && same(key, "path")) ||
                          (depth == 1 && in_list && number(key));
            if (!listed || word.empty() || word.find('\0') != std::string::npos) continue;
            libs.push_back(word);
            if (libs.size() == VDF_MOST) break;
        }
    }
    return libs;
}

std::vector<std::string> vdf_file(const char* path) {
    // Only a regular file: opening a named pipe would wait for a writer.
    if (!f_isfile(path)) return {};
    int h = f_open(path, F_READ);
    if (h < 0) return {};
    // Steam writes each library's path before its list of games, so a file
    // cut at the limit still names the libraries before the cut.
    long length = f_length(h);
    std::string text(length > 0 && length < VDF_READ ? size_t(length) : size_t(VDF_READ), '\0');
    size_t got = 0;
    for (int n; got < text.size() && (n = f_read(h, &text[got], unsigned(text.size() - got))) > 0;) got += size_t(n);
    f_close(h);
    return vdf_libraries(text.data(), got);
}
