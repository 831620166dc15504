/*
 * Shows the pause menu over a running level. The constructor shifts the borrowed layout so its
 * panel is centred, then creates four buttons whose ids are their places in kButtons. Each button
 * release, and each Escape or P press, goes to the listener (if any) as GAME_MENU with that id.
 * The moves stay in the board's layout, so a second menu on it finds the panel centred already and
 * moves nothing.
 */
#include "src/play/GameMenu.h"

#include "framework/graphics/Graphics.h"
#include "platform/KeyCodes.h"
#include "src/play/GameDialogListener.h"
#include "src/ui/LayerLayout.h"

namespace Fen {

namespace {
const char* const kButtons[4] = {"buttons/resume_game/resume_game", "buttons/options/options",
                                 "buttons/restart/restart", "buttons/map_menu/map_menu"};
} // namespace

GameMenu::GameMenu(LayerLayout& layout, GameDialogListener* listener) : mLayout(layout), mListener(listener) {
    mHasAlpha = true;
    mWantsFocus = true;
    // The panel "_back" is centred on the screen; everything of the layout moves with it.
    if (LayoutLayer* back = mLayout.FindLayer("_back")) {
        Rect r = back->GetRect();
        // Offset that centres the panel on a 1024×768 screen: a 600×400 panel at (0,0) gives dx
        // 212 and dy 184.
        const int dx = (1024 - r.mWidth) / 2 - r.mX, dy = (768 - r.mHeight) / 2 - r.mY;
        for (const auto& layer : mLayout.Layers()) layer->mX += dx, layer->mY += dy;
    }
    for (int id = 0; id < 4; ++id) {
        const std::string name = kButtons[id];
        mButtons.emplace_back(MakeGameButton(this, mLayout, id, name + "_in", name + "_ac"));
        AddChild(mButtons.back().get());
    }
}

GameMenu::~GameMenu() {
    // Detached before mButtons deletes them, so no child pointer outlives its button.
    for (auto& b : mButtons) RemoveChild(b.get());
}

TGameButton* GameMenu::GetButton(int id) const {
    return id >= 0 && id < int(mButtons.size()) ? mButtons[size_t(id)].get() : nullptr;
}

void GameMenu::DrawSelf(Graphics& g) {
    // The level stays in sight, a little darker, around the panel.
    g.UseColour(Colour(6, 24, 34, 110));
    g.Fill(0, 0, mWidth, mHeight);
    mLayout.DrawLayers(g);
}

void GameMenu::OnKeyPress(int key) {
    if (key == KEYCODE_ESCAPE || key == 'P') {
        OnButtonReleased(ID_RESUME);
        return;
    }
    BaseBoard::OnKeyPress(key);
}

void GameMenu::OnButtonReleased(int id) {
    if (mListener) mListener->OnGameDialog(GameDialogListener::GAME_MENU, id);
}

} // namespace Fen
