// Every language beside English: a text for every English key, no key English lacks, the
// same placeholders, and only characters the game's fonts can draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "framework/files/IniDocument.h"

namespace {

namespace fs = std::filesystem;
// The built program folder, where data/lang.ini, lang_de.ini and the fonts are read.
const std::string kBin = FEN_BIN_DIR;

// Reads the whole file as raw bytes and hands them to IniDocument with the same flag the game's
// loaders pass. It returns false only when the file cannot be opened; a failed parse is not
// reported.
bool LoadWide(const fs::path& path, Fen::IniDocument& doc) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    std::string bytes = s.str();
    doc.LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), true, path.string());
    return true;
}

std::string Narrow(const std::wstring& w) {
    std::string s;
    for (wchar_t c : w) s += c < 0x80 ? char(c) : '?';
    return s;
}

// The printf-style placeholders of a text, in order ("%s", "%d", ...).
std::vector<std::wstring> Placeholders(const std::wstring& text) {
    // A '%' and the character after it make one placeholder, and the index skips past both: "%d of
    // %s" gives {"%d", "%s"}, "%%" gives one "%%", and a trailing '%' is ignored.
    std::vector<std::wstring> out;
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == L'%') {
            out.push_back(text.substr(i, 2));
            ++i;
        }
    return out;
}

// The characters a baked font has ("char id=N" lines).
std::set<wchar_t> FontChars(const fs::path& fnt) {
    // stoi parses the leading digits after "char id=", so "char id=228 x=4 ..." adds character
    // 228. A file that cannot be opened yields an empty set.
    std::set<wchar_t> chars;
    std::ifstream in(fnt);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("char id=", 0) == 0) chars.insert(wchar_t(std::stoi(line.substr(8))));
    return chars;
}

TEST(LangTranslationTest, GermanHasEveryEnglishText) {
    Fen::IniDocument english, german;
    ASSERT_TRUE(LoadWide(kBin + "/data/lang.ini", english));
    ASSERT_TRUE(LoadWide(kBin + "/data/lang_de.ini", german)) << "data/lang_de.ini is missing";

    std::vector<std::string> missing, unknown, placeholders;
    for (const std::wstring& section : english.GetSectionNamesW())
        for (const std::wstring& key : english.GetKeyNamesW(section)) {
            std::wstring en, de;
            english.TryGetValue(section, key, en);
            std::string name = "[" + Narrow(section) + "] " + Narrow(key);
            if (!german.TryGetValue(section, key, de) || de.empty() || de == L"???")
                missing.push_back(name);
            else if (Placeholders(en) != Placeholders(de))
                placeholders.push_back(name);
        }
    // The opposite pass: German keys that English lacks.
    for (const std::wstring& section : german.GetSectionNamesW())
        for (const std::wstring& key : german.GetKeyNamesW(section)) {
            std::wstring en;
            if (!english.TryGetValue(section, key, en)) unknown.push_back("[" + Narrow(section) + "] " + Narrow(key));
        }
    auto list = [](const std::vector<std::string>& v) {
        std::string s;
        for (const std::string& n : v) s += "\n  " + n;
        return s;
    };
    EXPECT_TRUE(missing.empty()) << "no German text for:" << list(missing);
    EXPECT_TRUE(unknown.empty()) << "German keys that English does not have:" << list(unknown);
    EXPECT_TRUE(placeholders.empty()) << "other placeholders (%s, %d) than the English text:" << list(placeholders);
}

TEST(LangTranslationTest, EveryFontDrawsEveryGermanCharacter) {
    Fen::IniDocument german;
    ASSERT_TRUE(LoadWide(kBin + "/data/lang_de.ini", german));
    // Every character of every German text, except line breaks, must be in each font.
    std::set<wchar_t> used;
    for (const std::wstring& section : german.GetSectionNamesW())
        for (const std::wstring& key : german.GetKeyNamesW(section)) {
            std::wstring de;
            german.TryGetValue(section, key, de);
            for (wchar_t c : de)
                if (c != L'\n') used.insert(c);
        }
    int fonts = 0;
    // Each .fnt is checked separately and its missing characters are listed by decimal code.
    for (const auto& entry : fs::directory_iterator(kBin + "/data/fonts")) {
        if (entry.path().extension() != ".fnt") continue;
        ++fonts;
        std::set<wchar_t> has = FontChars(entry.path());
        std::string lacking;
        for (wchar_t c : used)
            if (!has.count(c)) lacking += " U+" + std::to_string(int(c));
        EXPECT_TRUE(lacking.empty()) << entry.path().filename() << " lacks" << lacking;
    }
    // At least one font must exist, or the check above would prove nothing.
    EXPECT_GT(fonts, 0);
}

} // namespace
