#pragma once
// The player's own record in memory: money, play time, money per item tag, the
// achievement record and the marker for a newly discovered Cleandex item. It moves to
// and from the current profile (sections Levels, TagsMoney, Main, Achievements).
#include <map>
#include <string>

#include "src/progress/Achievements.h"

namespace Fen {

class Profiles;

class PlayerInfoBase {
public:
    virtual ~PlayerInfoBase() = default;
    virtual void Save() = 0;
    virtual void Load() = 0;
};

// Delivered items of one tag and the money they brought.
struct TagMoney {
    int mCount = 0;
    int mMoney = 0;
    bool operator==(const TagMoney&) const = default;
};

class PlayerInfo : public PlayerInfoBase {
public:
    // Null: the process-wide profiles, looked up at each use.
    explicit PlayerInfo(Profiles* profiles = nullptr);

    // Writes every field to the current profile (nothing happens without one).
    void Save() override;
    // Time, money and the marker count only when the profile itself has them (not the
    // defaults); the tag money is rebuilt from the profile's TagsMoney section.
    void Load() override;
    // The record of a new profile.
    void Reset();

    // Money for every delivered item; delivered garbage with a tag also counts per tag.
    void AddDeliveredItem(const std::string& tag, int money, bool garbage);

    Achievements& GetAchievements() { return mAchievements; }
    const Achievements& GetAchievements() const { return mAchievements; }

    float mTimePlayed = 0;
    int mMoney = 0;
    std::map<std::string, TagMoney> mTagMoney;
    bool mNewItemDiscovered = false;

private:
    Profiles& Store();

    Profiles* mProfiles;
    Achievements mAchievements;
};

} // namespace Fen
