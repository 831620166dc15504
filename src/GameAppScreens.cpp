// GameApp: the screen flow. One board is current; switching deletes the old board once
// the running event has returned, and a board that needs loading is loaded on the
// loading thread behind the loading screen.
#include <algorithm>

#include "framework/widgets/WidgetManager.h"
#include "src/BaseBoard.h"
#include "src/GameApp.h"
#include "src/GameClock.h"
#include "src/menu/LoadingScreen.h"
#include "src/menu/TitleScreen.h"
#include "src/menu/WelcomeBoard.h"

namespace Fen {

void GameApp::ShowBoard(BaseBoard* board) {
    board->SetBounds(0, 0, mScreenWidth, mScreenHeight);
    board->PrepareBoard();
    SetPlaylist(board->MusicName());

    if (mLoadingScreen) {
        // A switch while loading: the loading screen goes with the board it was for.
        mWidgetManager->RemoveChild(mLoadingScreen);
        DeleteWidgetLater(mLoadingScreen);
        mLoadingScreen = nullptr;
        ResetLoadingFlags();
    }
    if (mBoard) {
        mBoard->Leave();
        mWidgetManager->RemoveChild(mBoard);
        DeleteWidgetLater(mBoard);
    }
    mBoard = board;

    if (board->mNeedsLoading) {
        ResetLoadingFlags();
        mLoadStepsDone = 0;
        mLoadingScreen = new LoadingScreen(mLoadingLayout.get());
        mLoadingScreen->SetBounds(0, 0, mScreenWidth, mScreenHeight);
        mWidgetManager->AddChild(mLoadingScreen);
        mLoadSteps = std::max(1, board->CountLoadSteps());
        StartLoadingThread();
    } else {
        board->LoadResources();
        EnterBoard(board);
    }
}

void GameApp::EnterBoard(BaseBoard* board) {
    board->mEntered = true;
    GameClock::Restart();
    board->ResLoaded();
    if (board != mBoard) return;  // ResLoaded moved on to another board already
    mWidgetManager->AddChild(board);
    mWidgetManager->FocusOn(board);
}

void GameApp::LoadingThreadBody() {
    if (mBoard) mBoard->LoadResources();
}

void GameApp::OnLoadingThreadDone() {
    if (mLoadingScreen) mLoadingScreen->LoadingCompleted();
}

double GameApp::LoadProgress() const {
    int steps = std::max(1, mLoadSteps.load());
    return std::clamp(double(mLoadStepsDone.load()) / steps, 0.0, 1.0);
}

void GameApp::LoadingScreenFinished(LoadingScreen* screen) {
    if (screen != mLoadingScreen) return;
    mWidgetManager->RemoveChild(screen);
    DeleteWidgetLater(screen);
    mLoadingScreen = nullptr;
    if (mBoard) EnterBoard(mBoard);
}

void GameApp::ShowTitle() { ShowBoard(new TitleScreen()); }

void GameApp::ShowIntroOrMenu() {
    // Until the menus exist the first board of the game stands in for them.
    ShowBoard(new WelcomeBoard());
}

void GameApp::ShowMainMenu() { ShowBoard(new WelcomeBoard()); }

} // namespace Fen
