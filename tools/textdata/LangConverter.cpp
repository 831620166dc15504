/*
 * Turns UTF-8 ini text into UTF-16 LE bytes line by line while collecting problems.
 * ConvertLangFile drops a UTF-8 byte-order mark, writes a UTF-16 one and splits the text on '\n',
 * removing a trailing '\r'. It checks section and key lines, then decodes each line with
 * DecodeUtf8 and appends it through PutUnit, joining lines with CR LF. Every line is converted,
 * comments included, even after problems have been found.
 */
#include "tools/textdata/LangConverter.h"

#include <cstdint>
#include <set>

namespace Fen {

namespace {

bool DecodeUtf8(const std::string& line, std::u32string& out) {
    out.clear();
    for (size_t i = 0; i < line.size();) {
        unsigned char c = (unsigned char)line[i];
        // The lead byte sets the count of continuation bytes: 0xxxxxxx has none, 110xxxxx one,
        // 1110xxxx two and 11110xxx three; any other lead byte fails, as does a sequence cut short
        // by the line's end.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + size_t(extra) >= line.size()) return false;
        // 0x3F >> extra keeps the lead byte's payload bits: for C3 A9 that is 0x03, and shifting
        // in A9's low six bits gives 0xE9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = (unsigned char)line[i + size_t(k)];
            if ((cc >> 6) != 2) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return true;
}

void PutUnit(std::string& out, uint16_t u) {
    out.push_back(char(u & 0xFF));
    out.push_back(char(u >> 8));
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Where the ini reader would start a comment inside `value`, npos when nowhere.
size_t CommentStart(const std::string& value) {
    for (size_t i = 0; i < value.size(); ++i) {
        // A backslash hides the character after it, so an escaped mark is not reported.
        if (value[i] == '\\') {
            ++i;
            continue;
        }
        if (value[i] == ';' || value[i] == '#') return i;
        if (value[i] == '/' && i + 1 < value.size() && (value[i + 1] == '/' || value[i + 1] == '*')) return i;
    }
    return std::string::npos;
}

} // namespace

bool ConvertLangFile(const std::string& utf8, std::string& utf16, std::vector<std::string>& problems) {
    utf16.clear();
    PutUnit(utf16, 0xFEFF);
    std::string section;
    std::set<std::string> keys;
    size_t start = 0;
    int lineNo = 0;
    std::string text = utf8;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    // Using <= lets a text that ends in '\n' yield a final empty line, so the output also ends
    // with CR LF.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ++lineNo;
        std::string where = "line " + std::to_string(lineNo) + ": ";
        std::string trimmed = Trim(line);
        bool comment = trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#' ||
                       trimmed.compare(0, 2, "//") == 0;
        if (!comment && trimmed[0] == '[') {
            // With no ']' the section is the rest of the line after '['.
            section = Trim(trimmed.substr(1, trimmed.find(']') - 1));
        } else if (!comment) {
            size_t eq = line.find('=');
            if (eq == std::string::npos) {
                problems.push_back(where + "no \"=\" in a key line");
            } else {
                std::string key = Trim(line.substr(0, eq));
                std::string value = line.substr(eq + 1);
                // '\n' can't occur inside a line, so joining with it keeps every section and key
                // pair distinct.
                if (!keys.insert(section + "\n" + key).second)
                    problems.push_back(where + "key \"" + key + "\" of [" + section + "] given twice");
                if (CommentStart(value) != std::string::npos)
                    problems.push_back(where + "the value of \"" + key +
                                       "\" holds a comment mark (; # //) that would cut it");
                for (unsigned char c : key)
                    if (c >= 0x80) problems.push_back(where + "key \"" + key + "\" is not ASCII");
            }
        }
        std::u32string decoded;
        if (!DecodeUtf8(line, decoded)) {
            problems.push_back(where + "not UTF-8");
        } else {
            for (char32_t cp : decoded) {
                // Code points above 0xFFFF become a surrogate pair: 0x1F600 leaves 0xF600, which
                // gives 0xD83D and 0xDE00.
                if (cp >= 0x10000) {
                    cp -= 0x10000;
                    PutUnit(utf16, uint16_t(0xD800 + (cp >> 10)));
                    PutUnit(utf16, uint16_t(0xDC00 + (cp & 0x3FF)));
                } else {
                    PutUnit(utf16, uint16_t(cp));
                }
            }
        }
        if (end == text.size()) break;
        PutUnit(utf16, '\r');
        PutUnit(utf16, '\n');
        start = end + 1;
    }
    return problems.empty();
}

} // namespace Fen
