/*
 * A ButtonWidget drawn from two pictures borrowed from a layout. MakeGameButton hides both layers,
 * sets the button's bounds to their union and offsets each picture within it. DrawSelf draws the
 * inactive picture opaque and the active one at an alpha taken from mHighlight, optionally repeats
 * both additively tinted by the glow colour, then draws the label. HitsPixel tests the pixel of
 * whichever picture is showing. Hover changes reach the game listener before the base class.
 */
#include "src/ui/TGameButton.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MemoryImage.h"
#include "src/ui/GameResources.h"
#include "framework/widgets/WidgetManager.h"
#include "src/ui/LayerLayout.h"

namespace Fen {

TGameButton::TGameButton(int id, GameButtonListener* listener)
    : ButtonWidget(id, listener), mGameListener(listener) {
    // At this starting highlight the active picture is drawn at alpha int(0.5 * 255) = 127.
    mHighlight = 0.5;
    mHighlightFadeIn = 0.05;
    mHighlightFadeOut = 0.05;
    // Before BindCommon, FONT_DEFAULT is null and the button keeps the base class font.
    if (FONT_DEFAULT) SetFont(FONT_DEFAULT);
    SetColour(COLOUR_TEXT, Colour(0xA0FFFFFFu));
    SetColour(COLOUR_TEXT_HILITE, Colour(0xD0FFFFFFu));
}

void TGameButton::DrawFaces(Graphics& g, const Colour& normalTint, const Colour& activeTint) {
    // The saved state is restored below, so the tint set here does not leak into later drawing.
    g.SaveState();
    g.UseTint(true);
    if (mNormalImage) {
        g.UseColour(normalTint);
        g.Blit(mNormalImage, mButtonOffset.mX, mButtonOffset.mY);
    }
    // The active picture is skipped at zero highlight or at zero alpha.
    if (mActiveImage && mHighlight > 0 && activeTint.mAlpha > 0) {
        g.UseColour(activeTint);
        g.Blit(mActiveImage, mOverOffset.mX, mOverOffset.mY);
    }
    g.RestoreState();
}

void TGameButton::DrawSelf(Graphics& g) {
    int level = int(mHighlight * 255);
    DrawFaces(g, Colour(255, 255, 255, 255), Colour(255, 255, 255, level));
    if (!(mGlowColour == Colour(0, 0, 0, 255))) {
        // A second pass lights the button up by the glow colour.
        g.SaveState();
        g.UseBlend(DRAWMODE_ADDITIVE);
        Colour active = mGlowColour;
        // Example: glow alpha 200 at level 127 gives 200 * 127 / 255 = 99 in integer arithmetic.
        active.mAlpha = mGlowColour.mAlpha * level / 255;
        DrawFaces(g, mGlowColour, active);
        g.RestoreState();
    }
    // The label is drawn over both passes, at the button's corner.
    if (!mLabel.empty()) DrawLabel(g, 0, 0);
}

bool TGameButton::HitsPixel(int x, int y) {
    // While the pointer is over the button, the active picture at its offset is tested; otherwise
    // the inactive one.
    bool useActive = mIsOver && mActiveImage;
    Image* img = useActive ? mActiveImage : mNormalImage;
    if (!img) return false;
    Point off = useActive ? mOverOffset : mButtonOffset;
    int ix = x - off.mX, iy = y - off.mY;
    // Points outside the picture are refused before any pixel is read.
    if (ix < 0 || iy < 0 || ix >= img->GetWidth() || iy >= img->GetHeight()) return false;
    MemoryImage* mem = img->AsMemoryImage();
    // A picture that is not a memory image or has no bits never hits; otherwise the pixel's top
    // byte must be nonzero.
    return mem && mem->GetBits() && (mem->GetPixel(ix, iy) >> 24) != 0;
}

void TGameButton::OnMouseEnter() {
    // The listener hears the hover before the base class handles it.
    if (mGameListener) mGameListener->OnGameButtonHover(mId, true);
    ButtonWidget::OnMouseEnter();
}

void TGameButton::OnMouseLeave() {
    if (mGameListener) mGameListener->OnGameButtonHover(mId, false);
    ButtonWidget::OnMouseLeave();
}

// Only click counts 1 and 2 reach the base class; any other count is ignored.
void TGameButton::OnMousePress(int x, int y, int clickCount) {
    // Only the left button presses a game button.
    if (clickCount == 1 || clickCount == 2) ButtonWidget::OnMousePress(x, y, clickCount);
}

void TGameButton::OnMouseRelease(int x, int y, int clickCount) {
    // Other counts return before the base class and before the redraw.
    if (clickCount != 1 && clickCount != 2) return;
    ButtonWidget::OnMouseRelease(x, y, clickCount);
    Invalidate();
}

void TGameButton::SetInactive(bool on) {
    ButtonWidget::SetInactive(on);
    Invalidate();
    // Skipped while the button belongs to no widget manager.
    if (mWidgetManager) mWidgetManager->RecheckMouse();
}

TGameButton* MakeGameButton(GameButtonListener* listener, LayerLayout& layout, int id,
                            const std::string& inactiveName, const std::string& activeName,
                            const std::wstring& tooltip) {
    // A button is returned even when neither layer exists; it then has no pictures and hits
    // nothing.
    auto* button = new TGameButton(id, listener);
    LayoutLayer* in = layout.FindLayer(inactiveName);
    LayoutLayer* ac = layout.FindLayer(activeName);
    // Without its inactive picture a button has none: the lit one alone would show it lit
    // for ever.
    if (!in && ac) {
        // The unused active layer is hidden as well, so the layout does not draw it lit.
        ac->mVisible = false;
        ac = nullptr;
    }
    Rect r;
    bool any = false;
    for (LayoutLayer* l : {in, ac}) {
        if (!l) continue;
        l->mVisible = false;
        // The first layer found sets r; example: in (10, 20, 50, 30) and ac (8, 18, 54, 34) give r
        // (8, 18, 54, 34), in offset (2, 2) and ac offset (0, 0).
        r = any ? r.Union(l->GetRect()) : l->GetRect();
        any = true;
    }
    if (in) {
        button->mNormalImage = in->GetImage();
        // The base class image fields get the same pictures; this class draws from mNormalImage
        // and mActiveImage.
        button->mButtonImage = in->GetImage();
        button->mButtonOffset = Point(in->mX - r.mX, in->mY - r.mY);
    }
    if (ac) {
        button->mActiveImage = ac->GetImage();
        button->mOverImage = ac->GetImage();
        button->mOverOffset = Point(ac->mX - r.mX, ac->mY - r.mY);
    }
    // Bounds are set only when the inactive layer exists; otherwise the button keeps its default
    // bounds.
    if (in) button->SetBounds(r);
    button->mTooltip = tooltip;
    return button;
}

} // namespace Fen
