/*
 * Runs a modal "facts" dialog over a layout it shares with its screen. The constructor makes eight
 * page buttons and a close button from the "facts/buttons/" items. It also hides the other
 * "facts/" layers from the layout so it can draw them itself. SetFacts and ShowPage set the
 * current page, and RefreshPageButtons then picks each page button's picture and state again. Open
 * pushes the dialog as modal on the widget manager and Close pops it; mModal keeps the push and
 * the pop paired.
 */
#include "src/ui/FactDialog.h"

#include <algorithm>
#include <cstdio>

#include "framework/graphics/Graphics.h"
#include "src/ui/GameResources.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/KeyCodes.h"
#include "src/ui/LayerLayout.h"

namespace Fen {

namespace {
constexpr const char* kPrefix = "facts/";
// Room between the text panel's edge and the words.
constexpr int kTextInset = 16;
} // namespace

FactDialog::FactDialog(LayerLayout& layout, int screenWidth, int screenHeight) : mLayout(layout) {
    mHasAlpha = true;
    SetBounds(0, 0, screenWidth, screenHeight);
    mFrame = mLayout.LayerRect("facts/_black");
    mTextRect = mLayout.LayerRect("facts/text");

    for (int k = 1; k <= kPageButtons; ++k) {
        char base[64];
        // For k = 3 the base is "facts/buttons/3/3_", which gets "in", "ac" or "un" added.
        std::snprintf(base, sizeof base, "facts/buttons/%d/%d_", k, k);
        PageSlot& page = mPages[k - 1];
        // Button ids 0..7 are the page indexes, which OnButtonReleased relies on.
        page.mButton.reset(MakeGameButton(this, mLayout, k - 1, std::string(base) + "in",
                                          std::string(base) + "ac"));
        if (LayoutLayer* in = mLayout.FindLayer(std::string(base) + "in")) page.mIn = in->GetImage();
        if (LayoutLayer* ac = mLayout.FindLayer(std::string(base) + "ac")) page.mActive = ac->GetImage();
        if (LayoutLayer* un = mLayout.FindLayer(std::string(base) + "un")) {
            page.mUnused = un->GetImage();
            // The unused picture is hidden in the layout and appears only as a button face.
            un->mVisible = false;
        }
        AddChild(page.mButton.get());
    }
    mClose.reset(MakeGameButton(this, mLayout, kCloseId, "facts/buttons/close/close_in",
                                "facts/buttons/close/close_ac"));
    AddChild(mClose.get());

    // The rest of "facts/" (the frame, the panel, the text field) the dialog draws itself,
    // whatever the screen does with its layout.
    for (const auto& layer : mLayout.Layers()) {
        // Names that do not start with "facts/" are skipped, and so are the button items, which
        // the buttons draw.
        if (layer->mName.compare(0, 6, kPrefix) != 0 || layer->mName.compare(0, 14, "facts/buttons/") == 0)
            continue;
        layer->mVisible = false;
        mOwnLayers.push_back(layer.get());
    }
    // With no facts yet, the refresh makes every page button inactive.
    mVisible = false;
    RefreshPageButtons();
}

FactDialog::~FactDialog() {
    for (PageSlot& page : mPages)
        if (page.mButton) RemoveChild(page.mButton.get());
    if (mClose) RemoveChild(mClose.get());
}

void FactDialog::SetFacts(const std::vector<std::wstring>& facts, int current) {
    mFacts = facts;
    // The page is reset first, so an out-of-range `current` leaves page 0 rather than the page of
    // the old facts.
    mPage = 0;
    ShowPage(current);
    RefreshPageButtons();
}

void FactDialog::ShowPage(int index) {
    // An index out of range is ignored, and the current page is kept.
    if (index < 0 || index >= int(mFacts.size())) return;
    mPage = index;
    RefreshPageButtons();
    Invalidate();
}

void FactDialog::RefreshPageButtons() {
    int count = int(mFacts.size());
    for (int k = 0; k < kPageButtons; ++k) {
        PageSlot& page = mPages[k];
        TGameButton* b = page.mButton.get();
        if (!b) continue;
        // Pages beyond the facts cannot be chosen, and a single page needs no choosing.
        bool usable = k < count && count > 1;
        b->SetInactive(!usable);
        // The unused picture is chosen for an unusable button, the active one for the current
        // usable page, and the "in" picture otherwise, including when the chosen picture is
        // missing.
        Image* face = !usable && page.mUnused ? page.mUnused
                      : usable && k == mPage && page.mActive ? page.mActive
                                                             : page.mIn;
        b->mNormalImage = face;
        b->mButtonImage = face;
        b->Invalidate();
    }
}

void FactDialog::Open() {
    if (mVisible) return;
    SetShown(true);
    // The dialog is pushed only once. Without a widget manager it is shown but not modal.
    if (mWidgetManager && !mModal) {
        mWidgetManager->PushModal(this);
        mWidgetManager->FocusOn(this);
        mModal = true;
    }
    Invalidate();
}

void FactDialog::Close() {
    if (!mVisible) return;
    if (mWidgetManager && mModal) mWidgetManager->PopModal(this);
    mModal = false;
    // The parent is asked to redraw the dialog's area before it is hidden, so the screen below
    // shows again.
    if (mParent) mParent->InvalidateWithUnderlay(this);
    SetShown(false);
}

void FactDialog::DrawSelf(Graphics& g) {
    for (LayoutLayer* layer : mOwnLayers) {
        // Layer positions plus offsets are used directly; the dialog sits at 0,0, so these are
        // screen positions.
        if (Image* img = layer->GetImage()) g.Blit(img, layer->mX + layer->mOffsetX, layer->mY + layer->mOffsetY);
    }
    // With no facts, a page out of range or no font, only the frame layers are drawn.
    if (mPage < 0 || mPage >= int(mFacts.size()) || !FONT_CORBEL) return;
    g.UseFont(FONT_CORBEL);
    g.UseColour(Colour(255, 255, 255));
    // The text wraps inside the text rect with 16 pixels of room on each side.
    g.TextWrapped(mTextRect.Inset(kTextInset, kTextInset, kTextInset, kTextInset), mFacts[mPage]);
}

bool FactDialog::HitsPixel(int, int) {
    return true;  // open, it covers its screen: nothing behind it takes clicks
}

void FactDialog::OnKeyPress(int key) {
    if (key == KEYCODE_ESCAPE) {
        Close();
        return;
    }
    Widget::OnKeyPress(key);
}

void FactDialog::OnButtonReleased(int id) {
    // Ids 0..7 choose a page and 10 closes; every other id is ignored.
    if (id == kCloseId) Close();
    else if (id >= 0 && id < kPageButtons) ShowPage(id);
}

} // namespace Fen
