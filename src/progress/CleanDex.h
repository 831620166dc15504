#pragma once
// The Cleandex record: which kinds of garbage the player has brought aboard. Each kind is
// "discovered" by its first delivery; the profile section "CleanDexItems" keeps, per kind
// (the data block's name), the level of that first delivery and, under name + "_count",
// how many items of the kind were delivered. A discovery also sets the player's new-item
// marker, which makes the Cleandex buttons glow until the Cleandex screen is opened.
//
// The game board reports every delivered garbage item (type garbage only; after
// PlayerInfo::AddDeliveredItem has counted its tag money) and shows what comes back on
// its banner for 5 seconds:
//
//     CleanDexDelivery delivery{block->mName, block->mTag, levelName, item->mSpecialFact};
//     std::wstring news = CleanDex().Deliver(delivery, kinds, std::ref(Lang::Instance()));
//     if (!news.empty()) ShowBanner(news, 5.0f);
//
// `kinds` describes every item kind of the game (every DragableDataBlock: name, tag,
// whether it is garbage, is_type_unique); it is only read to count the kinds of the
// delivered item's tag, so it can be made once per level.
#include <functional>
#include <string>
#include <vector>

namespace Fen {

class PlayerInfo;
class Profiles;

// One item kind as the Cleandex needs to know it.
struct CleanDexKind {
    std::string mName;     // the data block's name: the key in CleanDexItems
    std::string mTag;
    bool mGarbage = true;  // of type garbage: only those count
    bool mUnique = false;  // is_type_unique: counted in announcements, never listed
};

// One delivered garbage item.
struct CleanDexDelivery {
    std::string mKind;         // the data block's name
    std::string mTag;          // the data block's tag
    std::string mLevel;        // the level being played ("Level03")
    std::string mSpecialFact;  // the item's special-fact key in SpecialFacts; "" for none
};

// Where the texts come from: a lookup of (key, section) with Lang's signature, answering
// "???" (or "") for a missing text. The game passes std::ref(Lang::Instance()).
using CleanDexTexts = std::function<std::wstring(const std::string& key, const std::string& section)>;

class CleanDex {
public:
    static constexpr const char* kSection = "CleanDexItems";
    static constexpr const char* kCountSuffix = "_count";
    // The discovery text when Interface/type_added is missing.
    static constexpr const wchar_t* kTypeAddedFallback = L"%s unlocked in Cleandex.";

    // On the process-wide profiles and player record.
    CleanDex();
    CleanDex(Profiles& profiles, PlayerInfo& player);

    // Asked of the current profile itself (never of the defaults file).
    bool IsDiscovered(const std::string& kind);
    // The level of the kind's first delivery; "" when not discovered.
    std::string DiscoveredIn(const std::string& kind);
    // Items of the kind delivered so far.
    int DeliveredCount(const std::string& kind);

    // Records one delivered item of `kind` in `level`: the first one writes the level and
    // sets the new-item marker; every one raises the count. True when the kind was
    // discovered just now.
    bool Record(const std::string& kind, const std::string& level);

    // Records the delivery and returns the banner text ("" for none): the item's special
    // fact when it carries one, else the discovery of a new kind, else nothing.
    std::wstring Deliver(const CleanDexDelivery& item, const std::vector<CleanDexKind>& kinds,
                         const CleanDexTexts& texts);

    // The banner text of a delivery already recorded; `discovered`: the kind is new.
    std::wstring Announcement(const CleanDexDelivery& item, bool discovered,
                              const std::vector<CleanDexKind>& kinds, const CleanDexTexts& texts);

    // The Cleandex was looked at: the buttons stop glowing. The marker is written to the
    // profile at once; the caller saves the profile file.
    void ClearNewItemMarker();

private:
    Profiles& mProfiles;
    PlayerInfo& mPlayer;
};

// A text of the lookup, or "" when it is missing (empty or the "???" placeholder).
std::wstring CleanDexText(const CleanDexTexts& texts, const std::string& key, const std::string& section);

// The first "%s" of `pattern` replaced by `value` (texts are data: no other directive is
// interpreted).
std::wstring FormatWithText(const std::wstring& pattern, const std::wstring& value);

} // namespace Fen
