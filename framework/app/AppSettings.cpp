// AppBase: the user's settings, read once at start-up and written at shutdown, kept in
// the settings store under the application's registry key.
#include <cmath>
#include <cstdlib>

#include "framework/app/AppBase.h"
#include "framework/files/SaveFailure.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/SettingsStore.h"
#include "platform/Window.h"

namespace Fen {

namespace {
// Levels are stored as whole percent; rounding keeps 0.29 as 29, not 28.
int Percent(double level) { return int(std::lround(level * 100.0)); }
} // namespace

// A "RegistryKey" entry in the string table overrides mRegistryKey; its wide characters are
// narrowed one by one to char.
std::string AppBase::RegistryKey() const {
    auto it = mStringTable.find("RegistryKey");
    if (it == mStringTable.end()) return mRegistryKey;
    return std::string(it->second.begin(), it->second.end());
}

// When FEN_USER_DIR is set and not empty, the file goes straight into it with no key subfolder.
// Otherwise backslashes in the key become slashes, so key "A\B" maps to <config>/A/B/settings.reg,
// with "." used when no config folder is known.
std::string AppBase::SettingsFilePath(const std::string& key) const {
    if (const char* dir = std::getenv("FEN_USER_DIR"); dir && *dir)
        return std::string(dir) + "/settings.reg";
    std::string folder = SettingsStore::UserConfigFolder();
    if (folder.empty()) folder = ".";
    std::string sub = key;
    for (char& c : sub)
        if (c == '\\') c = '/';
    return folder + "/" + sub + "/settings.reg";
}

void AppBase::LoadSettings() {
    std::string key = RegistryKey();
    if (key.empty()) return;  // an empty key turns the settings off
    mSettings = std::make_unique<SettingsStore>();
    mSettings->Open(SettingsFilePath(key), "SOFTWARE\\" + key);

    int v;
    bool b;
    // Each value is applied only when the read reports it present, so missing entries keep the
    // current values. Volumes come back from whole percent: 29 gives 0.29.
    if (mSettings->ReadInt("MusicVolume", v)) mMusicLevel = v / 100.0;
    if (mSettings->ReadInt("SfxVolume", v)) mSoundLevel = v / 100.0;
    // 0 means windowed and any other value fullscreen, matching the 0 or 1 that SaveSettings
    // writes.
    if (mSettings->ReadInt("ScreenMode", v)) mWindowedMode = v == 0;
    // A negative stored count is clamped to 0.
    if (mSettings->ReadInt("Muted", v)) mMuteCount = v > 0 ? v : 0;
    if (mSettings->ReadInt("PreferredX", v)) mPreferredX = v;
    if (mSettings->ReadInt("PreferredY", v)) mPreferredY = v;
    if (mSettings->ReadInt("CustomCursors", v)) SetCustomCursors(v != 0);
    if (mSettings->ReadBool("WaitForVSync", b)) mWaitForRefresh = b;
    // This is true only when InProgress reads as 0; an absent entry leaves the field unchanged.
    if (mSettings->ReadInt("InProgress", v)) mPreviousRunEndedNormally = v == 0;
    if (mSettings->ReadBool("KeepAspect", b)) mKeepAspect = b;
    if (mSettings->ReadBool("IntegerScaling", b)) mIntegerScale = b;
    if (mSettings->ReadBool("MuteInBackground", b)) mMuteWhenInactive = b;
    // Every later write checks mSettingsRead, so a run with an empty key writes no settings.
    mSettingsRead = true;

    if (!mIsScreenSaver) {
        // Stays 1 until a normal shutdown: a crash leaves the mark for the next run.
        mSettings->WriteInt("InProgress", 1);
        FlushSettings();
    }
}

void AppBase::SaveSettings() {
    if (!mSettings || !mSettingsRead) return;
    // The window position is read only when windowed, not fullscreen and not minimised; otherwise
    // the position last read or stored is written back.
    if (mWindow && mWindowedMode && !mWindow->IsFullscreen() && !mWindow->IsMinimised()) {
        mWindow->GetPosition(mPreferredX, mPreferredY);
    }
    mSettings->WriteInt("MusicVolume", Percent(mMusicLevel));
    mSettings->WriteInt("SfxVolume", Percent(mSoundLevel));
    mSettings->WriteInt("ScreenMode", mWindowedMode ? 0 : 1);
    // Automatic mutes are subtracted before saving: 2 mutes of which 1 is automatic saves 1, and 1
    // automatic mute alone saves 0.
    mSettings->WriteInt("Muted", mMuteCount - mAutoMuteCount > 0 ? 1 : 0);
    mSettings->WriteInt("PreferredX", mPreferredX);
    mSettings->WriteInt("PreferredY", mPreferredY);
    mSettings->WriteInt("CustomCursors", mCustomCursorsEnabled ? 1 : 0);
    mSettings->WriteBool("WaitForVSync", mWaitForRefresh);
    // Writing 0 clears the mark LoadSettings set, which tells the next run this one ended
    // normally.
    if (!mIsScreenSaver) mSettings->WriteInt("InProgress", 0);
    WriteWindowOptions();
    SaveMoreSettings(*mSettings);
    FlushSettings();
}

void AppBase::WriteWindowOptions() {
    mSettings->WriteBool("KeepAspect", mKeepAspect);
    mSettings->WriteBool("IntegerScaling", mIntegerScale);
    mSettings->WriteBool("MuteInBackground", mMuteWhenInactive);
}

// The change goes to the window and mouse mapping at once, forces a full redraw, and is stored
// straight away rather than at shutdown.
void AppBase::SetScaling(bool keepAspect, bool integerScale) {
    mKeepAspect = keepAspect;
    mIntegerScale = integerScale;
    if (mWindow) {
        mWindow->SetScaling(keepAspect, integerScale);
        UpdateMouseMapping();
    }
    if (mWidgetManager) mWidgetManager->InvalidateAll();
    mForceDraw = true;
    if (mSettings && mSettingsRead) {
        WriteWindowOptions();
        FlushSettings();
    }
}

void AppBase::SetMuteWhenInactive(bool on) {
    if (on == mMuteWhenInactive) return;
    mMuteWhenInactive = on;
    // Turned on or off while the window is in the background: the automatic mute follows.
    if (!mHasFocus) {
        if (on) MuteOn(true);
        else MuteOff(true);
    }
    if (mSettings && mSettingsRead) {
        WriteWindowOptions();
        FlushSettings();
    }
}

void AppBase::StoreSetting(const std::string& name, const std::string& value) {
    if (!mSettings || !mSettingsRead) return;
    mSettings->WriteString(name, value);
    FlushSettings();
}

// Nothing is reported when Flush succeeds, or when it fails with no write error recorded.
// Otherwise ReportSaveFailure is given a callback that shows a platform message box between
// EnterPlatformDialog and LeavePlatformDialog.
void AppBase::FlushSettings() {
    if (mSettings->Flush() || !mSettings->WriteError()) return;
    ReportSaveFailure(mSettings->Path(), mSettings->WriteError(),
                      [this](const std::string& title, const std::string& text) {
                          if (mIsScreenSaver) return;  // no boxes in screen-saver mode
                          EnterPlatformDialog();
                          ShowPlatformMessageBox(title, text);
                          LeavePlatformDialog();
                      });
}

} // namespace Fen
