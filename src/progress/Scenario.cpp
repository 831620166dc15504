/*
 * Holds one LevelInfo per level in mLevels, in load order, with mByName as an index of raw
 * pointers into them; CreateLevelInfo keeps both in step. Load fills the 24 campaign records and
 * any bonus records from the profile's Levels section. The win, completion and item methods find
 * or make a record, change it and, except for items, write its entry back through Profiles.
 */
#include "src/progress/Scenario.h"

#include <algorithm>
#include <cstdio>

#include "framework/files/GameIni.h"
#include "framework/files/IniTable.h"
#include "framework/files/ProcessLog.h"
#include "src/progress/Profiles.h"

namespace Fen {

Scenario::Scenario(Profiles* profiles) : mProfiles(profiles) {}

Profiles& Scenario::Store() { return mProfiles ? *mProfiles : Profiles::Instance(); }

LevelInfo& Scenario::CreateLevelInfo(const std::string& name) {
    auto info = std::make_unique<LevelInfo>(name);
    LevelInfo* raw = info.get();
    auto it = std::find_if(mLevels.begin(), mLevels.end(),
                           [&](const auto& level) { return level->Name() == name; });
    // A replaced record keeps its place in the level order; the index is then pointed at the new
    // object because the old one is destroyed here.
    if (it != mLevels.end())
        *it = std::move(info);
    else
        mLevels.push_back(std::move(info));
    mByName[name] = raw;
    return *raw;
}

void Scenario::Load() {
    Clear();
    Profiles& profiles = Store();
    for (int n = 1; n <= kLevelCount; ++n) {
        const std::string name = LevelName(n);
        // A level never played has no entry anywhere: that is no error worth a log line.
        ProfAnyVal value = profiles.MakeProfileValue("Levels", name);
        // Every campaign level gets a record even without an entry, loaded from an empty string.
        CreateLevelInfo(name).Load(value.Exists() ? value.AnyValGet() : std::string());
    }
    for (int n = 1; n <= kLevelCount; ++n) {
        const std::string name = LevelName(n) + "b";
        ProfAnyVal value = profiles.MakeProfileValue("Levels", name);
        // A bonus level gets a record only when an entry exists.
        if (value.Exists()) CreateLevelInfo(name).Load(value.AnyValGet());
    }
}

void Scenario::Clear() {
    mByName.clear();
    mLevels.clear();
}

LevelInfo* Scenario::Find(const std::string& name) {
    auto it = mByName.find(name);
    return it == mByName.end() ? nullptr : it->second;
}

void Scenario::SaveLevelInfo(const LevelInfo& info) {
    Store().SetProfileValue("Levels", info.Name(), info.Serialise());
}

void Scenario::SaveAll() {
    for (const auto& level : mLevels) SaveLevelInfo(*level);
}

LevelInfo* Scenario::FindOrMakeRecord(const std::string& name) {
    if (LevelInfo* info = Find(name)) return info;
    // Unknown names other than bonus levels give null; campaign records come from Load or
    // CreateLevelInfo.
    return IsBonusLevelName(name) ? &CreateLevelInfo(name) : nullptr;
}

int Scenario::CompletedCount() const {
    return int(std::count_if(mLevels.begin(), mLevels.end(), [](const auto& level) {
        return level->mCompleted && !IsBonusLevelName(level->Name());
    }));
}

bool Scenario::AllCompleted() const {
    for (int n = 1; n <= kLevelCount; ++n) {
        auto it = mByName.find(LevelName(n));
        if (it == mByName.end() || !it->second->mCompleted) return false;
    }
    return true;
}

LevelInfo* Scenario::RecordLevelWin(const std::string& name, int runMoney, bool secondaryMet) {
    LevelInfo* info = FindOrMakeRecord(name);
    if (!info) return nullptr;
    // The best money only rises and the secondary goal is never cleared, so a worse later win
    // changes neither.
    info->mBestMoney = std::max(info->mBestMoney, runMoney);
    info->mCompleted = true;
    if (secondaryMet) info->mSecondaryMet = true;
    SaveLevelInfo(*info);
    return info;
}

bool Scenario::CompleteLevel(const std::string& name) {
    if (LevelInfo* info = FindOrMakeRecord(name)) {
        info->mCompleted = true;
        SaveLevelInfo(*info);
        Store().SaveCurrentProfile();
        // The marker is set after the entry is written and the profile saved; ClearJustCompleted
        // reads and clears it.
        info->mJustCompleted = true;
    }
    // Answered from the name alone, even when no record was found.
    return IsLastLevel(name);
}

bool Scenario::ClearJustCompleted(const std::string& keptLevelName) {
    LevelInfo* info = Find(keptLevelName);
    if (!info || !info->mJustCompleted) return false;
    info->mJustCompleted = false;
    return true;
}

bool Scenario::AddSpecialItem(const std::string& levelName, const std::string& itemName) {
    LevelInfo* info = FindOrMakeRecord(levelName);
    if (!info || itemName.empty()) return false;
    if (itemName.find(',') != std::string::npos) {
        // The level entry separates its fields with commas: such a name would come back split.
        FEN_LOG_ERROR("Special item name with a comma ignored: \"%s\"", itemName.c_str());
        return false;
    }
    // Kept in memory only; it reaches the profile with the next SaveLevelInfo or SaveAll of this
    // level.
    info->mSpecialItems.insert(itemName);
    return true;
}

std::string Scenario::LevelName(int number) {
    char name[32];
    // At least two digits: 6 gives "Level06", 24 gives "Level24"; the buffer holds any int.
    std::snprintf(name, sizeof name, "Level%02d", number);
    return name;
}

bool Scenario::IsBonusLevelName(const std::string& name) {
    // "Level06b" has eight characters, ends in 'b' and numbers 6, so it is a bonus name;
    // "Level25b" is not, as 25 is above kLevelCount.
    if (name.size() != 8 || name[7] != 'b') return false;
    const int number = LevelNumber(name);
    return number >= 1 && number <= kLevelCount;
}

int Scenario::LevelNumber(const std::string& name) {
    if (name.size() < 7 || name.compare(0, 5, "Level") != 0) return 0;
    const char a = name[5], b = name[6];
    if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
    // Only the two characters after "Level" are read, so "Level12x" also gives 12.
    return (a - '0') * 10 + (b - '0');
}

bool Scenario::IsLevelOpen(int number, bool bonus, int completedCount, bool allLevelsEnabled) {
    if (allLevelsEnabled) return true;
    // With 3 levels won, levels 1 to 4 are open, and bonus levels 1 to 3.
    return bonus ? completedCount >= number : NextLevel(completedCount) >= number;
}

bool Scenario::AllLevelsEnabled(IniTable& gameIni) {
    // Only the exact string "1" turns it on; "true" or "2" leave levels locked.
    return gameIni.GetString("Game", "AllLevelsEnabled") == "1";
}

bool Scenario::AllLevelsEnabled() { return AllLevelsEnabled(GameIniTable()); }

} // namespace Fen
