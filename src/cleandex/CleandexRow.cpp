/*
 * Draws one selectable row of the Cleandex list from four plate pictures taken out of a layout,
 * with the name clipped to its plate and the count centred on the other. CleandexRowPictures::From
 * gathers the pictures once, and the union of their rectangles becomes the row's bounds. PlaceAt
 * moves those bounds down by whole row heights, and every drawing and hit test turns the screen
 * rectangles into row coordinates through Local.
 */
#include "src/cleandex/CleandexRow.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "src/ui/GameResources.h"
#include "src/ui/LayerLayout.h"

namespace Fen {

namespace {
// Room between a plate's left edge and the name.
constexpr int kNameInset = 14;
} // namespace

CleandexRowPictures CleandexRowPictures::From(LayerLayout& layout) {
    CleandexRowPictures p;
    struct Slot {
        const char* name;
        Image** image;
        Rect* rect;
    };
    const Slot slots[] = {{"line/item_in", &p.mItemIn, &p.mItem},
                          {"line/item_ac", &p.mItemActive, &p.mItemLit},
                          {"line/number_in", &p.mNumberIn, &p.mNumber},
                          {"line/number_ac", &p.mNumberActive, &p.mNumberLit}};
    bool any = false;
    for (const Slot& s : slots) {
        LayoutLayer* layer = layout.FindLayer(s.name);
        // A missing layer leaves its picture null and its rectangle default, and adds nothing to
        // mAll.
        if (!layer) continue;
        layer->mVisible = false;
        *s.image = layer->GetImage();
        *s.rect = layer->GetRect();
        // The first layer found starts the union, and each later one widens it.
        p.mAll = any ? p.mAll.Union(*s.rect) : *s.rect;
        any = true;
    }
    return p;
}

CleandexRow::CleandexRow(int id, ButtonListener* listener, const CleandexRowPictures& pictures)
    : ButtonWidget(id, listener), mPictures(pictures) {
    // The pointer shows a hand over the row.
    mShowsHand = true;
    PlaceAt(0);
}

void CleandexRow::PlaceAt(int slot) {
    const Rect& all = mPictures.mAll;
    // Moves down by whole row heights: slot 2 lies 2 * (mAll.mHeight + 1) below the first row.
    // Negative slots lie above it.
    SetBounds(all.mX, all.mY + slot * mPictures.RowHeight(), all.mWidth, all.mHeight);
}

void CleandexRow::SetSelected(bool on) {
    // A redraw happens only when the state changes.
    if (mSelected == on) return;
    mSelected = on;
    Invalidate();
}

bool CleandexRow::HitsPixel(int x, int y) {
    // Only the plates themselves take clicks; gaps between them inside mAll do not.
    return Local(mPictures.mItem).Contains(x, y) || Local(mPictures.mNumber).Contains(x, y) ||
           Local(mPictures.mItemLit).Contains(x, y) || Local(mPictures.mNumberLit).Contains(x, y);
}

void CleandexRow::DrawSelf(Graphics& g) {
    // Hovering lights a row only while it is enabled; selection lights it either way.
    const bool lit = mSelected || (mIsOver && !mDisabled);
    // A missing lit picture falls back to the plain one.
    Image* item = lit && mPictures.mItemActive ? mPictures.mItemActive : mPictures.mItemIn;
    Image* number = lit && mPictures.mNumberActive ? mPictures.mNumberActive : mPictures.mNumberIn;
    // The rectangle follows the picture actually drawn, since the lit layer may lie elsewhere than
    // the plain one.
    const Rect itemRect = Local(item == mPictures.mItemActive ? mPictures.mItemLit : mPictures.mItem);
    const Rect numberRect = Local(number == mPictures.mNumberActive ? mPictures.mNumberLit : mPictures.mNumber);
    if (item) g.Blit(item, itemRect.mX, itemRect.mY);
    if (number) g.Blit(number, numberRect.mX, numberRect.mY);

    Font* font = mFont ? mFont : FONT_CORBEL;
    if (!font) return;
    g.UseFont(font);
    g.UseColour(mInk);
    // Each text in the middle of its plate; the part above the baseline is what the eye
    // centres.
    auto baseline = [&](const Rect& plate) { return plate.mY + (plate.mHeight + font->GetAscent()) / 2; };
    if (!mName.empty()) {
        // A name too long for its plate is cut rather than run over the number.
        g.SaveState();
        g.Clip(itemRect);
        g.Text(mName, itemRect.mX + kNameInset, baseline(itemRect));
        g.RestoreState();
    }
    if (!mCount.empty())
        g.Text(mCount, numberRect.mX + (numberRect.mWidth - g.StringWidth(mCount)) / 2, baseline(numberRect));
}

} // namespace Fen
