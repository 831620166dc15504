#include "src/progress/CleanDex.h"

#include <climits>

#include "src/progress/PlayerInfo.h"
#include "src/progress/Profiles.h"
#include "src/progress/Progress.h"

namespace Fen {

namespace {
// This is the same Main entry that PlayerInfo saves and loads, so the two writers keep one value.
constexpr const char* kMarkerSection = "Main";
constexpr const char* kMarkerKey = "IsNewItemDiscovered";
} // namespace

std::wstring CleanDexText(const CleanDexTexts& texts, const std::string& key, const std::string& section) {
    // Without a lookup function or a key, "" comes back and no lookup is made.
    if (!texts || key.empty()) return L"";
    std::wstring text = texts(key, section);
    return text == L"???" ? std::wstring() : text;
}

std::wstring FormatWithText(const std::wstring& pattern, const std::wstring& value) {
    std::wstring out = pattern;
    // Only the first "%s" is replaced; a pattern without one comes back unchanged and the value is
    // dropped. For example, "%s unlocked in Cleandex." with "Bottles" gives "Bottles unlocked in
    // Cleandex.".
    size_t at = out.find(L"%s");
    if (at != std::wstring::npos) out.replace(at, 2, value);
    return out;
}

// Delegates to the process-wide Profiles and to the player record held by Progress.
CleanDex::CleanDex() : CleanDex(Profiles::Instance(), Progress::Instance().Player()) {}

CleanDex::CleanDex(Profiles& profiles, PlayerInfo& player) : mProfiles(profiles), mPlayer(player) {}

bool CleanDex::IsDiscovered(const std::string& kind) {
    // An empty kind is never discovered, so it can never match an entry with an empty key.
    return !kind.empty() && mProfiles.HasProfileValue(kSection, kind);
}

std::string CleanDex::DiscoveredIn(const std::string& kind) {
    return IsDiscovered(kind) ? mProfiles.GetProfileValue(kSection, kind) : std::string();
}

int CleanDex::DeliveredCount(const std::string& kind) {
    // The count sits under its own key, for example "Can_count" for the kind "Can"; a missing
    // entry reads as 0.
    const std::string key = kind + kCountSuffix;
    if (kind.empty() || !mProfiles.HasProfileValue(kSection, key)) return 0;
    return mProfiles.MakeProfileValue(kSection, key).GetInt();
}

bool CleanDex::Record(const std::string& kind, const std::string& level) {
    if (kind.empty()) return false;
    // This is true when the kind had no entry before this call, which means the call is its first
    // delivery.
    const bool discovered = !IsDiscovered(kind);
    if (discovered) {
        mProfiles.SetProfileValue(kSection, kind, level);
        mPlayer.mNewItemDiscovered = true;
        // Written with the entry, so that the profile never holds a discovery the buttons
        // do not tell of, whenever the player record is saved next.
        mProfiles.MakeProfileValue(kMarkerSection, kMarkerKey).SetBool(true);
    }
    const int count = DeliveredCount(kind);
    // The count stops at INT_MAX instead of wrapping to a negative number.
    mProfiles.MakeProfileValue(kSection, kind + kCountSuffix).SetInt(count < INT_MAX ? count + 1 : count);
    return discovered;
}

std::wstring CleanDex::Deliver(const CleanDexDelivery& item, const std::vector<CleanDexKind>& kinds,
                               const CleanDexTexts& texts) {
    // Recording comes first so that Announcement already counts this kind as discovered.
    const bool discovered = Record(item.mKind, item.mLevel);
    return Announcement(item, discovered, kinds, texts);
}

std::wstring CleanDex::Announcement(const CleanDexDelivery& item, bool discovered,
                                    const std::vector<CleanDexKind>& kinds, const CleanDexTexts& texts) {
    // A special fact takes priority over a discovery. The prefix and the fact are joined with one
    // space, and only when a prefix exists.
    if (!item.mSpecialFact.empty()) {
        const std::wstring prefix = CleanDexText(texts, "prefix", "SpecialFacts");
        const std::wstring fact = texts ? texts(item.mSpecialFact, "SpecialFacts") : std::wstring();
        return prefix.empty() ? fact : prefix + L" " + fact;
    }
    // A repeat delivery without a fact produces no banner.
    if (!discovered) return L"";

    std::wstring pattern = CleanDexText(texts, "type_added", "Interface");
    if (pattern.empty()) pattern = kTypeAddedFallback;
    // The tag's display name comes from the Tags section and fills the "%s" of the pattern.
    std::wstring text = FormatWithText(pattern, texts ? texts(item.mTag, "Tags") : std::wstring());

    // Every garbage kind of the tag counts here, the unique ones too.
    int total = 0, found = 0;
    for (const CleanDexKind& kind : kinds) {
        if (!kind.mGarbage || kind.mTag != item.mTag) continue;
        ++total;
        if (IsDiscovered(kind.mName)) ++found;
    }
    // For example, if the tag has 4 garbage kinds and 2 of them are found, " 2 of 4." is appended.
    // A tag with a single kind gets no count.
    if (total > 1) text += L" " + std::to_wstring(found) + L" of " + std::to_wstring(total) + L".";
    return text;
}

void CleanDex::ClearNewItemMarker() {
    // The memory flag and the profile entry are cleared together so that they stay in step.
    mPlayer.mNewItemDiscovered = false;
    mProfiles.MakeProfileValue(kMarkerSection, kMarkerKey).SetBool(false);
}

} // namespace Fen
