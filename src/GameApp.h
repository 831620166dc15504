#pragma once
// GameApp: the game's application object. Sets the game's values (product, title,
// screen size, pacing), finds the user's data folder and runs the game's start-up.
#include "framework/app/AppBase.h"

namespace Fen {

class Widget;

class GameApp : public AppBase {
public:
    GameApp();
    ~GameApp() override;

    void Initialise() override;
    void InitGame() override;
    void PreSettingsHook() override;
    void ApplySoundLevel(double level) override;
    void OnGotFocus() override;
    void OnLostFocus() override;
    void LoadSettings() override;
    void SaveMoreSettings(SettingsStore& store) override;

    // The level the game's own sound layer applies to every sound (the manager's master
    // volume stays at full, or silent while muted).
    double mAmbientLevel = 0.5;
    std::string mProfilesFolder;

private:
    Widget* mBoard = nullptr;  // the board on screen (owned)
};

// The one game application object.
extern GameApp* theApp;

} // namespace Fen
