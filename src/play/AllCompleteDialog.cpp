/*
 * Builds the yes/no dialog from its layer layout and centres it on a 1024 by 768 screen. It
 * reports the first yes or no answer, whether it comes from a button or a key, to the listener.
 */
#include "src/play/AllCompleteDialog.h"

#include "framework/graphics/Graphics.h"
#include "platform/KeyCodes.h"
#include "src/play/GameDialogListener.h"
#include "src/ui/LayerLayout.h"

namespace Fen {

AllCompleteDialog::AllCompleteDialog(GameDialogListener* listener, const std::string& folder)
    : mListener(listener), mLayout(std::make_unique<LayerLayout>(folder, true)) {
    mHasAlpha = true;
    mWantsFocus = true;
    // Centred by its background "back", whose corner becomes the dialog's origin.
    Rect back = mLayout->LayerRect("back");
    // Every layer moves so that "back" lands centred: a 600-wide back at x 50 gives ox 212 and
    // moves each layer right by 162.
    const int ox = (1024 - back.mWidth) / 2, oy = (768 - back.mHeight) / 2;
    for (const auto& layer : mLayout->Layers()) layer->mX += ox - back.mX, layer->mY += oy - back.mY;
    mYes.reset(MakeGameButton(this, *mLayout, ID_YES, "buttons/yes/yes_in", "buttons/yes/yes_ac"));
    mNo.reset(MakeGameButton(this, *mLayout, ID_NO, "buttons/no/no_in", "buttons/no/no_ac"));
    AddChild(mYes.get());
    AddChild(mNo.get());
}

AllCompleteDialog::~AllCompleteDialog() {
    RemoveChild(mYes.get());
    RemoveChild(mNo.get());
}

void AllCompleteDialog::DrawSelf(Graphics& g) { mLayout->DrawLayers(g); }

void AllCompleteDialog::OnKeyPress(int key) {
    if (key == KEYCODE_RETURN) OnButtonReleased(ID_YES);
    else if (key == KEYCODE_ESCAPE) OnButtonReleased(ID_NO);
    else BaseBoard::OnKeyPress(key);
}

void AllCompleteDialog::OnButtonReleased(int id) {
    // mAnswered keeps a second click or key from reporting again while the board closes the
    // dialog; ids other than yes and no are ignored.
    if (mAnswered || (id != ID_YES && id != ID_NO)) return;
    mAnswered = true;
    if (mListener) mListener->OnGameDialog(GameDialogListener::ALL_COMPLETE, id);
}

} // namespace Fen
