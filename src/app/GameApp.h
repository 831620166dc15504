#pragma once
// GameApp: the game's application object. Sets the game's values (product, title,
// screen size, pacing), finds the user's data folder and runs the game's start-up.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/AppBase.h"
#include "src/ui/ScreenFlow.h"

namespace Fen {

class BaseBoard;
class Musics;
class LayerLayout;
class LoadingScreen;
class Widget;

class GameApp : public AppBase, public ScreenFlow {
public:
    GameApp();
    ~GameApp() override;

    void Initialise() override;
    void InitGame() override;
    void PreSettingsHook() override;
    void ApplySoundLevel(double level) override;
    void OnGotFocus() override;
    void OnLostFocus() override;
    std::wstring ScreenshotNotice(const std::string& path, bool written) const override;
    void LoadSettings() override;
    void SaveMoreSettings(SettingsStore& store) override;
    void LoadingThreadBody() override;
    void UpdateLogic() override;
    void OnLoadingThreadDone() override;

    // --- screen flow (GameAppScreens.cpp) ---
    void ShowBoard(BaseBoard* board) override;
    void ShowTitle() override;
    void ShowIntroOrMenu() override;
    void ShowMainMenu() override;
    void ShowMap() override;
    void ShowProfiles() override;
    void ShowExit() override;
    void ShowLevel(const std::string& level, const Equipment& equipment) override;
    void ShowShop(const std::string& level) override;
    void ShowCleandex(std::function<void()> backAction) override;
    void ShowAchievements() override;
    void ShowMovie(const std::string& name) override;
    void OpenOverlay(BaseBoard* overlay) override;
    void CloseOverlay(BaseBoard* overlay) override;
    void ShowOptions() override;
    void CloseOptions() override;
    void LanguageChanged() override;
    void ShowAbout(bool credits, std::function<void()> backAction) override;
    void CloseAbout() override;
    // The open options, or none.
    BaseBoard* GetOptions() const;
    // The overlays from the lowest to the topmost.
    const std::vector<BaseBoard*>& Overlays() const { return mOverlays; }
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
    void AddLoadStep() override { ++mLoadStepsDone; }
    double LoadProgress() const override;
    void LoadingScreenFinished(LoadingScreen* screen) override;

    std::string mProfilesFolder;

private:
    void EnterBoard(BaseBoard* board);

    // The topmost open overlay of that kind, or none.
    template <typename T>
    T* FindOverlay() const;
    // Closes every overlay (top first), as when the board is replaced.
    void CloseAllOverlays();
    // Gives the focus to the topmost overlay, or to the board when none is open.
    void FocusTop();

    BaseBoard* mBoard = nullptr;           // the current board (owned)
    std::vector<BaseBoard*> mOverlays;     // over the board, lowest first (owned)
    LoadingScreen* mLoadingScreen = nullptr;
    std::unique_ptr<LayerLayout> mLoadingLayout;  // shared by every loading screen
    std::unique_ptr<LayerLayout> mRetiredLoadingLayout;  // the one before a language change
    std::string mLoadingLanguage;                        // the language it was made in
    std::atomic<int> mLoadSteps{1};
    std::atomic<int> mLoadStepsDone{0};
    std::unique_ptr<Musics> mMusics;
    std::unique_ptr<Widget> mAutomation;  // the bot that plays, when one was asked for
};

// The one game application object.
extern GameApp* theApp;

} // namespace Fen
