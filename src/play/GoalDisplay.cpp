/*
 * Draws one level goal on the head-up display from pieces of a layout. Attach copies the images
 * and rectangles of the caption, the empty bar, the filled bar and the green glow, and hides those
 * layers so the layout does not draw them too. Draw then paints them each frame from the goal's
 * shown progress and glow. A goal listing hidden kinds shows a badge and a remaining count for
 * each kind instead of status text; each badge loads once per kind and stays with the display.
 */
#include "src/play/GoalDisplay.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/MemoryImage.h"
#include "src/play/LevelGoal.h"
#include "src/ui/GameResources.h"
#include "src/ui/LayerLayout.h"

namespace Fen {

GoalDisplay::GoalDisplay() = default;
GoalDisplay::~GoalDisplay() = default;

void GoalDisplay::Attach(LayerLayout& layout, const std::string& prefix, const LevelGoal& goal) {
    LayoutLayer* plate = layout.FindLayer(prefix);
    LayoutLayer* plain = layout.FindLayer(prefix + "goal");
    LayoutLayer* green = layout.FindLayer(prefix + "timer_green");
    LayoutLayer* bar = layout.FindLayer(prefix + "timer_color");
    LayoutLayer* empty = layout.FindLayer(prefix + "timer_empty");
    for (LayoutLayer* l : {plate, plain, green, bar, empty})
        if (l) l->mVisible = false;
    // A hidden-items goal takes the plate named by the prefix alone when that exists; any other
    // goal prefers the "goal" layer, with the plate as fallback.
    LayoutLayer* caption = goal.mTagEx == "hidden" && plate ? plate : plain ? plain : plate;
    if (caption) {
        mCaption = caption->GetImage();
        mCaptionRect = caption->GetRect();
    }
    if (bar) {
        mBar = bar->GetImage();
        mBarRect = bar->GetRect();
    }
    mEmpty = empty ? empty->GetImage() : nullptr;
    mGreen = green ? green->GetImage() : nullptr;
}

float GoalDisplay::TargetX() const { return float(mBarRect.mX) + mBarRect.mWidth / 2.0f; }
float GoalDisplay::TargetY() const { return float(mBarRect.mY) + mBarRect.mHeight / 2.0f; }

Image* GoalDisplay::Badge(const std::string& kind) {
    for (BadgeImage& b : mBadges)
        if (b.mKind == kind) return b.mImage.get();
    BadgeImage b;
    b.mKind = kind;
    // Each badge is owned by its own entry, so pointers handed out earlier stay valid when mBadges
    // grows.
    b.mImage.reset(LoadImageFile("data\\images\\icons\\" + kind, true));
    mBadges.push_back(std::move(b));
    return mBadges.back().mImage.get();
}

namespace {
// White on the bar whatever its colour: a dark rim all round.
void ShadowedText(Graphics& g, const std::wstring& text, int x, int y, const Colour& ink) {
    g.UseColour(Colour(10, 30, 44, ink.mAlpha));
    // d runs over the four diagonal offsets (-1,-1), (1,-1), (-1,1) and (1,1).
    for (int d = 0; d < 4; ++d) g.Text(text, x + (d & 1 ? 1 : -1), y + (d & 2 ? 1 : -1));
    g.UseColour(ink);
    g.Text(text, x, y);
}
} // namespace

void GoalDisplay::Draw(Graphics& g, const LevelGoal& goal) {
    if (mCaption) g.Blit(mCaption, mCaptionRect.mX, mCaptionRect.mY);
    if (mEmpty) g.Blit(mEmpty, mBarRect.mX, mBarRect.mY);
    if (mBar) {
        // The filled part is cut from the left of the bar: a 200-pixel bar at shown 0.37 draws 74
        // pixels.
        const int w = int(std::lround(std::clamp(goal.mShown, 0.0f, 1.0f) * float(mBarRect.mWidth)));
        if (w > 0) g.BlitRegion(mBar, mBarRect.mX, mBarRect.mY, Rect(0, 0, w, mBarRect.mHeight));
    }
    if (mGreen && goal.mGlow > 0) {
        g.SaveState();
        // Additive, so the glow brightens the bar; its alpha follows the goal's glow from 0 to 1.
        g.UseBlend(DRAWMODE_ADDITIVE);
        g.UseTint(true);
        g.UseColour(Colour(255, 255, 255, int(std::clamp(goal.mGlow, 0.0f, 1.0f) * 255)));
        g.Blit(mGreen, mBarRect.mX, mBarRect.mY);
        g.RestoreState();
    }

    Font* font = mFont ? mFont : FONT_DEFAULT;
    if (!font) return;
    g.UseFont(font);
    const Colour ink(255, 255, 255, 255);
    if (!goal.Hidden().empty()) {
        // One badge per kind still hidden, with how many of it are left, along the plate
        // below the bar.
        int x = mCaptionRect.mX + 36;
        const int top = mBarRect.mY + mBarRect.mHeight + 4;
        for (const LevelGoal::HiddenKind& h : goal.Hidden()) {
            Image* badge = Badge(h.mKind);
            if (badge) g.Blit(badge, x, top);
            const std::wstring left = L"x" + std::to_wstring(h.mLeft);
            // The count starts past the 34 pixels kept for the badge, with its baseline centred in
            // a 32-pixel row.
            ShadowedText(g, left, x + 34, top + (32 + font->GetAscent()) / 2, ink);
            x += 34 + font->StringWidth(left) + 12;
        }
        return;
    }
    const std::wstring text = goal.StatusText();
    if (text.empty() || mBarRect.mWidth <= 0) return;
    const int tw = font->StringWidth(text);
    // Centred across the bar, with the baseline set so text of the font's ascent sits in the
    // middle, nudged one pixel up.
    ShadowedText(g, text, mBarRect.mX + (mBarRect.mWidth - tw) / 2,
                 mBarRect.mY + (mBarRect.mHeight + font->GetAscent()) / 2 - 1, ink);
}

} // namespace Fen
