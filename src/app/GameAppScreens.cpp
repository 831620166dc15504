// GameApp: the screen flow. One board is current; switching deletes the old board once
// the running event has returned, and a board that needs loading is loaded on the
// loading thread behind the loading screen.
#include <algorithm>

#include "framework/widgets/WidgetManager.h"
#include "src/ui/BaseBoard.h"
#include "src/app/GameApp.h"
#include "src/app/GameClock.h"
#include "framework/app/InputScript.h"
#include "src/ui/Lang.h"
#include "src/ui/LayerLayout.h"
#include "src/menu/LoadingScreen.h"
#include "src/menu/TitleScreen.h"
#include "framework/files/ProcessLog.h"
#include "src/achievements/AchievementScreen.h"
#include "src/map/MapBoard.h"
#include "src/movie/Movie.h"
#include "src/progress/Profiles.h"
#include "src/menu/AboutScreen.h"
#include "src/menu/ExitScreen.h"
#include "src/menu/MainMenu.h"
#include "src/menu/Options.h"
#include "src/menu/ProfileScreen.h"
#include "src/shop/ShopScreen.h"
#include "src/cleandex/CleandexScreen.h"
#include "src/game/LevelHolder.h"
#include "src/play/GameBoard.h"
#include "src/progress/Progress.h"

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
    CloseAllOverlays();
    if (mBoard) {
        mBoard->Leave();
        mWidgetManager->RemoveChild(mBoard);
        DeleteWidgetLater(mBoard);
    }
    mBoard = board;

    if (board->mNeedsLoading) {
        ResetLoadingFlags();
        mLoadStepsDone = 0;
        if (mLoadingLanguage != Lang::Language()) {
            // The language changed since: the loading picture in the new one. The old layout
            // stays until the next change, as a loading screen on its way out may still hold it.
            mRetiredLoadingLayout = std::move(mLoadingLayout);
            mLoadingLanguage = Lang::Language();
            mLoadingLayout = std::make_unique<LayerLayout>("data/gui/loading/", true, mLoadingLanguage);
        }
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
    // With no current player the introduction comes first; it leads to the profile screen.
    if (Profiles::Instance().GetCurrentProfileName().empty()) ShowMovie("start");
    else ShowMainMenu();
}

void GameApp::ShowMainMenu() {
    // The welcome mail shows once per player, on the first visit of the menu.
    Profiles& profiles = Profiles::Instance();
    if (!profiles.LoadCurrentProfile()) {
        // No player, or one whose file was refused: a player must be chosen first.
        ShowProfiles();
        return;
    }
    bool mailPending = false;
    if (!profiles.HasProfileValue("Main", "MailShowed")) {
        profiles.SetProfileValue("Main", "MailShowed", "1");
        mailPending = true;
    }
    ShowBoard(new MainMenu(mailPending));
}

void GameApp::ShowMap() { ShowBoard(new MapBoard()); }
void GameApp::ShowProfiles() { ShowBoard(new ProfileScreen()); }
void GameApp::ShowExit() { ShowBoard(new ExitScreen()); }

void GameApp::ShowLevel(const std::string& level, const Equipment& equipment) {
    // A kept level that was just won through the scenario is not played on.
    Progress& progress = Progress::Instance();
    LevelHolder& holder = LevelHolder::Instance();
    if (holder.Kept() && progress.GetScenario().ClearJustCompleted(holder.KeptName())) {
        holder.Clear();
        progress.Save();
    }
    ShowBoard(new GameBoard(level, equipment));
}

void GameApp::ShowShop(const std::string& level) { ShowBoard(new ShopScreen(level)); }
void GameApp::ShowCleandex(std::function<void()> backAction) {
    ShowBoard(new CleandexScreen(std::move(backAction)));
}
void GameApp::ShowAchievements() { ShowBoard(new AchievementScreen()); }
void GameApp::ShowMovie(const std::string& name) { ShowBoard(new Movie(name)); }

void GameApp::OpenOverlay(BaseBoard* overlay) {
    overlay->SetBounds(0, 0, mScreenWidth, mScreenHeight);
    overlay->PrepareBoard();
    overlay->LoadResources();
    overlay->mEntered = true;
    mOverlays.push_back(overlay);
    overlay->ResLoaded();
    if (std::find(mOverlays.begin(), mOverlays.end(), overlay) == mOverlays.end()) return;  // closed at once
    mWidgetManager->AddChild(overlay);
    mWidgetManager->PushModal(overlay);
    mWidgetManager->FocusOn(overlay);
}

void GameApp::CloseOverlay(BaseBoard* overlay) {
    auto it = std::find(mOverlays.begin(), mOverlays.end(), overlay);
    if (it == mOverlays.end()) return;
    const size_t keep = size_t(it - mOverlays.begin());
    while (mOverlays.size() > keep) {
        BaseBoard* top = mOverlays.back();
        mOverlays.pop_back();
        top->Leave();
        if (top->mParent) {
            mWidgetManager->PopModal(top);
            mWidgetManager->RemoveChild(top);
        }
        DeleteWidgetLater(top);
    }
    FocusTop();
}

void GameApp::CloseAllOverlays() {
    if (!mOverlays.empty()) CloseOverlay(mOverlays.front());
}

void GameApp::FocusTop() {
    if (!mOverlays.empty()) mWidgetManager->FocusOn(mOverlays.back());
    else if (mBoard && mBoard->mParent) mWidgetManager->FocusOn(mBoard);
}

template <typename T>
T* GameApp::FindOverlay() const {
    for (auto it = mOverlays.rbegin(); it != mOverlays.rend(); ++it)
        if (T* found = dynamic_cast<T*>(*it)) return found;
    return nullptr;
}

BaseBoard* GameApp::GetOptions() const { return FindOverlay<Options>(); }

void GameApp::ShowOptions() {
    if (!GetOptions()) OpenOverlay(new Options());
}

void GameApp::CloseOptions() { CloseOverlay(GetOptions()); }

void GameApp::LanguageChanged() {
    // The main menu is made at once; the boards that load (the map) or hold a game (a
    // level, the shop) take the new pictures when they are shown next.
    if (dynamic_cast<MainMenu*>(mBoard) && mOverlays.size() == 1 && mOverlays.front() == GetOptions())
        ShowMainMenu();  // closes the options with every overlay
    else
        CloseOptions();
    ShowOptions();
}

void GameApp::ShowAbout(bool credits, std::function<void()> backAction) {
    CloseAbout();
    OpenOverlay(new AboutScreen(credits, std::move(backAction)));
}

void GameApp::CloseAbout() { CloseOverlay(FindOverlay<AboutScreen>()); }

void GameApp::ChangeScreenMode(bool windowed, bool is3D, bool force) {
    bool before = mWindowedMode;
    AppBase::ChangeScreenMode(windowed, is3D, force);
    if (before == mWindowedMode && !force) return;
    if (Profiles::Instance().IsCurrentProfileLoaded())
        Profiles::Instance().SetProfileValue("Options", "FullScreen", mWindowedMode ? "0" : "1");
    // The board, every overlay and every dialog open on them, from the bottom up.
    std::vector<ScreenModeListener*> listeners;
    std::vector<WidgetContainer*> todo{mWidgetManager.get()};
    for (size_t i = 0; i < todo.size(); ++i) {
        for (Widget* w : todo[i]->mChildren) {
            if (auto* l = dynamic_cast<ScreenModeListener*>(w)) listeners.push_back(l);
            todo.push_back(w);
        }
    }
    for (ScreenModeListener* l : listeners) l->OnScreenModeChanged(mWindowedMode);
}

} // namespace Fen

namespace Fen {

namespace {
// Depth first, topmost child first: the first layout owner whose layout has the layer.
bool FindLayerIn(const WidgetContainer& container, const std::string& name, int& x, int& y) {
    for (auto it = container.mChildren.rbegin(); it != container.mChildren.rend(); ++it) {
        Widget* w = *it;
        if (!w->mVisible) continue;
        if (FindLayerIn(*w, name, x, y)) return true;
        auto* owner = dynamic_cast<LayoutOwner*>(w);
        LayerLayout* layout = owner ? owner->GetLayout() : nullptr;
        LayoutLayer* layer = layout ? layout->FindLayer(name) : nullptr;
        if (!layer) continue;
        Rect r = layer->GetRect();
        Point origin = w->ScreenPos();
        x = origin.mX + r.mX + r.mWidth / 2;
        y = origin.mY + r.mY + r.mHeight / 2;
        return true;
    }
    return false;
}
} // namespace

bool GameApp::FindLayerCentre(const std::string& name, int& x, int& y) const {
    return FindLayerIn(*mWidgetManager, name, x, y);
}

bool GameApp::RunScriptEntry(const ScriptEntry& entry) {
    if (entry.verb != "click-layer") return AppBase::RunScriptEntry(entry);
    int x, y;
    if (entry.args.empty() || !FindLayerCentre(entry.args[0], x, y)) return false;
    ScriptEntry click = entry;
    click.verb = "click";
    click.args = {std::to_string(x), std::to_string(y)};
    return AppBase::RunScriptEntry(click);
}

} // namespace Fen
