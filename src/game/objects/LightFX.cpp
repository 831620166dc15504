/*
 * Makes one blinking light whose frames stay fixed while Update drives its alpha along half a sine
 * wave over mPeriod seconds. Draw can switch to additive blending for this light's own blit only.
 */
#include "src/game/objects/LightFX.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/Graphics.h"

namespace Fen {

const Guid& LightFX::TypeId() {
    static const Guid id = GuidFromString("297C8FFB-A59A-4A05-B570-78FA45415E19");
    return id;
}

LightFX::LightFX(MultiTypeHolder* holder) : GameObjectDer<GameObject, LightFX>(holder) {}

const Guid& LightFX::GetTypeId() const { return TypeId(); }

void LightFX::Update(float dt) {
    // The frames stand still; only the light's alpha moves.
    RecomputeScreenRect();
    // A zero period would divide by zero below, so such a light keeps its colour and its timer
    // never moves.
    if (mPeriod == 0) return;
    mTimer += dt;
    // Half a sine over one period: with mPeriod 2, a timer of 1 gives sin(pi/2) = 1 and alpha 255,
    // and a timer of 2 gives about 0. Past the period the sine goes negative and is clamped to 0.
    const double a = std::sin(mTimer * 3.14159265358979323846 / mPeriod) * 255.0;
    const int alpha = std::isfinite(a) ? std::clamp(int(a), 0, 255) : 0;
    mColour[0] = mColour[1] = mColour[2] = 255;
    mColour[3] = alpha;
}

void LightFX::Draw(Graphics& g) {
    const int mode = g.GetDrawMode();
    if (mAdditive) g.UseBlend(DRAWMODE_ADDITIVE);
    GameObject::Draw(g);
    // Puts back the caller's blend mode so the objects drawn after this one are unaffected.
    g.UseBlend(mode);
}

} // namespace Fen
