/*
 * Builds one tip page entirely in the constructor. The layout is loaded and moved so that its
 * background sits at the origin, and the text item is picked and checked. The profile is then
 * checked and marked for once-only tips, and only after that are the bounds and the OK button set.
 * A page left unshown has no OK button and never goes modal. OK, Enter and Escape all lead to
 * Close, which detaches the page, schedules its deletion and then runs the close action.
 */
#include "src/ui/TutorialDialog.h"

#include <cstdio>
#include <cstdlib>

#include "framework/files/ProcessLog.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/KeyCodes.h"
#include "framework/app/AppBase.h"
#include "src/progress/Profiles.h"
#include "src/ui/LayerLayout.h"

namespace Fen {

std::string TutorialDialog::TextItemFor(const std::string& key) {
    // "Level07" gives digits "07" and "text_07". "Level7" is too short and "Level7a" fails the
    // digit check, so both give an empty name.
    if (key.size() < 7 || key.compare(0, 5, "Level") != 0) return "";
    std::string digits = key.substr(5, 2);
    if (digits.find_first_not_of("0123456789") != std::string::npos) return "";
    char name[32];
    std::snprintf(name, sizeof name, "text_%02d", std::atoi(digits.c_str()));
    return name;
}

TutorialDialog::TutorialDialog(CloseAction onClose, const std::string& key, bool once,
                               const std::string& textItem, int id,
                               const std::string& layoutFolder, Profiles* profiles)
    : mOnClose(std::move(onClose)), mKey(key),
      mTextItem(textItem.empty() ? TextItemFor(key) : textItem), mId(id) {
    mHasAlpha = true;
    mLayout = std::make_unique<LayerLayout>(layoutFolder, true);

    // The background's corner becomes the dialog's origin.
    Rect back = mLayout->LayerRect("back");
    for (const auto& layer : mLayout->Layers()) {
        layer->mX -= back.mX;
        layer->mY -= back.mY;
        // Every painted text is hidden here, and only the chosen one is turned back on below.
        if (layer->mName.compare(0, 5, "text_") == 0) layer->mVisible = false;
    }

    LayoutLayer* text = mTextItem.empty() ? nullptr : mLayout->FindLayer(mTextItem);
    if (!text) {
        // A page without its text is skipped; it is not marked seen, so it shows once the
        // text exists.
        FEN_LOG_MESSAGE("Tutorial \"%s\" has no text item \"%s\"", mKey.c_str(), mTextItem.c_str());
        return;
    }
    if (once) {
        Profiles& store = profiles ? *profiles : Profiles::Instance();
        // The profile is checked before it is marked, so the first construction shows the page and
        // every later one finds the mark.
        if (store.HasProfileValue(kProfileSection, mKey)) return;
        store.SetProfileValue(kProfileSection, mKey, "1");
    }
    mShown = true;
    text->mVisible = true;

    int screenW = gAppBase ? gAppBase->mScreenWidth : 1024;
    int screenH = gAppBase ? gAppBase->mScreenHeight : 768;
    // Centred on the screen: a 600-pixel-wide background on a 1024-pixel screen starts at x 212.
    SetBounds((screenW - back.mWidth) / 2, (screenH - back.mHeight) / 2, back.mWidth, back.mHeight);
    mOk.reset(MakeGameButton(this, *mLayout, kOkId, "buttons/ok/ok_in", "buttons/ok/ok_ac"));
    AddChild(mOk.get());
}

TutorialDialog::~TutorialDialog() {
    // The button is taken out of the child list before its unique_ptr destroys it.
    if (mOk) RemoveChild(mOk.get());
}

void TutorialDialog::DrawSelf(Graphics& g) { mLayout->DrawLayers(g); }

void TutorialDialog::AttachToManager(WidgetManager* manager) {
    Widget::AttachToManager(manager);
    if (manager && mShown) {
        manager->PushModal(this);
        manager->FocusOn(this);
    }
}

void TutorialDialog::OnKeyPress(int key) {
    if (key == KEYCODE_RETURN || key == KEYCODE_ESCAPE) {
        Close();
        return;
    }
    Widget::OnKeyPress(key);
}

void TutorialDialog::OnButtonReleased(int id) {
    if (id == kOkId) Close();
}

void TutorialDialog::Close() {
    // Without this guard, Enter and a click on OK in the same event would remove, delete and
    // notify twice.
    if (mClosed) return;
    mClosed = true;
    if (mParent) mParent->RemoveChild(this);
    if (gAppBase) gAppBase->DeleteWidgetLater(this);
    // The action may open the next page at once; this one is out of the tree by now.
    if (mOnClose) mOnClose(mId);
}

} // namespace Fen
