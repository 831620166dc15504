/*
 * Simulates one emitter instance over its shared, read-only definition. Update cuts the elapsed
 * time into steps of at most kMaxStepMs. Each Step first works out how many births fit under
 * kMaxLiveParticles. Advance then moves the timeline and calls Emit per type for the span covered,
 * with Spawn creating particles. Finally Move ages, moves and culls the particles of every type.
 * All randomness comes from mRandom, so the same seed and the same sequence of calls give the same
 * particles.
 */
#include "platform/particles/EmitterState.h"

#include <algorithm>
#include <cmath>

namespace Fen {

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Random keeps the frame drawn at birth. Anim counts frames at mFrameFps from that frame: 4
// frames, 10 fps, age 0.35 s and phase 1 give fmod(4.5, 4), which is frame 0. Life spreads the
// frames over the life: age 0.5 of 1 s with 4 frames is frame 2.
uint32_t FrameOf(const ParticleTypeDef& def, const SimParticle& p, int count) {
    if (count <= 1) return 0;
    switch (def.mFrameMode) {
    case FrameMode::First: return 0;
    case FrameMode::Random: return uint32_t(p.mFramePhase);
    case FrameMode::Anim:  // in double: a huge rate times the age does not fit an int
        return uint32_t(std::fmod(double(p.mAge) * def.mFrameFps + p.mFramePhase, double(count)));
    case FrameMode::Life: return uint32_t(std::min(count - 1, int(p.mAge / p.mLife * float(count))));
    }
    return 0;
}
} // namespace

EmitterState::EmitterState(std::shared_ptr<const EmitterDef> def, uint32_t seed)
    : mDef(std::move(def)), mRandom(seed) {
    // There is one TypeState per definition type, index for index. Loop, interpolation and
    // position are copied so one instance can change them without touching the shared definition.
    mTypes.resize(mDef->mTypes.size());
    mLoop = mDef->mLoop;
    mInterpolation = mDef->mInterpolation;
    mX = mDef->mX;
    mY = mDef->mY;
}

int EmitterState::ParticleCount() const {
    size_t n = 0;
    for (const TypeState& t : mTypes) n += t.mParticles.size();
    return int(n);
}

bool EmitterState::Ended() const {
    // A looping emitter never ends by itself; it must be interrupted, and then its last particles
    // must die.
    bool emitting = !mInterrupted && (mLoop != MAGIC_NOLOOP || mTime < mDef->mDuration);
    return !emitting && ParticleCount() == 0;
}

void EmitterState::Restart(double ms) {
    for (TypeState& t : mTypes) {
        t.mParticles.clear();
        t.mCarry = 0;
    }
    // Non-finite times become 0 and other times are clamped into the timeline. The carry is reset
    // so no owed fraction spills into the new start, and mInterrupted is left as it is.
    mTime = std::clamp(std::isfinite(ms) ? ms : 0.0, 0.0, mDef->mDuration);
}

bool EmitterState::Update(double ms) {
    // For example, 45 ms runs as steps of 20, 20 and 5 ms. Negative or non-finite input runs no
    // step.
    if (!std::isfinite(ms) || ms < 0) ms = 0;
    while (ms > 0) {
        double step = std::min(ms, kMaxStepMs);
        Step(step);
        ms -= step;
    }
    return !Ended();
}

// Births first, then every particle moves by the step: a particle born in a step has
// lived through it when the step ends.
void EmitterState::Step(double ms) {
    // Room is computed once per step, so births in this step plus the particles alive at its start
    // never exceed kMaxLiveParticles.
    mRoom = size_t(kMaxLiveParticles) - std::min(size_t(ParticleCount()), size_t(kMaxLiveParticles));
    // An interrupted emitter stops emitting, but its particles keep moving until they die.
    if (!mInterrupted) Advance(ms);
    const float dt = float(ms / 1000.0);
    for (size_t i = 0; i < mTypes.size(); ++i) Move(mDef->mTypes[i], mTypes[i], dt);
}

void EmitterState::Advance(double ms) {
    const double duration = mDef->mDuration;
    double left = ms;
    while (left > 0) {
        // NOLOOP stops at the end. FOREVER stays at the end and keeps emitting at the final rate
        // without bursts. Any other loop value wraps to 0 and spends the rest of the step:
        // duration 1000, time 990 and 20 ms left emit over [990, 1000) and then [0, 10).
        if (mTime >= duration) {
            if (mLoop == MAGIC_NOLOOP) return;
            if (mLoop == MAGIC_FOREVER) {
                // The pass is over: emission goes on at the rate of the timeline's end.
                for (size_t i = 0; i < mTypes.size(); ++i)
                    Emit(mDef->mTypes[i], mTypes[i], duration, duration + left, false);
                return;
            }
            mTime = 0;  // repeat: the bursts fire again
        }
        double to = std::min(duration, mTime + left);
        for (size_t i = 0; i < mTypes.size(); ++i) Emit(mDef->mTypes[i], mTypes[i], mTime, to, true);
        left -= to - mTime;
        mTime = to;
    }
}

void EmitterState::Emit(const ParticleTypeDef& def, TypeState& ts, double from, double to, bool bursts) {
    if (!def.mRate.Empty()) {
        // The rate is read at the middle of the span, clamped to the duration, and a negative rate
        // counts as 0. Only whole particles are born and the fraction carries over: 30 per second
        // over 20 ms adds 0.6, then 1.2 next step, giving one birth with 0.2 left.
        double rate = std::max(0.0f, def.mRate.Eval(float(std::min((from + to) / 2, mDef->mDuration))));
        ts.mCarry += rate * (to - from) / 1000.0;
        int n = int(ts.mCarry);
        ts.mCarry -= n;
        // Births that do not fit in mRoom are dropped rather than owed, because the carry has
        // already been reduced.
        for (int i = 0; i < n && mRoom > 0; ++i) Spawn(def, ts);
    }
    if (!bursts) return;
    // A burst fires in the span whose start is at or before its time and whose end is after it, so
    // it fires once per pass.
    for (const ParticleTypeDef::Burst& b : def.mBursts)
        if (b.mAt >= from && b.mAt < to)
            for (int i = 0; i < b.mCount && mRoom > 0; ++i) Spawn(def, ts);
}

void EmitterState::Spawn(const ParticleTypeDef& def, TypeState& ts) {
    if (mRoom == 0) return;
    --mRoom;
    SimParticle p;
    // The sqrt of a uniform value spreads points evenly over the disc instead of bunching them at
    // the centre. Without a radius, the point is uniform in an area centred before the offset is
    // added.
    if (def.mRadius > 0) {
        float r = def.mRadius * std::sqrt(mRandom.Unit()), a = kTwoPi * mRandom.Unit();
        p.mOut.mX = r * std::cos(a);
        p.mOut.mY = r * std::sin(a);
    } else {
        p.mOut.mX = (mRandom.Unit() - 0.5f) * def.mAreaW;
        p.mOut.mY = (mRandom.Unit() - 0.5f) * def.mAreaH;
    }
    p.mOut.mX += def.mOffsetX;
    p.mOut.mY += def.mOffsetY;
    float dir = def.mDirection + def.mSpread * (mRandom.Unit() - 0.5f);
    float speed = mRandom.Range(def.mSpeedMin, def.mSpeedMax);
    // Direction 0 points toward negative y, and rising angles turn toward positive x: 90 degrees
    // moves along +x.
    p.mVx = std::sin(dir) * speed;
    p.mVy = -std::cos(dir) * speed;
    // Life is kept at 1 ms or more, so the age-to-life fractions stay finite.
    p.mLife = std::max(0.001f, mRandom.Range(def.mLifeMin, def.mLifeMax));
    // The size multiplier lies in (1 - mSizeVar, 1].
    p.mSizeMul = 1.0f - def.mSizeVar * mRandom.Unit();
    p.mOut.mAngle = mRandom.Range(def.mAngleMin, def.mAngleMax);
    p.mSpin = mRandom.Range(def.mSpinMin, def.mSpinMax);
    const int frames = def.FrameCount();
    // A frame index from 0 to frames - 1 is drawn for every set with more than one frame, whatever
    // the mode.
    p.mFramePhase = frames > 1 ? float(std::min(frames - 1, int(mRandom.Unit() * float(frames)))) : 0;
    p.mOut.mSize = def.mSizeTable[0] * p.mSizeMul;
    p.mOut.mColour = def.mColourTable[0];
    p.mOut.mFrame = FrameOf(def, p, frames);
    ts.mParticles.push_back(p);
}

void EmitterState::Move(const ParticleTypeDef& def, TypeState& ts, float dt) {
    const int frames = def.FrameCount();
    const float gx = def.mGravityX * dt, gy = def.mGravityY * dt;
    // Drag removes a share of the velocity each step: drag 2 over 20 ms keeps 0.96. A drag times
    // dt of 1 or more stops the particle instead of reversing it.
    const float keep = def.mDrag > 0 ? std::max(0.0f, 1.0f - def.mDrag * dt) : 1.0f;
    std::vector<SimParticle>& list = ts.mParticles;
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        // Survivors are compacted in place in their original order. A particle whose age reaches
        // its life is dropped without moving.
        SimParticle p = list[i];
        p.mAge += dt;
        if (p.mAge >= p.mLife) continue;
        p.mVx = (p.mVx + gx) * keep;
        p.mVy = (p.mVy + gy) * keep;
        p.mOut.mX += p.mVx * dt;
        p.mOut.mY += p.mVy * dt;
        p.mOut.mAngle += p.mSpin * dt;
        // The age fraction rounds to the nearest of the 256 table entries: half the life gives
        // 127.5 + 0.5, which is entry 128.
        int step = std::min(kLifeSteps - 1, int(p.mAge / p.mLife * float(kLifeSteps - 1) + 0.5f));
        p.mOut.mSize = def.mSizeTable[step] * p.mSizeMul;
        p.mOut.mColour = def.mColourTable[step];
        p.mOut.mFrame = FrameOf(def, p, frames);
        list[out++] = p;
    }
    list.resize(out);
}

} // namespace Fen
