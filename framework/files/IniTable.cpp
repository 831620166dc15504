/*
 * Lower-cases the whole file, cuts it at the first zero byte and splits it into lines. Each line
 * either selects a section (created when new) or stores a key whose value is split at commas into
 * trimmed tokens. The getters all go through Query, which reads and updates two pieces of shared
 * state: the table's current section and each section's current key with its token cursor. Because
 * of that state, empty section or key names carry on from the previous call, and calls that share
 * one key must come in order.
 */
#include "framework/files/IniTable.h"

#include <cstdlib>

#include "framework/files/FileData.h"

namespace Fen {

namespace {

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

std::string TrimSpaces(const std::string& s) {
    // Only spaces are trimmed, not tabs: "  a b " gives "a b", and a line of spaces gives "".
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

} // namespace

bool IniTable::Load(const std::string& fileName) {
    Clear();
    mFileName = fileName;
    std::vector<uint8_t> bytes;
    // On a failed read the table stays empty but keeps the new file name.
    if (!ReadFileData(fileName, bytes)) return false;
    LoadFromBytes(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    mFileName = fileName;
    return true;
}

void IniTable::Clear() {
    mFileName.clear();
    mModified = false;
    mSections.clear();
    mCurrentSection = -1;
}

void IniTable::LoadFromBytes(const char* data, size_t size) {
    // The name is saved around Clear so that it survives the reload.
    std::string fileName = mFileName;
    Clear();
    mFileName = fileName;
    // A zero byte ends the text, as it always has for this reader.
    std::string text = Lower(std::string(data, size));
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    size_t start = 0;
    while (start < text.size()) {
        // A CR LF pair leaves an empty span between its two characters, which end > start skips:
        // "a\r\nb" parses "a", skips the span from 2 to 2, then parses "b".
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        if (end > start) ParseLine(text.substr(start, end - start));
        start = end + 1;
    }
    // A fresh load has no current section, so a query with an empty section name finds nothing
    // until a section is named.
    mCurrentSection = -1;
}

void IniTable::ParseLine(const std::string& line) {
    // Any "[" with a later "]" anywhere on the line makes it a header. "x=[a]" selects section
    // "a", and "[ game ]" selects " game " untrimmed.
    size_t open = line.find('[');
    size_t close = open == std::string::npos ? std::string::npos : line.find(']', open);
    if (close != std::string::npos) {
        SelectSection(line.substr(open + 1, close - open - 1));
        return;
    }
    size_t eq = line.find('=');
    // Key lines before the first header have no section to go to and are dropped.
    Section* section = CurrentSection();
    // Lines without "=" are dropped.
    if (eq == std::string::npos || !section) return;
    std::string name = TrimSpaces(line.substr(0, eq));
    std::string value = line.substr(eq + 1);
    std::vector<std::string> tokens;
    // "10, 20" gives tokens "10" and "20", "a,,b" gives "a", "" and "b", and a blank value gives
    // no tokens. On the last piece, comma is npos and substr takes the rest.
    if (!TrimSpaces(value).empty()) {
        size_t from = 0;
        for (;;) {
            size_t comma = value.find(',', from);
            tokens.push_back(TrimSpaces(value.substr(from, comma - from)));
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
    }
    // A repeated key keeps its first position but takes the later tokens, with its cursor rewound.
    for (Key& k : section->mKeys) {
        if (k.mName == name) {
            k.mTokens = std::move(tokens);
            k.mCursor = 0;
            return;
        }
    }
    section->mKeys.push_back({name, std::move(tokens), 0});
}

IniTable::Section* IniTable::CurrentSection() {
    return mCurrentSection < 0 ? nullptr : &mSections[size_t(mCurrentSection)];
}

void IniTable::SelectSection(const std::string& name) {
    // Names passed by callers may contain capitals, while the stored names were lower-cased with
    // the text.
    std::string lower = Lower(name);
    for (size_t i = 0; i < mSections.size(); ++i) {
        if (mSections[i].mName == lower) {
            mCurrentSection = int(i);
            return;
        }
    }
    mSections.push_back({lower, {}, -1});
    mCurrentSection = int(mSections.size() - 1);
}

// An empty section name keeps the current section. A named key becomes current with its cursor
// rewound to 0. An empty key keeps the current key and cursor, which is how successive calls walk
// the tokens.
IniTable::Key* IniTable::Query(const std::string& section, const std::string& key) {
    if (!section.empty()) SelectSection(section);
    Section* s = CurrentSection();
    if (!s) return nullptr;
    if (!key.empty()) {
        std::string lower = Lower(key);
        // A key that is not found leaves no current key, so later calls with an empty key also
        // return null.
        s->mCurrentKey = -1;
        for (size_t i = 0; i < s->mKeys.size(); ++i) {
            if (s->mKeys[i].mName == lower) {
                s->mCurrentKey = int(i);
                s->mKeys[i].mCursor = 0;
                break;
            }
        }
    }
    return s->mCurrentKey < 0 ? nullptr : &s->mKeys[size_t(s->mCurrentKey)];
}

bool IniTable::NextToken(const std::string& section, const std::string& key, std::string& token) {
    Key* k = Query(section, key);
    if (!k || k->mCursor >= k->mTokens.size()) return false;
    token = k->mTokens[k->mCursor++];
    return true;
}

int IniTable::GetInt(const std::string& section, const std::string& key, int defaultValue) {
    std::string token;
    // A non-numeric token gives 0 from atoi rather than the default.
    return NextToken(section, key, token) ? std::atoi(token.c_str()) : defaultValue;
}

float IniTable::GetFloat(const std::string& section, const std::string& key, float defaultValue) {
    std::string token;
    return NextToken(section, key, token) ? float(std::atof(token.c_str())) : defaultValue;
}

std::array<int, 4> IniTable::GetIntQuad(const std::string& section, const std::string& key,
                                        const std::array<int, 4>& defaultValue) {
    Key* k = Query(section, key);
    // Four tokens must remain from the cursor. "1,2,3,4" read from cursor 0 fills all four and
    // leaves the cursor at 4; read from cursor 1 it returns the default and the cursor does not
    // move.
    if (!k || k->mTokens.size() - k->mCursor < 4 || k->mCursor > k->mTokens.size())
        return defaultValue;
    std::array<int, 4> v;
    for (int& x : v) x = std::atoi(k->mTokens[k->mCursor++].c_str());
    return v;
}

std::string IniTable::GetString(const std::string& section, const std::string& key) {
    std::string joined;
    Key* k = Query(section, key);
    if (!k) return joined;
    // All tokens are joined whatever the cursor says; because tokens were trimmed, "a , b" comes
    // back as "a,b".
    for (size_t i = 0; i < k->mTokens.size(); ++i) joined += (i ? "," : "") + k->mTokens[i];
    return joined;
}

std::vector<std::string> IniTable::GetList(const std::string& section, const std::string& key) {
    Key* k = Query(section, key);
    return k ? k->mTokens : std::vector<std::string>();
}

std::vector<std::string> IniTable::GetKeyNames(const std::string& section) {
    // A named section that does not exist is created empty and becomes current.
    if (!section.empty()) SelectSection(section);
    std::vector<std::string> names;
    if (Section* s = CurrentSection())
        for (const Key& k : s->mKeys) names.push_back(k.mName);
    return names;
}

std::vector<std::string> IniTable::GetSectionNames() const {
    std::vector<std::string> names;
    // Sections come in the order in which they first appeared.
    for (const Section& s : mSections) names.push_back(s.mName);
    return names;
}

} // namespace Fen
