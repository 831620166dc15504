/*
 * Loads the translation table into one map keyed by white-space-folded English text, and answers
 * lookups by folding the query the same way. Load folds each line with Normalize before parsing
 * it. Entries from the layout's own section then replace general entries that have the same key.
 */
#include "tools/layoutslicer/Translation.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

namespace Fen {

// Drops leading and trailing white space and turns each inner run into one space: "  Map \t key "
// gives "Map key". A pending space is written only before the next other character, so a trailing
// run never appears.
std::string Translation::Normalize(const std::string& text) {
    std::string out;
    bool space = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

// Any byte of 0x80 or more counts, so any non-ASCII UTF-8 character, letter or not, makes the text
// count as words.
bool Translation::HasWords(const std::string& text) {
    for (unsigned char c : text)
        if (std::isalpha(c) || c >= 0x80) return true;
    return false;
}

bool Translation::Load(const std::string& path, const std::string& layout, std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back("can't read the translation table \"" + path + "\"");
        return false;
    }
    std::map<std::string, TranslatedText> general, own;
    std::string section, line;
    int number = 0;
    bool ok = true;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string trimmed = Normalize(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        if (trimmed.front() == '[' && trimmed.back() == ']') {
            section = trimmed.substr(1, trimmed.size() - 2);
            continue;
        }
        size_t eq = trimmed.find(" = ");
        if (eq == std::string::npos || eq == 0) {
            errors.push_back(path + ":" + std::to_string(number) + ": not \"English = German\"");
            ok = false;
            continue;
        }
        TranslatedText entry;
        std::string english = trimmed.substr(0, eq);
        entry.mText = trimmed.substr(eq + 3);
        // A font size in brackets at the end: "[18px]".
        size_t open = entry.mText.rfind(" [");
        // The length check keeps " [" and "px]" from overlapping. atof reads the leading number
        // and stops at "px": "Karte [18px]" gives the text "Karte" and the size 18.
        if (open != std::string::npos && entry.mText.size() > open + 4 &&
            entry.mText.compare(entry.mText.size() - 3, 3, "px]") == 0) {
            entry.mFontSize = std::atof(entry.mText.c_str() + open + 2);
            entry.mText.erase(open);
            if (entry.mFontSize <= 0) {
                errors.push_back(path + ":" + std::to_string(number) + ": bad font size");
                ok = false;
            }
        }
        // Entries in any other section are dropped, and a repeated English text keeps its last
        // line.
        if (section.empty()) general[english] = entry;
        else if (section == layout) own[english] = entry;
    }
    // A bad line does not stop the load: every good entry is kept even when false is returned.
    mEntries = std::move(general);
    for (auto& [english, entry] : own) mEntries[english] = entry;
    return ok;
}

const TranslatedText* Translation::Find(const std::string& english) const {
    auto it = mEntries.find(Normalize(english));
    return it == mEntries.end() ? nullptr : &it->second;
}

} // namespace Fen
