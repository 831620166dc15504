#pragma once
// Effects by name: a parameter file "data\\particles\\" + name makes a legacy emitter,
// anything else is looked up in the first effect file. The caller owns what it gets.
#include <memory>
#include <string>

#include "src/particles/ParticlesCommon.h"

namespace Fen {

// A new effect, not started. Never null: an unknown name gives an effect that draws
// nothing (and the log says why).
std::unique_ptr<ParticlesCommon> CreateParticles(const std::string& name);
// A copy of a prototype with no particles and not started.
std::unique_ptr<ParticlesCommon> CloneParticles(const ParticlesCommon& prototype);
// For a screen that owns and draws its effect: created, looping when asked, and started
// at (x, y). The main menu's waterfall: StartParticles("vol", 630, 270, true), then
// Update(0.01f) every update step and Draw(g) after the layout.
std::unique_ptr<ParticlesCommon> StartParticles(const std::string& name, float x, float y, bool loop);

} // namespace Fen
