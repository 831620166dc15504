#pragma once
// The campaign record: the 24 levels "Level01" to "Level24" with their LevelInfo, moved
// to and from the profile's Levels section, and the rules that say which levels of the
// map may be played. A bonus level ("Level06b") gets a record of its own once it is won
// or a special item is found in it; it never counts among the campaign's won levels.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "src/progress/LevelInfo.h"

namespace Fen {

class IniTable;
class Profiles;

class Scenario {
public:
    static constexpr int kLevelCount = 24;

    // Null: the process-wide profiles, looked up at each use.
    explicit Scenario(Profiles* profiles = nullptr);

    // A fresh record for the name, replacing one of the same name.
    LevelInfo& CreateLevelInfo(const std::string& name);
    // All 24 levels from Levels/<name> of the current profile (or of the defaults), and
    // the bonus levels the profile holds.
    void Load();
    void Clear();

    LevelInfo* Find(const std::string& name);
    const std::vector<std::unique_ptr<LevelInfo>>& Levels() const { return mLevels; }

    // Writes Levels/<name> of the current profile.
    void SaveLevelInfo(const LevelInfo& info);
    // Writes every level in order (the profile file itself is not written).
    void SaveAll();

    // Won levels of the 24 (bonus levels are not counted).
    int CompletedCount() const;
    bool AllCompleted() const;

    // A level was won by play: best money kept at the highest, completed, the secondary
    // goal remembered once met; the entry is written. Null when the level is unknown.
    LevelInfo* RecordLevelWin(const std::string& name, int runMoney, bool secondaryMet);
    // A level marked won without play: completed and just completed, the entry and the
    // profile file written. True when it was the last level (the main menu follows,
    // otherwise the map).
    bool CompleteLevel(const std::string& name);
    // Before a level starts: true when the level kept from the last run was just
    // completed (its marker is cleared here; the kept level must then be discarded).
    bool ClearJustCompleted(const std::string& keptLevelName);
    // Each name is stored once. False when the level is unknown or the name empty or
    // holding a comma.
    bool AddSpecialItem(const std::string& levelName, const std::string& itemName);

    // "Level%02d".
    static std::string LevelName(int number);
    // "Level%02db" of a number from 1 to 24.
    static bool IsBonusLevelName(const std::string& name);
    // The two characters after "Level" as a number; 0 for any other name.
    static int LevelNumber(const std::string& name);
    static bool IsLastLevel(const std::string& name) { return name == LevelName(kLevelCount); }

    // The map's rules: the next level to play is completed + 1; a level is open up to
    // it, a bonus level numbered n once n levels are won, every level when the game's
    // AllLevelsEnabled says so.
    static int NextLevel(int completedCount) { return completedCount + 1; }
    static bool IsLevelOpen(int number, bool bonus, int completedCount, bool allLevelsEnabled);
    // Game/AllLevelsEnabled of "data\\game.ini" (or of the given table) is "1".
    static bool AllLevelsEnabled(IniTable& gameIni);
    static bool AllLevelsEnabled();

private:
    Profiles& Store();
    // The record of a campaign level, or of a bonus level (made when missing).
    LevelInfo* FindOrMakeRecord(const std::string& name);

    Profiles* mProfiles;
    std::vector<std::unique_ptr<LevelInfo>> mLevels;  // level order
    std::map<std::string, LevelInfo*> mByName;
};

} // namespace Fen
