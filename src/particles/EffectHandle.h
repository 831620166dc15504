#pragma once
// What SpawnEffect hands out: the caller's grip on an effect that lives on the particle
// overlay. The overlay nulls the effect when it deletes it; every operation then does
// nothing. Owners call Stop and then cGlobalParticles::DestroyHandle when they let go.
namespace Fen {

class Graphics;
class ParticlesCommon;

class EffectHandle {
public:
    EffectHandle(ParticlesCommon* effect, bool ownedByOverlay, bool drawnByOwner)
        : mEffect(effect), mOwnedByOverlay(ownedByOverlay), mDrawnByOwner(drawnByOwner) {}
    EffectHandle(const EffectHandle&) = delete;
    EffectHandle& operator=(const EffectHandle&) = delete;

    void StartAt(float x, float y);
    void SetLoop(bool on = true);
    void Advance(float seconds);
    void Stop();
    void MoveTo(float x, float y, bool follow);
    // For an effect drawn by its owner.
    void Draw(Graphics& g);
    bool IsAlive() const { return mEffect != nullptr; }

    ParticlesCommon* mEffect;  // null once the overlay deleted it
    bool mOwnedByOverlay;      // the overlay deletes this handle with the effect
    bool mDrawnByOwner;        // the overlay updates the effect but does not draw it
};

} // namespace Fen
