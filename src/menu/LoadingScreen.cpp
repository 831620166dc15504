/*
 * Draws the loading layout with a row of segment pictures laid over the "line" layer as the screen
 * flow's progress grows, then a black fade after LoadingCompleted. UpdateSelf samples the progress
 * and fade that DrawSelf shows. Once both waits are over, it hands over to the screen flow exactly
 * once. Times are counter ticks of the app clock, turned into seconds by SecondsSince.
 */
#include "src/menu/LoadingScreen.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "platform/Clock.h"
#include "framework/app/AppBase.h"
#include "src/ui/ScreenFlow.h"
#include "src/ui/LayerLayout.h"

namespace Fen {

LoadingScreen::LoadingScreen(LayerLayout* layout) : mLayout(layout) {
    if (mLayout) {
        mSegment = mLayout->FindLayer("loading");
        mLine = mLayout->FindLayer("line");
        if (mSegment) mSegment->mVisible = false;  // drawn by the screen itself
    }
    mCreated = gAppBase ? gAppBase->GetClock().Counter() : 0;
}

double LoadingScreen::SecondsSince(int64_t stamp) const {
    // Without an app clock, a huge span makes every wait count as over.
    if (!gAppBase) return 1e9;
    Clock& c = gAppBase->GetClock();
    return double(c.Counter() - stamp) / double(c.CounterFrequency());
}

int LoadingScreen::SegmentCount(double progress) {
    // Example: progress 0.5 gives floor(20) = 20 segments. Values outside 0..1 clamp to 0 or 40.
    return std::clamp(int(std::floor(progress * kSegments)), 0, kSegments);
}

void LoadingScreen::LoadingCompleted() {
    mIsCompleted = true;
    mCompleted = gAppBase ? gAppBase->GetClock().Counter() : 0;
}

void LoadingScreen::UpdateSelf() {
    Widget::UpdateSelf();
    Invalidate();  // the line grows and the screen fades
    mShownProgress = theScreens ? theScreens->LoadProgress() : 0;
    if (mIsCompleted) {
        // The fade takes the last half second before the board shows, however quick
        // the loading was.
        double shown = SecondsSince(mCreated), sinceDone = SecondsSince(mCompleted);
        double fadeDone = std::max(sinceDone, shown - (kMinShowSeconds - kFadeSeconds));
        mShownFade = std::clamp(std::min(sinceDone, fadeDone) / kFadeSeconds, 0.0, 1.0);
    }
    if (!mIsCompleted || mHandedOver || !theScreens) return;
    // Both waits must pass: 0.5 s since completion and over 2 s since creation. Example: loading
    // done after 0.3 s hands over only after 2 s on screen. mHandedOver keeps it to one call.
    if (SecondsSince(mCompleted) >= kFadeSeconds && SecondsSince(mCreated) > kMinShowSeconds) {
        mHandedOver = true;
        theScreens->LoadingScreenFinished(this);
    }
}

void LoadingScreen::DrawSelf(Graphics& g) {
    g.UseColour(Colour(0, 0, 0));
    g.Fill(0, 0, mWidth, mHeight);
    if (mLayout) mLayout->DrawLayers(g);
    if (mSegment && mLine && mSegment->GetImage() && gAppBase) {
        Image* img = mSegment->GetImage();
        Rect line = mLine->GetRect();
        int count = SegmentCount(mShownProgress);
        double step = double(line.mWidth - img->GetWidth() * kSegments) / (kSegments - 1) + img->GetWidth();
        for (int i = 0; i < count; ++i) g.Blit(img, line.mX + int(i * step), mSegment->mY);
    }
    if (mIsCompleted) {
        // A fade of 0..1 becomes an alpha of 0..255 over the whole screen.
        g.UseColour(Colour(0, 0, 0, int(mShownFade * 255)));
        g.Fill(0, 0, mWidth, mHeight);
    }
}

} // namespace Fen
