#pragma once
// The selected profile's progress in memory (the campaign record and the player record)
// and its moves to and from the profile: save, reload and switching profiles. Data are
// only ever written back into the profile they were loaded from.
#include <string>

#include "src/progress/PlayerInfo.h"
#include "src/progress/Scenario.h"

namespace Fen {

class Profiles;

class Progress {
public:
    // The process-wide progress on the process-wide profiles.
    static Progress& Instance();

    // Null: the process-wide profiles, looked up at each use.
    explicit Progress(Profiles* profiles = nullptr);
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    Scenario& GetScenario() { return mScenario; }
    PlayerInfo& Player() { return mPlayer; }

    // Every level entry, the player record, then the profile file. Does nothing unless
    // the data in memory were loaded from the current, loaded profile.
    void Save();
    // Both records from the current profile (the defaults when none is loaded).
    void Reload();
    // Saves the outgoing profile's progress, selects the name, reloads.
    void SelectProfile(const std::wstring& name);
    // Saves the current profile, creates the new one and selects it: it starts with
    // nothing but what the defaults file supplies. False when the name is taken or empty.
    bool CreateProfile(const std::wstring& name);
    // Drops the progress in memory when it belongs to that profile, then deletes it.
    bool DeleteProfile(const std::wstring& name);

    // True when the records in memory belong to the current profile.
    bool IsBoundToCurrent() const;

private:
    Profiles& Store();

    Profiles* mProfiles;
    Scenario mScenario;
    PlayerInfo mPlayer;
    int mBoundId = 0;  // the profile the records were loaded from; 0 for none
};

} // namespace Fen
