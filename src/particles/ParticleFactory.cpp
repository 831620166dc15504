/*
 * Builds effects by name: a parameter file that opens gives a legacy Particles filled from its
 * bytes, and any other name gives a Particles2 that looks itself up in the first effect file.
 * Cloning picks the concrete type by IsLegacy, and StartParticles chains creation, looping and
 * starting.
 */
#include "src/particles/ParticleFactory.h"

#include "framework/files/PakFile.h"
#include "framework/files/ProcessLog.h"
#include "src/particles/Particles.h"
#include "src/particles/Particles2.h"

namespace Fen {

std::unique_ptr<ParticlesCommon> CreateParticles(const std::string& name) {
    if (!name.empty()) {
        if (PFILE* f = pak_fopen("data\\particles\\" + name, "rb")) {
            // The buffer starts zeroed, and a short read is only logged: the effect is still
            // built, with n passed on as the size.
            uint8_t bytes[ParticleParams::kSize] = {};
            size_t n = pak_fread(bytes, 1, sizeof bytes, f);
            pak_fclose(f);
            if (n < sizeof bytes)
                FEN_LOG_ERROR("Particle parameter file is short: \"%s\" (%zu of %zu bytes)", name.c_str(), n,
                              sizeof bytes);
            auto legacy = std::make_unique<Particles>();
            legacy->LoadParams(bytes, n);
            return legacy;
        }
    }
    return std::make_unique<Particles2>(name);
}

std::unique_ptr<ParticlesCommon> CloneParticles(const ParticlesCommon& prototype) {
    // The static_cast depends on IsLegacy being true for Particles and false for Particles2.
    if (prototype.IsLegacy()) return static_cast<const Particles&>(prototype).Clone();
    return static_cast<const Particles2&>(prototype).Clone();
}

std::unique_ptr<ParticlesCommon> StartParticles(const std::string& name, float x, float y, bool loop) {
    std::unique_ptr<ParticlesCommon> effect = CreateParticles(name);
    // Looping is set before StartAt, so the effect runs in that mode from its first update.
    if (loop) effect->SetLoop(true);
    effect->StartAt(x, y);
    return effect;
}

} // namespace Fen
