#pragma once
// What boards and dialogs ask of the application: switching the current board, the
// overlays over it (options, about, menus and questions over a board, each over the one
// below) and the loading screen's progress. The application implements it and sets
// `theScreens`; the rooms below the application reach it only through here.
#include <functional>
#include <string>

#include "src/progress/Equipment.h"

namespace Fen {

class BaseBoard;
class LoadingScreen;

class ScreenFlow {
public:
    virtual ~ScreenFlow() = default;

    // Makes `board` the current board (owned from now on); the old one and every overlay
    // over it are deleted after the running event has returned.
    virtual void ShowBoard(BaseBoard* board) = 0;
    virtual void ShowTitle() = 0;
    // The introduction when no player is chosen yet, else the main menu.
    virtual void ShowIntroOrMenu() = 0;
    virtual void ShowMainMenu() = 0;
    virtual void ShowMap() = 0;
    virtual void ShowProfiles() = 0;
    virtual void ShowExit() = 0;
    // The play screen of the level, with what the player brought from the shop.
    virtual void ShowLevel(const std::string& level, const Equipment& equipment) = 0;
    virtual void ShowShop(const std::string& level) = 0;
    // `backAction` runs when the player leaves the Cleandex.
    virtual void ShowCleandex(std::function<void()> backAction) = 0;
    virtual void ShowAchievements() = 0;
    virtual void ShowMovie(const std::string& name) = 0;

    // Opens `overlay` (owned from now on) over the board and every open overlay; it is
    // modal until closed.
    virtual void OpenOverlay(BaseBoard* overlay) = 0;
    // Closes `overlay` and every overlay opened over it; they are deleted after the running
    // event has returned. Nothing happens when it is not open.
    virtual void CloseOverlay(BaseBoard* overlay) = 0;
    // The options over whatever is shown (at most one), and the about or credits pages
    // over them.
    virtual void ShowOptions() = 0;
    virtual void CloseOptions() = 0;
    // The options changed the language of the texts: the options are made anew (and the
    // board below them where that can be done at once), so that their pictures speak it.
    virtual void LanguageChanged() {
        CloseOptions();
        ShowOptions();
    }
    virtual void ShowAbout(bool credits, std::function<void()> backAction) = 0;
    virtual void CloseAbout() = 0;

    // Boards report loading progress with this (any thread).
    virtual void AddLoadStep() = 0;
    // The share of the load steps done, 0 to 1.
    virtual double LoadProgress() const = 0;
    // The loading screen's time is up: show the loaded board.
    virtual void LoadingScreenFinished(LoadingScreen* screen) = 0;
};

// The application's screen flow; none before the application exists and after it is gone.
extern ScreenFlow* theScreens;

} // namespace Fen
