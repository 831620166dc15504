#pragma once
// The facts of each item tag, from the section "Factoids" of the player's texts: the keys
// tag, tag2, tag3, ... (tag1, tag2, ... when the key tag itself is missing), as far as the
// run goes unbroken. Long facts are cut for the Cleandex's fact field.
#include <functional>
#include <string>
#include <vector>

namespace Fen {

class Factoids {
public:
    static constexpr const char* kSection = "Factoids";
    static constexpr size_t kShortLength = 300;

    // Finds a text without side effects: false when the key is missing. (The game's text
    // table records every key it is asked for and lacks, and every run of facts ends in
    // such a key.)
    using Lookup = std::function<bool(const std::string& key, const std::string& section, std::wstring& text)>;

    explicit Factoids(Lookup lookup) : mLookup(std::move(lookup)) {}
    // Looks in the texts file itself, read once here ("data\\lang.ini" for the game).
    static Factoids FromFile(const std::string& fileName);

    // The facts of `tag` in order; none for an unknown tag. An empty text or the "???" of
    // a text recorded as missing ends the run as a missing key does.
    std::vector<std::wstring> Of(const std::string& tag) const;

private:
    bool Find(const std::string& key, std::wstring& text) const;

    Lookup mLookup;
};

// A fact for a field of limited room: a fact longer than `limit` characters is cut at the
// last space at or before position `limit` (not below position 3) and ends in "..."; with
// no such space it is cut at `limit`.
std::wstring ShortenFact(const std::wstring& fact, size_t limit = Factoids::kShortLength);

} // namespace Fen
