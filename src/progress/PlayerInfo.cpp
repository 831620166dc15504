/*
 * Keeps the player record in memory and copies it to and from the profile. Store returns the
 * injected Profiles, or the process-wide one when none was given, and it is looked up again at
 * every call. Save writes the same keys that Load reads back. AddDeliveredItem changes memory
 * only, so the profile sees the change at the next Save.
 */
#include "src/progress/PlayerInfo.h"

#include <climits>
#include <cstdint>

#include "src/progress/ProfAnyVal.h"
#include "src/progress/Profiles.h"

namespace Fen {

namespace {

// Money stays within the 32 bits the profile has always held.
int AddMoney(int a, int b) {
    // The sum is taken in 64 bits and then clamped. For example, INT_MAX - 10 plus 100 gives
    // INT_MAX instead of a negative value.
    int64_t sum = int64_t(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : int(sum);
}

} // namespace

PlayerInfo::PlayerInfo(Profiles* profiles) : mProfiles(profiles) {}

Profiles& PlayerInfo::Store() { return mProfiles ? *mProfiles : Profiles::Instance(); }

void PlayerInfo::Save() {
    Profiles& profiles = Store();
    profiles.MakeProfileValue("Levels", "TimePlayed").SetFloat(mTimePlayed);
    profiles.MakeProfileValue("Levels", "CleanBucks").SetInt(mMoney);
    // Each tag is written as "count,money", for example "3,150".
    for (const auto& [tag, tagMoney] : mTagMoney)
        profiles.SetProfileValue("TagsMoney", tag,
                                 std::to_string(tagMoney.mCount) + "," + std::to_string(tagMoney.mMoney));
    mAchievements.Save(profiles);
    profiles.MakeProfileValue("Main", "IsNewItemDiscovered").SetBool(mNewItemDiscovered);
}

void PlayerInfo::Load() {
    Profiles& profiles = Store();
    // HasProfileValue asks only the profile, so a value from the defaults file never becomes the
    // player's time.
    mTimePlayed = profiles.HasProfileValue("Levels", "TimePlayed")
                      ? profiles.MakeProfileValue("Levels", "TimePlayed").GetFloat()
                      : 0.0f;
    mMoney = profiles.HasProfileValue("Levels", "CleanBucks")
                 ? profiles.MakeProfileValue("Levels", "CleanBucks").GetInt()
                 : 0;
    // Cleared first so that tags from a previously loaded profile do not linger.
    mTagMoney.clear();
    for (const std::string& tag : profiles.GetProfileKeys("TagsMoney")) {
        ProfListReader list = profiles.GetProfileList("TagsMoney", tag);
        // Missing or non-numeric fields read as 0.
        TagMoney& entry = mTagMoney[tag];
        entry.mCount = list.NextInt();
        entry.mMoney = list.NextInt();
    }
    mAchievements.Load(profiles);
    // The marker counts only when the profile itself holds "1".
    mNewItemDiscovered = profiles.HasProfileValue("Main", "IsNewItemDiscovered") &&
                         profiles.MakeProfileValue("Main", "IsNewItemDiscovered").GetBool();
}

void PlayerInfo::Reset() {
    mTimePlayed = 0;
    mMoney = 0;
    mTagMoney.clear();
    mNewItemDiscovered = false;
    mAchievements.Reset();
}

void PlayerInfo::AddDeliveredItem(const std::string& tag, int money, bool garbage) {
    mMoney = AddMoney(mMoney, money);
    // Items that are not garbage, and items without a tag, still add money but create no tag
    // entry.
    if (!garbage || tag.empty()) return;
    TagMoney& entry = mTagMoney[tag];
    entry.mCount += 1;
    entry.mMoney = AddMoney(entry.mMoney, money);
}

} // namespace Fen
