/*
 * Builds the missing-equipment note from a layer layout. Every layer is shifted so the "back"
 * layer's corner is at the dialog's origin, and the dialog is centred on the screen. The equipment
 * pictures are hidden as layers; DrawSelf draws those of the pieces given to Open in a row, at the
 * places PicturePlaces computes. mModal records whether the dialog is pushed on the manager's
 * modal stack. Open and AttachToManager push it only once it has a manager and is visible, Close
 * pops it, and DetachFromManager forgets it.
 */
#include "src/shop/NeddedBonusesDialog.h"

#include <algorithm>

#include "framework/files/ProcessLog.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/KeyCodes.h"
#include "src/progress/Equipment.h"
#include "src/ui/LayerLayout.h"

namespace Fen {

NeddedBonusesDialog::NeddedBonusesDialog(const std::set<int>& needed, const std::string& layoutFolder,
                                         int screenWidth, int screenHeight) {
    mHasAlpha = true;
    mWantsFocus = true;
    mLayout = std::make_unique<LayerLayout>(layoutFolder, true);

    // The background's corner becomes the dialog's origin. Without a background the note
    // keeps the layout's screen places and covers the screen, so that it can still be put
    // away.
    Rect back = mLayout->LayerRect("back");
    // LayerRect is read before this check; without the layer, the whole screen is used as the
    // background instead.
    if (!mLayout->FindLayer("back")) {
        FEN_LOG_ERROR("Layout \"%s\" has no item \"back\"", layoutFolder.c_str());
        back = Rect(0, 0, screenWidth, screenHeight);
    }
    for (const auto& layer : mLayout->Layers()) {
        layer->mX -= back.mX;
        layer->mY -= back.mY;
    }
    for (int n = 1; n <= kEquipmentCount; ++n)
        if (LayoutLayer* picture = Picture(n)) picture->mVisible = false;
    // A needed number without a picture is logged and left out of mList, so Open never shows it.
    for (int n : needed) {
        LayoutLayer* picture = Picture(n);
        if (!picture) {
            FEN_LOG_ERROR("Layout \"%s\" has no item \"%d\"", layoutFolder.c_str(), n);
            continue;
        }
        mList.emplace_back(n, picture);
    }

    // Example: a 1024-wide screen and a 600-wide background put the dialog at x = (1024 - 600) / 2
    // = 212.
    SetBounds((screenWidth - back.mWidth) / 2, (screenHeight - back.mHeight) / 2, back.mWidth, back.mHeight);
    if (mLayout->FindLayer("buttons/ok/ok_in")) {
        mOk.reset(MakeGameButton(this, *mLayout, kOkId, "buttons/ok/ok_in", "buttons/ok/ok_ac"));
        AddChild(mOk.get());
    } else {
        FEN_LOG_ERROR("Layout \"%s\" has no item \"buttons/ok/ok_in\": a click closes the note",
                      layoutFolder.c_str());
    }
    mVisible = false;
}

NeddedBonusesDialog::~NeddedBonusesDialog() {
    // Removed from the children before the unique_ptr deletes the button.
    if (mOk) RemoveChild(mOk.get());
}

LayoutLayer* NeddedBonusesDialog::Picture(int number) const {
    return mLayout->FindLayer(std::to_string(number));
}

void NeddedBonusesDialog::Open(const std::vector<int>& missing) {
    mMissing.clear();
    // Keeps only numbers that have a picture in mList, in the given order, including any
    // duplicates.
    for (int n : missing)
        if (std::any_of(mList.begin(), mList.end(), [n](const auto& e) { return e.first == n; }))
            mMissing.push_back(n);
    // SetShown must come first because BecomeModal does nothing while the dialog is hidden.
    if (!mVisible) SetShown(true);
    BecomeModal();
    Invalidate();
}

void NeddedBonusesDialog::BecomeModal() {
    if (!mWidgetManager || mModal || !mVisible) return;
    mWidgetManager->PushModal(this);
    mWidgetManager->FocusOn(this);
    mModal = true;
}

void NeddedBonusesDialog::AttachToManager(WidgetManager* manager) {
    Widget::AttachToManager(manager);
    BecomeModal();
}

void NeddedBonusesDialog::DetachFromManager(WidgetManager* manager) {
    mModal = false;  // the manager forgets the modality with the widget
    Widget::DetachFromManager(manager);
}

void NeddedBonusesDialog::Close() {
    if (mWidgetManager && mModal) mWidgetManager->PopModal(this);
    mModal = false;
    // The modal stack is popped even when the dialog is already hidden; only the redraw and hiding
    // need it visible.
    if (!mVisible) return;
    if (mParent) mParent->InvalidateWithUnderlay(this);
    SetShown(false);
}

std::vector<std::pair<int, Point>> NeddedBonusesDialog::PicturePlaces() const {
    std::vector<std::pair<int, Point>> places;
    if (mMissing.empty()) return places;
    LayoutLayer* first = Picture(mMissing.front());
    // Every picture is spaced by the first one's width. Width 80 and gap 15 give step 95; three
    // pictures in a 400-wide dialog start at x = (400 - 285 + 15) / 2 = 65, then 160 and 255,
    // leaving 65 on each side.
    const int step = (first ? first->GetRect().mWidth : 0) + kPictureGap;
    const int count = int(mMissing.size());
    int x = (mWidth - step * count + kPictureGap) / 2;
    for (int n : mMissing) {
        LayoutLayer* picture = Picture(n);
        // The height comes from the picture's own layer, already shifted to dialog coordinates.
        places.emplace_back(n, Point(x, picture ? picture->mY : 0));
        x += step;
    }
    return places;
}

void NeddedBonusesDialog::DrawSelf(Graphics& g) {
    mLayout->DrawLayers(g);
    for (const auto& [number, at] : PicturePlaces()) {
        LayoutLayer* picture = Picture(number);
        if (picture && picture->GetImage()) g.Blit(picture->GetImage(), at.mX, at.mY);
    }
}

bool NeddedBonusesDialog::HitsPixel(int, int) {
    return true;  // the whole note takes the clicks meant for it
}

void NeddedBonusesDialog::OnMousePress(int x, int y, int button, int clickCount) {
    Widget::OnMousePress(x, y, button, clickCount);
    // Without an OK button, a press of button 0 anywhere on the note closes it.
    if (!mOk && button == 0) Close();
}

void NeddedBonusesDialog::OnKeyPress(int key) {
    if (key == KEYCODE_RETURN || key == KEYCODE_ESCAPE) {
        Close();
        return;
    }
    Widget::OnKeyPress(key);
}

void NeddedBonusesDialog::OnButtonReleased(int id) {
    // Only the OK button's id closes the note; other ids are ignored.
    if (id == kOkId) Close();
}

} // namespace Fen
