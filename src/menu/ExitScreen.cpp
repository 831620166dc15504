/*
 * Builds the yes/no exit board from its layer layout and acts on the first answer only. ResLoaded
 * loads the layout itself if LoadResources has not run, then makes both buttons, kept in mButtons
 * and added as children. OnButtonReleased shuts the app down or leaves for the main menu or the
 * profiles.
 */
#include "src/menu/ExitScreen.h"

#include "framework/graphics/Graphics.h"
#include "platform/KeyCodes.h"
#include "framework/app/AppBase.h"
#include "src/ui/ScreenFlow.h"
#include "src/progress/Profiles.h"
#include "src/ui/LayerLayout.h"

namespace Fen {

ExitScreen::ExitScreen(const std::string& layoutFolder) : mFolder(layoutFolder) {}

ExitScreen::~ExitScreen() { mButtons.clear(); }

void ExitScreen::LoadResources() { mLayout = std::make_unique<LayerLayout>(mFolder, true); }

void ExitScreen::ResLoaded() {
    if (!mLayout) LoadResources();
    // Each button takes its pictures from the layout's "<name>_in" and "<name>_ac" layers.
    for (auto [id, name] : {std::pair{BUTTON_YES, "buttons/yes/yes"}, std::pair{BUTTON_NO, "buttons/no/no"}}) {
        TGameButton* b = MakeGameButton(this, *mLayout, id, std::string(name) + "_in", std::string(name) + "_ac");
        mButtons.emplace_back(b);
        AddChild(b);
    }
}

void ExitScreen::DrawSelf(Graphics& g) {
    if (mLayout) mLayout->DrawLayers(g);
}

void ExitScreen::OnKeyPress(int key) {
    if (key == KEYCODE_ESCAPE) {
        OnButtonReleased(BUTTON_YES);
        return;
    }
    BaseBoard::OnKeyPress(key);
}

void ExitScreen::OnButtonReleased(int id) {
    // mAnswered lets only the first answer count, so a second click or Escape does nothing. With
    // no screen flow, the answer stays open.
    if (!theScreens || mAnswered) return;
    if (id == BUTTON_YES) {
        mAnswered = true;
        gAppBase->ShutDownApp();
    } else if (id == BUTTON_NO) {
        mAnswered = true;
        if (Profiles::Instance().IsCurrentProfileLoaded()) theScreens->ShowMainMenu();
        else theScreens->ShowProfiles();
    }
}

} // namespace Fen
