#pragma once
// GameApp: the game's application object. Sets the game's values (product, title,
// screen size, pacing), finds the user's data folder and runs the game's start-up.
#include <atomic>
#include <functional>
#include <memory>

#include "framework/app/AppBase.h"

namespace Fen {

class BaseBoard;
class Musics;
class LayerLayout;
class LoadingScreen;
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
    void LoadingThreadBody() override;
    void UpdateLogic() override;
    void OnLoadingThreadDone() override;

    // --- screen flow (GameAppScreens.cpp) ---
    // Makes `board` the current board (owned from now on); the old one is deleted after
    // the running event has returned.
    void ShowBoard(BaseBoard* board);
    void ShowTitle();
    void ShowIntroOrMenu();
    void ShowMainMenu();
    void ShowMap();
    void ShowProfiles();
    void ShowExit();
    void ShowLevel(const std::string& level);
    void ShowShop(const std::string& level);
    void ShowCleandex(std::function<void()> backAction);
    void ShowAchievements();
    void ShowMovie(const std::string& name);
    // The options open over the current board (and the about screen over them).
    void ShowOptions();
    void CloseOptions();
    BaseBoard* GetOptions() const { return mOptions; }
    void ShowAbout(bool credits, std::function<void()> backAction);
    void CloseAbout();
    // Tells the open options and every dialog that the screen mode changed, and keeps it
    // as the player's option.
    void ChangeScreenMode(bool windowed, bool is3D, bool force) override;
    // Adds "click-layer NAME" to the input script verbs.
    bool RunScriptEntry(const ScriptEntry& entry) override;
    // The centre of the named layer of the topmost board or dialog that has it, in
    // screen coordinates; false when no layout on screen has that layer.
    bool FindLayerCentre(const std::string& name, int& x, int& y) const;
    // Switches the music to the playlist of that name.
    void SetPlaylist(const std::string& name);
    Musics* GetMusics() const { return mMusics.get(); }
    BaseBoard* CurrentBoard() const { return mBoard; }
    // Boards report loading progress with this (any thread).
    void AddLoadStep() { ++mLoadStepsDone; }
    double LoadProgress() const;
    // The loading screen's time is up: show the loaded board.
    void LoadingScreenFinished(LoadingScreen* screen);

    // The level the game's own sound layer applies to every sound (the manager's master
    // volume stays at full, or silent while muted).
    double mAmbientLevel = 0.5;
    std::string mProfilesFolder;

private:
    void EnterBoard(BaseBoard* board);

    // Adds an overlay board over everything, taking input from what lies below.
    void OpenOverlay(BaseBoard* overlay);
    void CloseOverlay(BaseBoard*& overlay);

    BaseBoard* mBoard = nullptr;  // the current board (owned)
    BaseBoard* mOptions = nullptr;  // open over the board (owned)
    BaseBoard* mAbout = nullptr;    // open over the options (owned)
    LoadingScreen* mLoadingScreen = nullptr;
    std::unique_ptr<LayerLayout> mLoadingLayout;  // shared by every loading screen
    std::atomic<int> mLoadSteps{1};
    std::atomic<int> mLoadStepsDone{0};
    std::unique_ptr<Musics> mMusics;
};

// The one game application object.
extern GameApp* theApp;

} // namespace Fen
