/*
 * Stores an ini file as sections in file order, each holding its entries in order, with maps from
 * section names to sections and from keys to entry indexes for lookup. Loading turns the bytes
 * into wide text and hands it to LoadFromText. Reads go through FindSection and the key map.
 * SetValue creates a missing section and appends or overwrites an entry, and Save writes the
 * output of SaveToBytes through the data layer. The narrow overloads widen names byte by byte and
 * narrow values back.
 */
#include "framework/files/IniDocument.h"

#include <cstdio>
#include <cstdlib>

#include "framework/files/FileData.h"
#include "framework/files/IniStream.h"
#include "framework/files/PakFile.h"
#include "framework/files/ProcessLog.h"
#include "framework/files/TextCodec.h"

namespace Fen {

bool IniDocument::LoadFromPak(const std::string& fileName, bool wide) {
    std::vector<uint8_t> bytes;
    // A missing file empties the document instead of keeping what was loaded before.
    if (!ReadFileData(fileName, bytes)) {
        Clear();
        return false;
    }
    LoadFromBytes(bytes.data(), bytes.size(), wide, fileName);
    return true;
}

bool IniDocument::LoadFromStream(IniStdIStream& stream) {
    if (!stream.IsOpen()) {
        Clear();
        return false;
    }
    std::string bytes = stream.ReadAll();
    LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), stream.IsWide(),
                  stream.SourceName());
    return true;
}

void IniDocument::LoadFromBytes(const uint8_t* data, size_t size, bool wide,
                                const std::string& sourceName) {
    if (!wide) {
        LoadFromText(WidenBytes(std::string(reinterpret_cast<const char*>(data), size)));
        return;
    }
    // The first two bytes are the byte-order mark, skipped whatever they hold.
    size_t skip = size < 2 ? size : 2;
    bool invalid = false;
    // Invalid sequences are replaced, not treated as failure, so the file still loads; the flag
    // only produces one log line.
    std::wstring text = DecodeUtf16LE(data + skip, size - skip, &invalid);
    if (invalid)
        FEN_LOG_ERROR("Invalid UTF-16 text in \"%s\" (replaced by U+FFFD)", sourceName.c_str());
    LoadFromText(text);
}

void IniDocument::Clear() {
    mSections.clear();
    mSectionsByName.clear();
    // CR LF is the line ending used until a line break is read again.
    mLineEnding = L"\r\n";
}

const IniDocument::Section* IniDocument::FindSection(const std::wstring& name) const {
    auto it = mSectionsByName.find(name);
    return it == mSectionsByName.end() ? nullptr : it->second;
}

IniDocument::Section& IniDocument::SectionFor(const std::wstring& name) {
    auto it = mSectionsByName.find(name);
    if (it != mSectionsByName.end()) return *it->second;
    // Sections are held by unique_ptr, so the raw pointers in mSectionsByName stay valid when
    // mSections reallocates.
    mSections.push_back(std::make_unique<Section>());
    Section* s = mSections.back().get();
    s->mName = name;
    mSectionsByName[name] = s;
    return *s;
}

// A key met again in the same section keeps its place and takes the later value.
void IniDocument::PutValue(Section& section, const std::wstring& key, const std::wstring& value) {
    auto it = section.mKeys.find(key);
    if (it != section.mKeys.end()) {
        section.mEntries[it->second].mValue = value;
        return;
    }
    Entry e;
    e.mKey = key;
    e.mValue = value;
    // The index is taken before push_back, so it equals the new entry's position.
    section.mKeys[key] = section.mEntries.size();
    section.mEntries.push_back(std::move(e));
}

bool IniDocument::HasSection(const std::string& section) const {
    return HasSection(WidenBytes(section));
}

bool IniDocument::HasSection(const std::wstring& section) const {
    return FindSection(section) != nullptr;
}

bool IniDocument::TryGetValue(const std::wstring& section, const std::wstring& key,
                              std::wstring& value) const {
    const Section* s = FindSection(section);
    if (!s) return false;
    auto it = s->mKeys.find(key);
    if (it == s->mKeys.end()) return false;
    value = s->mEntries[it->second].mValue;
    return true;
}

std::wstring IniDocument::GetValue(const std::wstring& section, const std::wstring& key,
                                   const std::wstring& defaultValue) const {
    std::wstring value;
    return TryGetValue(section, key, value) ? value : defaultValue;
}

std::string IniDocument::GetValue(const std::string& section, const std::string& key,
                                  const std::string& defaultValue) const {
    std::wstring value;
    if (!TryGetValue(WidenBytes(section), WidenBytes(key), value)) return defaultValue;
    return NarrowBytes(value);
}

int IniDocument::GetInt(const std::string& section, const std::string& key) const {
    int v = 0;
    // sscanf reads a leading number and ignores the rest: "12abc" gives 12, "abc" gives 0.
    if (std::sscanf(GetValue(section, key).c_str(), "%d", &v) != 1) return 0;
    return v;
}

std::pair<float, float> IniDocument::GetFloatPair(const std::string& section,
                                                  const std::string& key) const {
    // "1.5, 2, 3" gives (1.5, 2): the text before the first comma, then the text between the first
    // and second commas; atof skips the leading space and gives 0 for non-numbers, and a missing
    // key is the empty string, so (0, 0).
    std::string value = GetValue(section, key);
    size_t comma = value.find(',');
    float a = float(std::atof(value.substr(0, comma).c_str()));
    if (comma == std::string::npos) return {a, a};
    std::string rest = value.substr(comma + 1);
    return {a, float(std::atof(rest.substr(0, rest.find(',')).c_str()))};
}

std::vector<std::wstring> IniDocument::GetSectionNamesW() const {
    std::vector<std::wstring> names;
    for (const auto& s : mSections) names.push_back(s->mName);
    return names;
}

std::vector<std::string> IniDocument::GetSectionNames() const {
    std::vector<std::string> names;
    for (const auto& s : mSections) names.push_back(NarrowBytes(s->mName));
    return names;
}

std::vector<std::wstring> IniDocument::GetKeyNamesW(const std::wstring& section) const {
    std::vector<std::wstring> names;
    if (const Section* s = FindSection(section))
        for (const auto& e : s->mEntries)
            if (!e.mComment) names.push_back(e.mKey);
    return names;
}

std::vector<std::string> IniDocument::GetKeyNames(const std::string& section) const {
    std::vector<std::string> names;
    for (const auto& k : GetKeyNamesW(WidenBytes(section))) names.push_back(NarrowBytes(k));
    return names;
}

void IniDocument::SetValue(const std::wstring& section, const std::wstring& key,
                           const std::wstring& value) {
    // Creating the section on demand means setting a value cannot fail; a key already present
    // keeps its position.
    PutValue(SectionFor(section), key, value);
}

void IniDocument::SetValue(const std::string& section, const std::string& key,
                           const std::string& value) {
    SetValue(WidenBytes(section), WidenBytes(key), WidenBytes(value));
}

bool IniDocument::Save(const std::string& fileName, bool wide) const {
    PFILE* f = pak_fopen(fileName, "wb");
    if (!f) return false;
    std::string bytes = SaveToBytes(wide);
    // A short write or a failing close each make the result false, and the close runs whatever the
    // write did.
    bool ok = pak_fwrite(bytes.data(), bytes.size(), f) == bytes.size();
    ok = pak_fclose(f) == 0 && ok;
    return ok;
}

} // namespace Fen
