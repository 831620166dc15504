#pragma once
// An ini file with the full syntax: sections, keys, ";", "#", "//" and "/* */" comments,
// backslash escapes and line joining; 8-bit or UTF-16 files. Names are case-sensitive.
// Text is held wide; the narrow overloads map each byte to the character of equal value.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Fen {

class IniStdIStream;

class IniDocument {
public:
    IniDocument() = default;
    IniDocument(const IniDocument&) = delete;
    IniDocument& operator=(const IniDocument&) = delete;

    // Through the data layer (archives first). With `wide` the file is UTF-16 LE and its
    // first two bytes (the byte-order mark) are skipped. False when the file is missing.
    bool LoadFromPak(const std::string& fileName, bool wide = false);
    bool LoadFromStream(IniStdIStream& stream);
    // The parser's one entry point: the whole file's bytes. `sourceName` names the file
    // in log lines.
    void LoadFromBytes(const uint8_t* data, size_t size, bool wide,
                       const std::string& sourceName = "");
    void LoadFromText(const std::wstring& text);
    void Clear();

    bool HasSection(const std::string& section) const;
    bool HasSection(const std::wstring& section) const;
    std::string GetValue(const std::string& section, const std::string& key,
                         const std::string& defaultValue = "") const;
    std::wstring GetValue(const std::wstring& section, const std::wstring& key,
                          const std::wstring& defaultValue = L"") const;
    bool TryGetValue(const std::wstring& section, const std::wstring& key,
                     std::wstring& value) const;
    // "%d" of the value; 0 when missing or not a number.
    int GetInt(const std::string& section, const std::string& key) const;
    // "a" gives (a, a); "a, b, ..." gives (a, b); nothing gives (0, 0).
    std::pair<float, float> GetFloatPair(const std::string& section, const std::string& key) const;
    std::vector<std::string> GetSectionNames() const;
    std::vector<std::wstring> GetSectionNamesW() const;
    std::vector<std::string> GetKeyNames(const std::string& section) const;
    std::vector<std::wstring> GetKeyNamesW(const std::wstring& section) const;

    void SetValue(const std::string& section, const std::string& key, const std::string& value);
    void SetValue(const std::wstring& section, const std::wstring& key, const std::wstring& value);

    // Writes the file on disk (never into an archive); values are escaped so that reading
    // the file again gives the same values. False when the file cannot be created.
    bool Save(const std::string& fileName, bool wide = false) const;
    // The bytes Save writes.
    std::string SaveToBytes(bool wide) const;

    // One or two characters; taken from the first line break read, CR LF before that.
    const std::wstring& LineEnding() const { return mLineEnding; }

private:
    struct Entry {
        bool mComment = false;
        bool mSameLine = false;  // a comment on the line of the entry before it
        std::wstring mKey;       // the comment's text, as read, for comments
        std::wstring mValue;
    };
    struct Section {
        std::wstring mName;
        std::vector<Entry> mEntries;
        std::map<std::wstring, size_t> mKeys;  // index into mEntries
    };

    friend class IniDocumentParser;

    const Section* FindSection(const std::wstring& name) const;
    Section& SectionFor(const std::wstring& name);  // creates it when missing
    static void PutValue(Section& section, const std::wstring& key, const std::wstring& value);

    std::vector<std::unique_ptr<Section>> mSections;  // file order
    std::map<std::wstring, Section*> mSectionsByName;
    std::wstring mLineEnding = L"\r\n";
};

} // namespace Fen
