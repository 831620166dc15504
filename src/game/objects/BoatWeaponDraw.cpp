// BoatWeapon on the screen: the arm with its glow, the rope and the hook, and the
// level-design aid.
#include <algorithm>
#include <cmath>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "src/game/objects/Boat.h"
#include "src/game/objects/BoatWeapon.h"
#include "src/particles/EffectHandle.h"
#include "src/resources/AnimInstance.h"
#include "src/util/Bender.h"
#include "src/util/RopeStrip.h"

namespace Fen {

// Turns the arm's boat-relative place into screen pixels and floors it so the picture lands on
// whole pixels. A glow above zero adds a second, additive pass of the same picture, up to 30%
// alpha at full glow: glow 1 gives int(255 × 0.3) = 76. Saving and restoring the state keeps tint
// and blend from reaching later draws.
void BoatWeapon::DrawBody(Graphics& g) {
    MemoryImage* arm = ArmImage();
    if (!arm) return;
    const int x = int(std::floor(ScreenX(mArmPos[0]))), y = int(std::floor(ScreenY(mArmPos[1])));
    g.SaveState();
    g.UseTint(false);
    g.Blit(arm, x, y);
    if (mGlow > 0) {
        g.UseBlend(DRAWMODE_ADDITIVE);
        g.UseTint(true);
        g.UseColour(Colour(255, 255, 255, int(255 * mGlow * 0.3f)));
        g.Blit(arm, x, y);
    }
    g.RestoreState();
}

// The rope runs from the pivot to the rope's end, both in screen coordinates. The bent pictures
// are used only when the strip has a set, bowed by mBend. Both ways of drawing fade with
// mRopeAlpha.
void BoatWeapon::DrawRope(Graphics& g) {
    g.SaveState();
    const float px = ScreenX(mPivot[0]), py = ScreenY(mPivot[1]);
    const float ex = ScreenX(mRopeEnd[0]), ey = ScreenY(mRopeEnd[1]);
    if (mRopeStrip && mRopeStrip->GetSet()) {
        g.UseTint(true);
        g.UseColour(Colour(255, 255, 255, int(255 * mRopeAlpha)));
        RopeStrip::Draw(g, *mRopeStrip, px, py, ex, ey, mBend);
    } else {
        // Without the rope's pictures: a plain dark line.
        g.UseColour(Colour(40, 40, 40, int(255 * mRopeAlpha)));
        g.Line(int(px), int(py), int(ex), int(ey));
    }
    g.UseTint(false);
    // Back to untinted opaque white, so the hook is drawn unfaded whatever colour the rope used.
    g.UseColour(Colour(255, 255, 255, 255));
    if (MemoryImage* hook = mHook ? mHook->CurrentImage() : nullptr) {
        // The hook turns with the rope about the ring it hangs by.
        const Matrix3 m = Matrix3::Translation(ex, ey) * Matrix3::Rotation(mAngle) *
                          Matrix3::Translation(hook->GetWidth() / 2.0 - mHookBase[0],
                                               hook->GetHeight() / 2.0 - mHookBase[1]);
        g.BlitMatrix(hook, m);
    }
    if (mEffect) mEffect->Draw(g);
    g.RestoreState();
}

// The box is stored as left, top, right and bottom, so width and height are differences. The
// circle is dotted with one pixel per unit of radius and never fewer than 5: radius 10 gives 10
// dots 36 degrees apart, the first at (x, y + radius).
void BoatWeapon::DrawDesignAid(Graphics& g) {
    g.SaveState();
    g.UseColour(Colour(255, 255, 0, 255));
    g.Outline(int(mHookBox[0]), int(mHookBox[1]), int(mHookBox[2] - mHookBox[0]), int(mHookBox[3] - mHookBox[1]));
    g.UseColour(Colour(255, 0, 0, 255));
    const int n = std::max(int(mRadius), 5);
    for (int k = 0; k < n; ++k) {
        const float a = float(k) * 6.28318530718f / float(n);
        g.Fill(int(std::floor(mHookPos[0] + mRadius * std::sin(a))), int(std::floor(mHookPos[1] + mRadius * std::cos(a))), 1, 1);
    }
    g.RestoreState();
}

} // namespace Fen
