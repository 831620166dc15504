/*
 * Keeps the river's murk as a row of looping particle emitters across the level, faded as the
 * level's garbage is collected. OnLevelStart builds the emitters and sets the alpha at once.
 * Update keeps each emitter at its world place under the scroll, steps its effect and eases the
 * shown cleanliness towards the level's share at kFadeSpeed a second. Draw tints every emitter
 * with one colour, and ShowCleanliness is the only place that turns the shown value into that
 * colour: 0 gives full alpha, 1 gives none.
 */
#include "src/game/objects/Dirty.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/Graphics.h"
#include "framework/util/Random.h"
#include "platform/particles/Magic.h"
#include "src/game/GameLevel.h"
#include "src/particles/ParticleFactory.h"
#include "src/particles/Particles2.h"

namespace Fen {

Dirty::Dirty(MultiTypeHolder* holder) : GameObjectDer<GameObject, Dirty>(holder) {
    // The murk is its emitters; the picture's name is kept for the record, not drawn.
    mImage = kImage;
    mParallax = 1.0f;
    mModDraw = 0;
}

Dirty::~Dirty() = default;

// Collected over total, clamped: 3 of 12 gives 0.25, 14 of 12 gives 1, and a total of zero or less
// gives 1.
float Dirty::CleanFraction(int collected, int total) {
    if (total <= 0) return 1.0f;
    return std::clamp(float(collected) / float(total), 0.0f, 1.0f);
}

// Outside a GameLevel there is no garbage to count, so the murk shows clear.
float Dirty::LevelFraction() const {
    GameLevel* level = dynamic_cast<GameLevel*>(GetLevel());
    return level ? level->CleanFraction() : 1.0f;
}

void Dirty::ShowCleanliness(float shown) {
    mShown = shown;
    mColour[0] = mColour[1] = mColour[2] = 255;
    // Shown 0.25 gives alpha int(0.75 × 255) = 191.
    mColour[3] = std::clamp(int((1.0f - mShown) * 255.0f), 0, 255);
}

void Dirty::OnLevelStart() {
    mEmitters.clear();
    GameLevel* level = dynamic_cast<GameLevel*>(GetLevel());
    const float viewWidth = level ? float(level->ViewWidth()) : 1024.0f;
    const float viewHeight = level ? float(level->ViewHeight()) : 768.0f;
    const float width = level ? level->mWidth : viewWidth;
    const std::string name = mEffectName.empty() ? kDefaultEffect : mEffectName;
    // One emitter per whole view width of level: a level 2500 wide with a 1024 view gives 2
    // emitters, shares of 1250, at x 625 and 1875. A level narrower than the view gets none.
    const int n = viewWidth > 0 ? int(width / viewWidth) : 0;
    for (int i = 0; i < n; ++i) {
        Emitter e;
        // The effect spreads its murk round its place: each emitter stands in the middle
        // of its share of the level, so the shares meet and the level's ends are murky too.
        const float share = width / float(n);
        e.mX = float(i) * share + share / 2;
        // Each emitter sits a random 150 to 200 pixels above the view's bottom.
        e.mY = viewHeight - RandomFloat(150.0f, 200.0f);
        e.mEffect = CreateParticles(name);
        const float scroll = mScroll ? *mScroll : 0.0f;
        e.mEffect->SetLoop(true);
        // It starts at its screen place, the world x less the scroll times the parallax. It is
        // then run ahead a random 0 to 10 seconds, so the emitters do not all start in the same
        // state.
        e.mEffect->StartAt(e.mX - scroll * mParallax, e.mY);
        e.mEffect->Advance(RandomFloat(0.0f, 10.0f));
        mEmitters.push_back(std::move(e));
    }
    ShowCleanliness(LevelFraction());
}

void Dirty::Update(float dt) {
    GameObject::Update(dt);
    const float scroll = mScroll ? *mScroll : 0.0f;
    for (Emitter& e : mEmitters) {
        e.mEffect->MoveTo(e.mX - scroll * mParallax, e.mY, true);
        e.mEffect->Update(dt);
    }
    const float target = LevelFraction();
    const float step = kFadeSpeed * dt;
    float shown = mShown;
    // The value moves by at most one step a frame and snaps once within a step, so it never
    // overshoots. For example, shown 0.2, target 0.5 and dt 0.1 give a step of 0.03, so the new
    // value is 0.23.
    if (std::fabs(target - shown) >= step) shown += target > shown ? step : -step;
    else shown = target;
    ShowCleanliness(shown);
}

void Dirty::Draw(Graphics& g) {
    // Fully clear: nothing to draw.
    if (mColour[3] <= 0) return;
    g.SaveState();
    g.UseColour(Colour(mColour[0], mColour[1], mColour[2], mColour[3]));
    g.UseTint(true);
    for (Emitter& e : mEmitters) e.mEffect->Draw(g);
    g.RestoreState();
}

// Only Particles2 effects can be walked; any other effect is skipped. A particle's place is its
// position plus the offset passed in, compared by squared distance.
void Dirty::ClearAround(float x, float y, float radius) {
    const float r2 = radius * radius;
    for (Emitter& e : mEmitters) {
        auto* effect = dynamic_cast<Particles2*>(e.mEffect.get());
        if (!effect) continue;
        effect->ForEachParticle([&](MagicParticle& p, float ox, float oy) {
            const float dx = p.mX + ox - x, dy = p.mY + oy - y;
            if (dx * dx + dy * dy < r2) Magic_MoveParticle(10000.0f, 10000.0f);
        });
    }
}

std::vector<float> Dirty::EmitterPositions() const {
    std::vector<float> out;
    // In the order OnLevelStart built them, which is left to right.
    for (const Emitter& e : mEmitters) out.push_back(e.mX);
    return out;
}

} // namespace Fen
