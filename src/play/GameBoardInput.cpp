// GameBoard: the mouse and the keys. A click above the water moves the boat, a click in
// the water fires a crane (left button the first, right button the second), a click on a
// crane that is reeling in speeds it up; Escape or P open the menu, Enter restarts the
// level through the shop.
#include "framework/app/AppBase.h"
#include "framework/files/ProcessLog.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/KeyCodes.h"
#include "src/game/AvailObjects.h"
#include "src/game/GameLevel.h"
#include "src/game/objects/Boat.h"
#include "src/play/GameBoard.h"
#include "src/play/GameMenu.h"
#include "src/ui/ScreenFlow.h"

namespace Fen {

bool GameBoard::BoatCentre(float& x) const {
    Boat* boat = mLevel ? mLevel->GetBoat() : nullptr;
    if (!boat) return false;
    x = boat->CentreX();
    return true;
}

int GameBoard::WaterLine() const { return mLevel ? mLevel->WaterLine() : 126; }

void GameBoard::OnMouseMove(int x, int y) {
    BaseBoard::OnMouseMove(x, y);
    if (mLevel) mLevel->OnMouseMove(float(x), float(y));
}

void GameBoard::OnMouseLeave() {
    BaseBoard::OnMouseLeave();
    if (mLevel) mLevel->OnMouseLeave();
}

void GameBoard::OnMousePress(int x, int y, int button, int clickCount) {
    BaseBoard::OnMousePress(x, y, button, clickCount);
    if (mWon || mLost || mPaused || !mLevel) return;
    // The blinking finish button asks again whether to end the level.
    if (mWaveActive && mWaveRect.Contains(x, y)) {
        mWaveActive = false;
        CheckAllItems();
        return;
    }
    mLevel->MouseDown(x, y, button);
}

void GameBoard::KeyboardSteer() {
    WidgetManager* wm = mWidgetManager;
    if (!wm || !mLevel || !CanMoveBoat()) return;
    mLevel->SetDesignAid(wm->IsKeyDown(KEYCODE_SPACE));
    const bool left = wm->IsKeyDown(KEYCODE_LEFT), right = wm->IsKeyDown(KEYCODE_RIGHT);
    float centre;
    if (left == right || !BoatCentre(centre)) return;
    mLevel->MoveBoatTo(centre + (left ? -1.0f : 1.0f));
}

void GameBoard::OnKeyPress(int key) {
    if ((key == KEYCODE_ESCAPE || key == 'P') && !mWon && !mLost) {
        OpenMenu();
        return;
    }
    BaseBoard::OnKeyPress(key);
}

void GameBoard::OnChar(wchar_t ch) {
    if (ch == L'\r' && theScreens && !mWon && !mLost) {
        // A restart through the shop.
        theScreens->ShowShop(mLevelName);
        return;
    }
    if (ch == L'7' && mLevel) {
        if (WriteAvailObjects(*mLevel)) FEN_LOG_MESSAGE("The level's objects were written to \"AvailObjects.xml\"");
        return;
    }
    BaseBoard::OnChar(ch);
}

void GameBoard::OnButtonReleased(int id) {
    if (id == ID_MENU) OpenMenu();
}

void GameBoard::OpenMenu() {
    if (mMenu || mWon || mLost || !theScreens) return;
    mPaused = true;
    auto* menu = new GameMenu(*mGameMenuLayout, this);
    mMenu = menu;
    theScreens->OpenOverlay(menu);
}

} // namespace Fen
