/*
 * Draws one profile row itself instead of through the layout. The constructor hides every layer of
 * the row's group and keeps the prof_in and prof_ac images. DrawSelf picks one of the two by
 * mActive, adds a hover highlight, then writes the name. SetName and SetActive repaint only on a
 * change, and a left press reports the row index through mOnClick.
 */
#include "src/menu/TProfileItem.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "src/ui/GameResources.h"
#include "framework/graphics/Font.h"
#include "src/ui/Lang.h"
#include "src/ui/LayerLayout.h"

namespace Fen {

namespace {
const int kTextLeft = 62;  // right of the player icon at the row's left end
}

TProfileItem::TProfileItem(int index, LayerLayout& layout, std::function<void(int)> onClick)
    : mIndex(index), mOnClick(std::move(onClick)) {
    // Rows count from 0 but groups from 1: row 0 uses "profile_1/".
    const std::string group = "profile_" + std::to_string(index + 1) + "/";
    for (const auto& layer : layout.Layers()) {
        // A prefix test: every layer whose name begins with the group is hidden, so the layout
        // does not draw the row a second time.
        if (layer->mName.rfind(group, 0) == 0) layer->mVisible = false;
    }
    LayoutLayer* in = layout.FindLayer(group + "prof_in");
    LayoutLayer* ac = layout.FindLayer(group + "prof_ac");
    if (in) {
        mInImage = in->GetImage();
        // Without prof_in the row keeps its default bounds.
        SetBounds(in->GetRect());  // the row is hit where its inactive picture is
    }
    if (ac) {
        mAcImage = ac->GetImage();
        // Both images are drawn from prof_in's corner; prof_in at (100,200) and prof_ac at
        // (96,198) give an offset of (-4,-2).
        if (in) mAcOffset = Point(ac->mX - in->mX, ac->mY - in->mY);
    }
    mShowsHand = true;
}

void TProfileItem::SetName(const std::wstring& name) {
    if (name == mName) return;
    mName = name;
    Invalidate();
}

void TProfileItem::SetActive(bool on) {
    if (on == mActive) return;
    mActive = on;
    Invalidate();
}

void TProfileItem::DrawSelf(Graphics& g) {
    // Without a prof_ac image, even the active row shows prof_in.
    const bool showAc = mActive && mAcImage;
    Image* face = showAc ? mAcImage : mInImage;
    Point at = showAc ? mAcOffset : Point();
    if (face) g.Blit(face, at.mX, at.mY);
    if (mIsOver && face) {
        g.SaveState();
        g.UseTint(true);
        // On an inactive row, hovering lays the selected image faintly over it; on the active row,
        // or without prof_ac, the face is added over itself.
        if (!mActive && mAcImage) {
            // A warm hint of the selected look.
            g.UseColour(Colour(255, 255, 255, 90));
            g.Blit(mAcImage, mAcOffset.mX, mAcOffset.mY);
        } else {
            g.UseBlend(DRAWMODE_ADDITIVE);
            g.UseColour(Colour(255, 255, 255, 50));
            g.Blit(face, at.mX, at.mY);
        }
        g.RestoreState();
    }

    Font* font = FONT_CENTURY_GOTHIC;
    // Without the font, the row shows only its picture.
    if (!font) return;
    const bool empty = mName.empty();
    const std::wstring text = empty ? Lang::Instance()("EmptyProfileText", "Interface") : mName;
    g.UseFont(font);
    g.UseColour(empty ? Colour(255, 255, 255, 130) : Colour(255, 255, 255));
    // Capitals centred on the row, like the icon beside them.
    g.Text(text, kTextLeft, (mHeight + font->GetAscent()) / 2 + 1);
}

void TProfileItem::OnMouseEnter() {
    Widget::OnMouseEnter();
    Invalidate();
}

void TProfileItem::OnMouseLeave() {
    Widget::OnMouseLeave();
    Invalidate();
}

void TProfileItem::OnMousePress(int x, int y, int button, int clickCount) {
    Widget::OnMousePress(x, y, button, clickCount);
    // Only button 0 reports the click.
    if (button == 0 && mOnClick) mOnClick(mIndex);
}

} // namespace Fen
