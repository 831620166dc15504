#include "src/progress/Progress.h"

#include "src/progress/Profiles.h"

namespace Fen {

Progress& Progress::Instance() {
    static Progress* progress = new Progress();  // still there for code that runs at exit
    return *progress;
}

Progress::Progress(Profiles* profiles)
    : mProfiles(profiles), mScenario(profiles), mPlayer(profiles) {}

Profiles& Progress::Store() { return mProfiles ? *mProfiles : Profiles::Instance(); }

bool Progress::IsBoundToCurrent() const {
    Profiles& profiles = mProfiles ? *mProfiles : Profiles::Instance();
    return mBoundId != 0 && mBoundId == profiles.GetCurrentProfileId() &&
           profiles.IsCurrentProfileLoaded();
}

void Progress::Save() {
    // Records loaded from another profile (or from none) would overwrite this one's.
    if (!IsBoundToCurrent()) return;
    mScenario.SaveAll();
    mPlayer.Save();
    Store().SaveCurrentProfile();
}

void Progress::Reload() {
    Profiles& profiles = Store();
    profiles.LoadCurrentProfile();
    mScenario.Load();
    mPlayer.Load();
    mBoundId = profiles.IsCurrentProfileLoaded() ? profiles.GetCurrentProfileId() : 0;
}

void Progress::SelectProfile(const std::wstring& name) {
    Save();
    Store().SelectProfile(name);
    Reload();
}

bool Progress::CreateProfile(const std::wstring& name) {
    Profiles& profiles = Store();
    profiles.SaveCurrentProfile();
    if (!profiles.CreateProfile(name)) return false;
    SelectProfile(name);
    return true;
}

bool Progress::DeleteProfile(const std::wstring& name) {
    Profiles& profiles = Store();
    if (!profiles.HasProfile(name)) return false;
    const bool wasCurrent = name == profiles.GetCurrentProfileName();
    if (mBoundId != 0 && mBoundId == profiles.GetProfileId(name)) {
        mPlayer.Reset();
        mScenario.Clear();
        mBoundId = 0;
    }
    if (!profiles.DeleteProfile(name)) return false;
    // The player that follows becomes current: loaded at once, so that it can be renamed
    // or taken into the game straight away.
    if (wasCurrent && !profiles.GetCurrentProfileName().empty()) Reload();
    return true;
}

} // namespace Fen
