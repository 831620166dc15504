/*
 * The mission mail is built from layers of the map's layout: the background, the level's mail
 * picture, and the player's profile name written into two text boxes. It has play and back
 * buttons. While attached it is modal and holds focus, and its buttons act through
 * OnButtonReleased, using either a set callback or the board and the screen flow.
 */
#include "src/map/MailDialog.h"

#include <cstdio>

#include "framework/graphics/Graphics.h"
#include "src/ui/GameResources.h"
#include "framework/graphics/Font.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/KeyCodes.h"
#include "framework/app/AppBase.h"
#include "src/ui/ScreenFlow.h"
#include "src/map/MapBoard.h"
#include "src/progress/Profiles.h"
#include "src/ui/LayerLayout.h"

namespace Fen {

MailDialog::MailDialog(MapBoard* board, LayerLayout& layout, const std::string& emailItem,
                       int number, bool bonus)
    : mBoard(board), mLayout(layout), mLevelName(LevelName(number, bonus)) {
    mWantsFocus = true;
    mBack = mLayout.FindLayer("mail/back");
    mEmail = mLayout.FindLayer(emailItem);
    mHiRect = mLayout.LayerRect("mail/hi");
    mToRect = mLayout.LayerRect("mail/to");

    mPlay.reset(MakeGameButton(this, mLayout, ID_PLAY, "mail/play/play_in", "mail/play/play_ac"));
    mBackButton.reset(
        MakeGameButton(this, mLayout, ID_BACK, "mail/back/back_in", "mail/back/back_ac"));
    AddChild(mPlay.get());
    AddChild(mBackButton.get());

    // Centred on the screen by its background.
    const int screenW = gAppBase ? gAppBase->mScreenWidth : 1024;
    const int screenH = gAppBase ? gAppBase->mScreenHeight : 768;
    Rect back = mBack ? mBack->GetRect() : Rect();
    // With a 1024 x 768 screen and a background at (100, 50) sized 600 x 400, the corner lands at
    // (112, 134) and the bounds are 700 x 450. Without an app, 1024 x 768 is assumed.
    SetBounds((screenW - back.mWidth) / 2 - back.mX, (screenH - back.mHeight) / 2 - back.mY,
              back.mX + back.mWidth, back.mY + back.mHeight);
}

MailDialog::~MailDialog() {
    // The buttons leave the widget tree here, before the unique_ptr members delete them after this
    // body runs.
    RemoveChild(mBackButton.get());
    RemoveChild(mPlay.get());
}

std::string MailDialog::LevelName(int number, bool bonus) {
    char name[32];
    // 3 gives "Level03", and 12 as a bonus level gives "Level12b"; three-digit numbers print in
    // full.
    std::snprintf(name, sizeof name, "Level%02d%s", number, bonus ? "b" : "");
    return name;
}

TGameButton* MailDialog::GetButton(int id) const {
    if (id == ID_PLAY) return mPlay.get();
    if (id == ID_BACK) return mBackButton.get();
    return nullptr;
}

void MailDialog::AttachToManager(WidgetManager* manager) {
    Widget::AttachToManager(manager);
    // A null manager goes only to the base; the dialog takes modality and focus only when it is
    // attached.
    if (!manager) return;
    manager->PushModal(this);
    manager->FocusOn(this);
}

bool MailDialog::HitsPixel(int x, int y) {
    // Only the mail itself: the dialog's corner lies far outside it.
    return mBack && mBack->GetRect().Contains(x, y);
}

void MailDialog::DrawSelf(Graphics& g) {
    if (mBack && mBack->GetImage()) g.Blit(mBack->GetImage(), mBack->mX, mBack->mY);
    if (mEmail && mEmail->GetImage()) g.Blit(mEmail->GetImage(), mEmail->mX, mEmail->mY);
    // Without the font the pictures are still drawn, but the name is not.
    if (!FONT_CORBEL) return;
    const std::wstring name = Profiles::Instance().GetCurrentProfileName();
    g.UseFont(FONT_CORBEL);
    g.UseColour(Colour(24, 52, 84));
    for (const Rect& r : {mHiRect, mToRect}) {
        // The font's ascent is centred vertically in the box, and the name starts at the box's
        // left edge.
        int baseline = r.mY + (r.mHeight + FONT_CORBEL->GetAscent()) / 2;
        g.Text(name, r.mX, baseline);
    }
}

void MailDialog::OnKeyPress(int key) {
    // Escape puts the mail away like its back button.
    if (key == KEYCODE_ESCAPE) OnButtonReleased(ID_BACK, 1);
    else Widget::OnKeyPress(key);
}

void MailDialog::OnButtonReleased(int id, int) {
    if (id == ID_PLAY) {
        // A set mPlayAction takes precedence over the shop; with neither, play does nothing.
        if (mPlayAction) mPlayAction(mLevelName);
        else if (theScreens) theScreens->ShowShop(mLevelName);
    } else if (id == ID_BACK) {
        // Without a board the dialog is only removed from its parent here, not deleted.
        if (mBoard) mBoard->CloseMail(this);
        else if (mParent) mParent->RemoveChild(this);
    }
}

void MailDialog::OnGameButtonHover(int id, bool entering) {
    if (mBoard) mBoard->OnGameButtonHover(id, entering);
}

} // namespace Fen
