/*
 * Builds a question box from a layer layout. It shifts every layer so "_back" sits at the origin,
 * centres the box on screen, and makes OK and an optional Cancel from button layers; it adds a
 * name field when given starting text. Attaching to a manager makes it modal and focuses the field
 * or the box. Enter, Escape and the buttons all end in Close, which records one result, leaves the
 * parent and passes the field text to the close action. The field callbacks keep mText and the OK
 * button in step and cap the name's length.
 */
#include "src/menu/TPsdEditDialog.h"

#include "framework/graphics/Graphics.h"
#include "src/ui/GameResources.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/KeyCodes.h"
#include "framework/app/AppBase.h"
#include "src/ui/LayerLayout.h"

namespace Fen {

namespace {

// A game button that looks switched off while disabled (OK with an empty name).
class DimmingButton : public TGameButton {
public:
    using TGameButton::TGameButton;
    void DrawSelf(Graphics& g) override {
        if (!mDisabled) {
            TGameButton::DrawSelf(g);
            return;
        }
        // Without a normal image, a disabled button draws nothing.
        if (!mNormalImage) return;
        g.SaveState();
        g.UseTint(true);
        g.UseColour(Colour(170, 170, 170, 130));
        g.Blit(mNormalImage, mButtonOffset.mX, mButtonOffset.mY);
        g.RestoreState();
    }
};

std::unique_ptr<TGameButton> MakeDialogButton(GameButtonListener* listener, LayerLayout& layout,
                                              int id, const std::string& group) {
    const std::string base = "buttons/" + group + "/" + group;
    // MakeGameButton reads the images and offsets from the layers; they are copied onto a
    // DimmingButton, and the temporary is destroyed on return.
    std::unique_ptr<TGameButton> made(
        MakeGameButton(listener, layout, id, base + "_in", base + "_ac"));
    auto button = std::make_unique<DimmingButton>(id, listener);
    button->mNormalImage = made->mNormalImage;
    button->mButtonImage = made->mButtonImage;
    button->mActiveImage = made->mActiveImage;
    button->mOverImage = made->mOverImage;
    button->mButtonOffset = made->mButtonOffset;
    button->mOverOffset = made->mOverOffset;
    button->SetBounds(made->Bounds());
    return button;
}

void MoveLayer(LayerLayout& layout, const std::string& name, int dx, int dy) {
    if (LayoutLayer* l = layout.FindLayer(name)) {
        l->mX += dx;
        l->mY += dy;
    }
}

} // namespace

TPsdEditDialog::TPsdEditDialog(const std::string& layoutPath, const std::wstring* text,
                               bool cancelAllowed, CloseAction onClose)
    : mLayout(std::make_unique<LayerLayout>(layoutPath, true)), mOnClose(std::move(onClose)) {
    mWantsFocus = true;

    // The background's corner becomes the dialog's origin.
    Rect back = mLayout->LayerRect("_back");
    for (const auto& layer : mLayout->Layers()) {
        layer->mX -= back.mX;
        layer->mY -= back.mY;
    }
    // Without an app, 1024x768 is assumed: a 400x300 back goes to (312, 234).
    const int screenW = gAppBase ? gAppBase->mScreenWidth : 1024;
    const int screenH = gAppBase ? gAppBase->mScreenHeight : 768;
    SetBounds((screenW - back.mWidth) / 2, (screenH - back.mHeight) / 2, back.mWidth, back.mHeight);

    for (const auto& layer : mLayout->Layers()) {
        // Cancel's own layers are always hidden, so only a Cancel button draws that picture.
        if (layer->mName.rfind("buttons/cancel/", 0) == 0) layer->mVisible = false;
    }
    // Both places are read before anything moves, so the shift uses the layout's original
    // positions.
    Rect okAt = mLayout->LayerRect("buttons/ok/ok_in");
    Rect cancelAt = mLayout->LayerRect("buttons/cancel/cancel_in");
    mOk = MakeDialogButton(this, *mLayout, ID_OK, "ok");
    if (cancelAllowed) {
        mCancel = MakeDialogButton(this, *mLayout, ID_CANCEL, "cancel");
    } else if (mLayout->FindLayer("buttons/cancel/cancel_in")) {
        // A lone OK sits halfway between the two places; its layers follow so that the
        // layer names still point at the button.
        const int dx = (cancelAt.mX - okAt.mX) / 2, dy = (cancelAt.mY - okAt.mY) / 2;
        mOk->MoveTo(mOk->mX + dx, mOk->mY + dy);
        MoveLayer(*mLayout, "buttons/ok/ok_in", dx, dy);
        MoveLayer(*mLayout, "buttons/ok/ok_ac", dx, dy);
    }
    AddChild(mOk.get());
    if (mCancel) AddChild(mCancel.get());

    if (text) {
        mText = *text;
        mEdit = std::make_unique<EditWidget>(ID_EDIT, this);
        if (FONT_CENTURY_GOTHIC) mEdit->SetFont(FONT_CENTURY_GOTHIC);
        // The field sits 45 px in from each side and a third of the way down, one font line high.
        mEdit->SetBounds(45, mHeight / 3 + 5, mWidth - 90, mEdit->TextFont()->GetHeight());
        mEdit->SetColour(EditWidget::COLOUR_BKG, Colour(0, 0, 0, 0));
        mEdit->SetColour(EditWidget::COLOUR_OUTLINE, Colour(0, 0, 0, 0));
        mEdit->SetColour(EditWidget::COLOUR_TEXT, Colour(255, 255, 255));
        mEdit->SetColour(EditWidget::COLOUR_HILITE, Colour(0xAFFFFFFFu));
        mEdit->SetColour(EditWidget::COLOUR_HILITE_TEXT, Colour(16, 48, 72));
        mEdit->mTextInset = 10;  // clear of the field's rounded end
        mEdit->SetText(mText);
        AddChild(mEdit.get());
        // With an empty starting text, OK starts disabled.
        UpdateOkState();
    }
}

TPsdEditDialog::~TPsdEditDialog() {
    // Children are removed before the members owning them are destroyed.
    if (mEdit) RemoveChild(mEdit.get());
    if (mCancel) RemoveChild(mCancel.get());
    RemoveChild(mOk.get());
}

void TPsdEditDialog::AttachToManager(WidgetManager* manager) {
    Widget::AttachToManager(manager);
    if (!manager) return;
    manager->PushModal(this);
    manager->FocusOn(mEdit ? static_cast<Widget*>(mEdit.get()) : this);
    // The starting text is selected so that typing replaces it, such as the old name when
    // renaming.
    if (mEdit) mEdit->SelectAll();
}

void TPsdEditDialog::DrawSelf(Graphics& g) { mLayout->DrawLayers(g); }

void TPsdEditDialog::Close(int id) {
    // A second Close, such as Enter after OK, is ignored.
    if (mResult != kNoResult) return;
    mResult = id;
    // Leaving the tree also ends the modality.
    if (mParent) mParent->RemoveChild(this);
    // The action runs after removal, so it can put another dialog on the same parent.
    if (mOnClose) mOnClose(id, mText);
}

bool TPsdEditDialog::HandleKey(int key) {
    if (key == KEYCODE_RETURN) {
        // Enter answers OK even while the button is off: the caller ignores an empty name.
        Close(ID_OK);
        return true;
    }
    // Escape closes only when there is a Cancel button; otherwise it is not used.
    if (key == KEYCODE_ESCAPE && mCancel) {
        Close(ID_CANCEL);
        return true;
    }
    return false;
}

void TPsdEditDialog::OnKeyPress(int key) {
    if (!HandleKey(key)) Widget::OnKeyPress(key);
}

void TPsdEditDialog::OnButtonReleased(int id, int) {
    if (id == ID_OK || id == ID_CANCEL) Close(id);
}

bool TPsdEditDialog::AllowText(int, const std::wstring& newText) {
    // A name longer than the limit (say from an old file) may still be shortened.
    return int(newText.size()) <= kMaxNameLength || newText.size() < mText.size();
}

bool TPsdEditDialog::AllowKey(int, int key) {
    // Escape does not reach the dialog through the field; Enter comes as OnEditEnter.
    if (key == KEYCODE_ESCAPE) return !HandleKey(key);
    return true;
}

void TPsdEditDialog::OnEditTextChanged(int, const std::wstring& text) {
    mText = text;
    UpdateOkState();
}

void TPsdEditDialog::OnEditEnter(int, const std::wstring&) { HandleKey(KEYCODE_RETURN); }

void TPsdEditDialog::UpdateOkState() {
    // Without a field, OK is never disabled.
    if (mEdit) mOk->SetInactive(mText.empty());
}

} // namespace Fen
