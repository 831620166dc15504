/*
 * Draws a test board: a prebuilt sky-and-river background, a crane arm, and a procedurally drawn
 * hook on a rope that follows the mouse. It also shows fading elliptical ripples and a panel of
 * framework widgets that drive the application's mute, music level and shutdown. Both images are
 * built pixel by pixel once, in the constructor. UpdateSelf ages the ripples and drops old ones.
 * DrawSelf paints background, arm, ripples, rope, texts and panel in that order. Mouse moves steer
 * the hook, and clicks in the water or the Cast button add a ripple and count a cast.
 */
#include "src/menu/WelcomeBoard.h"

#include <algorithm>
#include <cmath>

#include "framework/app/AppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/resources/SysFont.h"
#include "framework/util/Random.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/Slider.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/KeyCodes.h"

namespace Fen {

namespace {
constexpr int kCraneX = 512, kCraneY = 150;  // where the rope hangs from

// Blends each RGB channel linearly and rounds to nearest; alpha is always 0xFF. For one channel
// going from 0x00 to 0xFF at t = 0.5: 0 + 255·0.5 + 0.5 = 128.
uint32_t Mix(uint32_t a, uint32_t b, float t) {
    auto ch = [&](int shift) {
        float va = float((a >> shift) & 0xFF), vb = float((b >> shift) & 0xFF);
        return uint32_t(va + (vb - va) * t + 0.5f) << shift;
    };
    return 0xFF000000u | ch(16) | ch(8) | ch(0);
}
} // namespace

WelcomeBoard::WelcomeBoard() {
    BuildBackground();
    BuildHook();
    mTitleFont = std::make_unique<SysFont>("DejaVu Sans", 40, true, false, false, true);
    mTextFont = std::make_unique<SysFont>("DejaVu Sans", 12);

    // A small panel of the framework's own controls, bottom right.
    mPanel = Rect(1024 - 300, 768 - 200, 280, 180);
    // The panel is at (724, 568). The label rows in DrawPanel use the same px/py offsets, so
    // widget positions and labels must change together.
    const int px = mPanel.mX + 16, py = mPanel.mY + 36;
    mNameEdit = new EditWidget(ID_NAME, this);
    mNameEdit->mMaxChars = 16;
    mNameEdit->SetBounds(px + 80, py, 168, 24);
    mMuteBox = new Checkbox(nullptr, nullptr, ID_MUTE, this);
    mMuteBox->SetBounds(px + 80, py + 36, 18, 18);
    mMusicSlider = new Slider(nullptr, nullptr, ID_MUSIC, this);
    mMusicSlider->SetBounds(px + 80, py + 66, 168, 18);
    mCastButton = new ButtonWidget(ID_CAST, this);
    mCastButton->SetLabel(L"Cast");
    mCastButton->SetBounds(px, py + 100, 120, 30);
    mQuitButton = new ButtonWidget(ID_QUIT, this);
    mQuitButton->SetLabel(L"Quit");
    mQuitButton->SetBounds(px + 128, py + 100, 120, 30);
    for (Widget* w : std::initializer_list<Widget*>{mNameEdit, mMuteBox, mMusicSlider, mCastButton, mQuitButton})
        AddChild(w);
    // Starts the slider and checkbox from the application's current music level and mute state.
    if (gAppBase) {
        mMusicSlider->SetValue(gAppBase->mMusicLevel);
        mMuteBox->SetChecked(gAppBase->IsMuted());
    }
    mCastButton->ShowHandCursor(true);
    mQuitButton->ShowHandCursor(true);
}

WelcomeBoard::~WelcomeBoard() {
    // The widgets were allocated with new and added as children, so the children are removed here
    // with RemoveAllChildren(true).
    RemoveAllChildren(true);
}

void WelcomeBoard::OnButtonPressed(int id) {
    if (id == ID_CAST) {
        // Puts a ripple at a random point in the water. For non-negative Rand results, x is
        // 100..923 and y is 340..639.
        AddRipple(float(100 + Rand() % 824), float(kWaterLine + 40 + Rand() % 300));
    } else if (id == ID_QUIT && gAppBase) {
        gAppBase->ShutDownApp();
    }
}

void WelcomeBoard::OnCheckboxChanged(int id, bool checked) {
    if (id != ID_MUTE || !gAppBase) return;
    if (checked) gAppBase->MuteOn(false);
    else gAppBase->MuteOff(false);
}

void WelcomeBoard::OnSliderChanged(int id, double value) {
    if (id == ID_MUSIC && gAppBase) gAppBase->ApplyMusicLevel(value);
}

void WelcomeBoard::AddRipple(float x, float y) {
    // Button casts and clicks in the water both go through here, so both count toward mCatches.
    ++mCatches;
    mRipples.push_back({x, y, 0});
    Invalidate();
}

void WelcomeBoard::BuildBackground() {
    const int w = 1024, h = 768;
    // The background is always 1024×768, independent of the board's own size.
    mBackground.Create(w, h);
    uint32_t* p = mBackground.GetBits();
    for (int y = 0; y < h; ++y) {
        uint32_t c;
        if (y < kWaterLine) {
            c = Mix(0xFF8CCBEEu, 0xFFE8F6FBu, float(y) / kWaterLine);  // sky
        } else {
            float t = float(y - kWaterLine) / float(h - kWaterLine);
            c = Mix(0xFF2E9CA8u, 0xFF0E3B4Cu, t);  // river, darker with depth
        }
        for (int x = 0; x < w; ++x) {
            uint32_t px = c;
            // Far bank: a soft green band of hills just above the water.
            float hill = kWaterLine - 40 - 25 * std::sin(x * 0.012f) - 12 * std::sin(x * 0.031f + 1.0f);
            // Above the water line, rows below the hill curve are shaded from light to dark green
            // over 60 px. At x = 0 the curve sits near y = 300 − 40 − 0 − 12·sin(1) ≈ 250.
            if (y < kWaterLine && y > hill) px = Mix(0xFF6FB35Au, 0xFF3E7F3Bu, float(y - hill) / 60.0f);
            // Light ripples on the surface.
            if (y >= kWaterLine && y < kWaterLine + 60 && ((x + y * 3) / 7) % 23 == 0)
                px = Mix(px, 0xFFFFFFFFu, 0.25f);
            // In the top 60 rows of water, the diagonal pattern (x + 3y)/7 mod 23 == 0 is
            // lightened 25% toward white.
            p[size_t(y) * w + x] = px;
        }
    }
    mBackground.BitsChanged();
}

void WelcomeBoard::BuildHook() {
    // A crane hook: a shank with an eye on top and a curved point, drawn by distance.
    const int w = 40, h = 64;
    mHook.Create(w, h);
    uint32_t* p = mHook.GetBits();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            // d ends as the smallest distance from the pixel centre to any hook stroke. These are
            // the eye ring (radius 5 around (20,7)), the shank at x = 20, the arc of radius 8
            // around (12,44), and the point at x = 4.
            float d = 1e9f;
            // eye
            d = std::min(d, std::fabs(std::hypot(fx - 20, fy - 7) - 5.0f));
            // shank
            if (fy > 12 && fy < 44) d = std::min(d, std::fabs(fx - 20));
            // curve
            float r = std::hypot(fx - 12, fy - 44);
            if (fy >= 44) d = std::min(d, std::fabs(r - 8.0f));
            // point
            if (fx < 8 && fy > 34 && fy < 44) d = std::min(d, std::fabs(fx - 4));
            // Pixels within 2.2 px of a stroke are opaque and fade to nothing at 3.2 px. Pixels
            // with zero coverage are not written.
            float a = std::clamp(3.2f - d, 0.0f, 1.0f);
            if (a > 0) p[size_t(y) * w + x] = (uint32_t(a * 255) << 24) | 0x3A4650u;
        }
    mHook.BitsChanged();
}

void WelcomeBoard::UpdateSelf() {
    BaseBoard::UpdateSelf();
    if (mRipples.empty()) return;
    // Each update ages a ripple by 0.01, so it is removed after about 121 updates, once its age
    // passes 1.2.
    for (auto& r : mRipples) r.age += 0.01f;
    mRipples.erase(std::remove_if(mRipples.begin(), mRipples.end(),
                                  [](const Ripple& r) { return r.age > 1.2f; }),
                   mRipples.end());
    Invalidate();
}

void WelcomeBoard::DrawRope(Graphics& g) {
    g.UseColour(Colour(60, 50, 40));
    g.Line(kCraneX, kCraneY, mMouseX, mMouseY);
    g.Line(kCraneX + 1, kCraneY, mMouseX + 1, mMouseY);
    // atan2(dx, dy) measures the angle from straight down. The hook is placed so its pivot (20,4),
    // near the eye, sits on the rope end at the mouse.
    double angle = std::atan2(double(mMouseX - kCraneX), double(mMouseY - kCraneY));
    g.UseSmoothing(true);
    g.BlitRotated(&mHook, float(mMouseX - 20), float(mMouseY - 4), angle, 20.0f, 4.0f);
}

void WelcomeBoard::DrawSelf(Graphics& g) {
    g.Blit(&mBackground, 0, 0);

    // The crane's arm over the river.
    g.UseColour(Colour(240, 140, 40));
    g.Fill(kCraneX - 160, kCraneY - 12, 170, 12);
    g.UseColour(Colour(60, 50, 40));
    g.Outline(kCraneX - 160, kCraneY - 12, 170, 12);

    for (const auto& r : mRipples) {
        // Over its life a ripple grows from radius 10 to 82. Its alpha starts clamped at 255 (306
        // at age 0) and reaches 0 at 1.2. It is drawn as a 48-segment ellipse squashed to 0.35
        // height.
        float radius = 10 + r.age * 60;
        int alpha = std::clamp(int(255 * (1.2f - r.age)), 0, 255);
        g.UseColour(Colour(255, 255, 255, alpha));
        const int n = 48;
        for (int i = 0; i < n; ++i) {
            double a0 = i * 2 * M_PI / n, a1 = (i + 1) * 2 * M_PI / n;
            g.Line(int(r.x + radius * std::cos(a0)), int(r.y + radius * 0.35 * std::sin(a0)),
                   int(r.x + radius * std::cos(a1)), int(r.y + radius * 0.35 * std::sin(a1)));
        }
    }
    DrawRope(g);

    g.UseFont(mTitleFont.get());
    g.UseColour(Colour(255, 255, 255));
    std::wstring title = L"Fenwater: Streams";
    g.Text(title, (mWidth - g.StringWidth(title)) / 2, 90);

    g.UseFont(mTextFont.get());
    g.UseColour(Colour(20, 40, 50));
    std::wstring help = L"Move the hook with the mouse and click into the water. "
                        L"Alt+Enter switches the screen mode, Escape quits.";
    g.Text(help, (mWidth - g.StringWidth(help)) / 2, 126);
    g.UseColour(Colour(255, 255, 255));
    g.Text(L"Casts: " + std::to_wstring(mCatches), 20, mHeight - 24);
    DrawPanel(g);
}

void WelcomeBoard::DrawPanel(Graphics& g) {
    g.UseColour(Colour(8, 30, 40, 170));
    g.Fill(mPanel);
    g.UseColour(Colour(240, 140, 40));
    g.Outline(mPanel.mX, mPanel.mY, mPanel.mWidth - 1, mPanel.mHeight - 1);
    g.UseColour(Colour(255, 255, 255));
    const int px = mPanel.mX + 16, py = mPanel.mY + 36;
    g.Text(L"Deck controls", px, mPanel.mY + 22);
    g.Text(L"Captain", px, py + 17);
    g.Text(L"Mute", px, py + 50);
    g.Text(L"Music", px, py + 80);
}

void WelcomeBoard::OnMouseMove(int x, int y) {
    mMouseX = x;
    // Keeps the hook at least 20 px below the crane, so the rope never flips above the arm.
    mMouseY = std::max(y, kCraneY + 20);
    Invalidate();
}

void WelcomeBoard::OnMouseDrag(int x, int y) { OnMouseMove(x, y); }

void WelcomeBoard::OnMousePress(int x, int y, int /*button*/, int clickCount) {
    // Only presses in the water and outside the widget panel make ripples.
    if (clickCount > 0 && y >= kWaterLine && !mPanel.Contains(x, y)) AddRipple(float(x), float(y));
}

void WelcomeBoard::OnKeyPress(int key) {
    // Escape asks the application to shut down; the base handler still sees every key.
    if (key == KEYCODE_ESCAPE && gAppBase) gAppBase->ShutDownApp();
    BaseBoard::OnKeyPress(key);
}

} // namespace Fen
