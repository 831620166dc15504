/*
 * Shows each logo listed under Game/LogoList in turn over black, fading it in and out, then hands
 * over to the screen flow. ResLoaded loads the logos and sets up one transformer that runs from 0
 * to 1 over kSecondsPerLogo per logo. UpdateSelf advances it by 0.01 on every update. DrawSelf
 * maps the current value to a logo index and an alpha. Continue sets mDone, so ShowIntroOrMenu is
 * reached at most once, whether the fade ends or a key or click comes first.
 */
#include "src/menu/TitleScreen.h"

#include <cmath>

#include "framework/files/GameIni.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLoader.h"
#include "framework/graphics/MemoryImage.h"
#include "src/ui/GameResources.h"
#include "framework/graphics/Font.h"
#include "src/ui/ScreenFlow.h"
#include "src/ui/Lang.h"

namespace Fen {

TitleScreen::TitleScreen() = default;
TitleScreen::~TitleScreen() = default;

void TitleScreen::ResLoaded() {
    for (const std::string& name : GameIniTable().GetList("Game", "LogoList")) {
        std::unique_ptr<MemoryImage> img(LoadImageFile(name, true));
        if (img) mLogos.push_back(std::move(img));  // names that do not load are skipped
    }
    // With no logo loaded mFade stays null, and the first UpdateSelf moves on at once.
    if (!mLogos.empty())
        mFade = std::make_unique<FloatTrLine>(
            FloatTrLine::FromTo(0, 1, kSecondsPerLogo * float(mLogos.size())));
}

void TitleScreen::Continue() {
    if (mDone) return;
    mDone = true;
    if (theScreens) theScreens->ShowIntroOrMenu();
}

void TitleScreen::UpdateSelf() {
    BaseBoard::UpdateSelf();
    if (!mFade) {
        Continue();  // no logo: straight on
        return;
    }
    // When Update returns false the fade counts as over and the screen moves on; Continue ignores
    // any later call.
    if (!mFade->Update(0.01f)) Continue();
    Invalidate();
}

void TitleScreen::DrawSelf(Graphics& g) {
    g.UseColour(Colour(0, 0, 0));
    g.Fill(0, 0, mWidth, mHeight);
    size_t n = mLogos.size();
    if (n > 0 && mFade) {
        float v = mFade->Value();
        // i is the logo whose slice of [0,1] holds v, and alpha is a half sine over that slice.
        // With n = 2 and v = 0.75, i becomes 1 and alpha = 255·sin(2·0.25·π) = 255. At v = 0.5,
        // alpha is 0.
        size_t i = 0;
        while (i + 1 < n && !(v < float(i + 1) / float(n))) ++i;
        double alpha = 255.0 * std::sin(double(n) * (v - double(i) / double(n)) * M_PI);
        g.SaveState();
        g.UseTint(true);
        g.UseSmoothing(true);
        // The clamp keeps a slightly negative sine, or a value past a slice edge, inside 0..255.
        g.UseColour(Colour(255, 255, 255, std::clamp(int(alpha), 0, 255)));
        g.BlitStretched(mLogos[i].get(), Rect(0, 0, mWidth, mHeight));
        g.RestoreState();
    }
    if (FONT_DEFAULT) {
        std::wstring skip = Lang::Instance()("Skip", "Interface");
        g.UseFont(FONT_DEFAULT);
        g.UseColour(Colour(128, 128, 128));
        // The hint is centred horizontally at a fixed y of 750, whatever the board height.
        g.Text(skip, (mWidth - g.StringWidth(skip)) / 2, 750);
    }
}

void TitleScreen::OnKeyPress(int key) {
    BaseBoard::OnKeyPress(key);
    // Any key ends the logos early. The mouse handler below does the same for any button.
    Continue();
}

void TitleScreen::OnMousePress(int x, int y, int button, int clickCount) {
    BaseBoard::OnMousePress(x, y, button, clickCount);
    Continue();
}

} // namespace Fen
