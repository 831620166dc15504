#pragma once
// The simple ini reader: the whole file lower-cased, every value a list of comma-separated
// tokens, read through a cursor. A query names a section and a key, or passes empty names
// to go on with the current ones: GetInt("game", "pos", 0) then GetInt("", "", 0) reads the
// two numbers of "pos = 10, 20".
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace Fen {

class IniTable {
public:
    IniTable() = default;

    // Through the data layer; a missing file leaves the table empty (false).
    bool Load(const std::string& fileName);
    // The parser's one entry point: the whole file's bytes.
    void LoadFromBytes(const char* data, size_t size);
    void Clear();
    const std::string& FileName() const { return mFileName; }

    // Makes the (lower-cased) section current, creating it empty when missing.
    void SelectSection(const std::string& name);

    int GetInt(const std::string& section, const std::string& key, int defaultValue);
    float GetFloat(const std::string& section, const std::string& key, float defaultValue);
    // The next four tokens; the default when fewer than four are left.
    std::array<int, 4> GetIntQuad(const std::string& section, const std::string& key,
                                  const std::array<int, 4>& defaultValue);
    // All tokens joined with ","; empty when the key is missing.
    std::string GetString(const std::string& section, const std::string& key);
    std::vector<std::string> GetList(const std::string& section, const std::string& key);
    std::vector<std::string> GetKeyNames(const std::string& section);
    std::vector<std::string> GetSectionNames() const;

private:
    struct Key {
        std::string mName;
        std::vector<std::string> mTokens;
        size_t mCursor = 0;
    };
    struct Section {
        std::string mName;
        std::vector<Key> mKeys;
        int mCurrentKey = -1;
    };

    Section* CurrentSection();
    // Applies the section and key arguments; the current key afterwards, or none.
    Key* Query(const std::string& section, const std::string& key);
    // The token at the cursor, advancing it; false when there is none.
    bool NextToken(const std::string& section, const std::string& key, std::string& token);
    void ParseLine(const std::string& line);

    std::string mFileName;
    bool mModified = false;  // nothing writes a table back
    std::vector<Section> mSections;
    int mCurrentSection = -1;
};

} // namespace Fen
