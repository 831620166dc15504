#pragma once
// What every particle effect of the game offers, whatever plays it: an emitter of the
// effect library (Particles2) or the game's own emitter from a parameter file (Particles).
// Effects are asked for by name (CreateParticles, ParticleFactory.h); positions are
// screen pixels.
#include "framework/graphics/Rect.h"

namespace Fen {

class Graphics;

class ParticlesCommon {
public:
    ParticlesCommon() = default;
    ParticlesCommon(const ParticlesCommon&) = delete;
    ParticlesCommon& operator=(const ParticlesCommon&) = delete;
    virtual ~ParticlesCommon() = default;

    virtual void StartAt(float x, float y) = 0;
    virtual void Start() = 0;
    // No more emission; the particles out run their course.
    virtual void Stop() = 0;
    // With `follow` the particles already out move along; without, they stay where they
    // are and new ones come from the new place.
    virtual void MoveTo(float x, float y, bool follow) = 0;
    // Restarts and runs the effect ahead by `seconds` (a pre-run).
    virtual void Advance(float seconds) = 0;
    virtual void SetLoop(bool on) = 0;
    virtual void Draw(Graphics& g) = 0;
    // Every pixel the next Draw may touch, in the drawing's coordinates (empty when it
    // draws nothing); screens redraw this area while the effect runs.
    virtual Rect Area() = 0;
    virtual void Update(float dt) = 0;
    virtual bool IsDone() const = 0;
    virtual void Finish() = 0;
    virtual bool IsLegacy() const = 0;
    virtual void SetTag(int tag) = 0;
};

} // namespace Fen
