#pragma once
// A running emitter: its place on the timeline, its live particles per type and its own
// random generator, so that an emitter replays exactly from the same seed.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/particles/EffectDefs.h"

namespace Fen {

// Small, fast and good enough for looks (xorshift32).
class ParticleRandom {
public:
    explicit ParticleRandom(uint32_t seed = 1) { Seed(seed); }
    void Seed(uint32_t seed) { mState = seed ? seed : 0x9E3779B9u; }
    uint32_t Next() {
        mState ^= mState << 13;
        mState ^= mState >> 17;
        mState ^= mState << 5;
        return mState;
    }
    // 0 <= value < 1
    float Unit() { return float(Next() >> 8) * (1.0f / 16777216.0f); }
    float Range(float a, float b) { return a + (b - a) * Unit(); }

private:
    uint32_t mState = 1;
};

struct SimParticle {
    MagicParticle mOut;  // what the game reads (and may move)
    float mVx = 0, mVy = 0;
    float mAge = 0, mLife = 1;  // seconds
    float mSizeMul = 1;
    float mSpin = 0;            // degrees per second
    float mFramePhase = 0;      // for animated frames
};

class EmitterState {
public:
    EmitterState(std::shared_ptr<const EmitterDef> def, uint32_t seed);

    // Advances by `ms` in steps of at most kMaxStepMs; false once ended (see Magic_Update).
    bool Update(double ms);
    void Restart(double ms);
    bool Ended() const;

    struct TypeState {
        std::vector<SimParticle> mParticles;
        double mCarry = 0;  // emission owed from earlier steps
        int mTextureId = 0;
    };

    const EmitterDef& Def() const { return *mDef; }
    void Reseed(uint32_t seed) { mRandom.Seed(seed); }
    int ParticleCount() const;

    std::vector<TypeState> mTypes;
    double mTime = 0;  // ms on the timeline
    int mLoop = MAGIC_NOLOOP;
    bool mInterrupted = false;
    bool mInterpolation = true;
    float mX = 0, mY = 0;

    static constexpr double kMaxStepMs = 20;

private:
    void Step(double ms);
    // Moves the timeline by `ms`, emitting on the way.
    void Advance(double ms);
    // Emission during [from, to) of the timeline (to <= duration).
    void Emit(const ParticleTypeDef& def, TypeState& ts, double from, double to, bool bursts);
    void Spawn(const ParticleTypeDef& def, TypeState& ts);
    void Move(const ParticleTypeDef& def, TypeState& ts, float dt);

    std::shared_ptr<const EmitterDef> mDef;
    ParticleRandom mRandom;
    // Births still allowed in this step (kMaxLiveParticles less those alive).
    size_t mRoom = 0;
};

} // namespace Fen
