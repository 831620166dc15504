#pragma once
// The game's own emitter, driven by a 128-byte parameter file: it simulates its particles
// and draws them from the shared sprite sheet IMAGE_PARTS. Particles are kept oldest
// first, so newer ones are drawn over older ones.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/particles/ParticleParams.h"
#include "src/particles/ParticlePool.h"
#include "src/particles/ParticlesCommon.h"

namespace Fen {

class Image;

class Particles : public ParticlesCommon {
public:
    // Not emitting, no parameters loaded, the sheet IMAGE_PARTS as it is bound now.
    Particles();
    ~Particles() override;

    // The parameter block from the first `size` bytes of a parameter file.
    void LoadParams(const uint8_t* bytes, size_t size);
    // A copy of the parameters and the image; no particles and not emitting.
    std::unique_ptr<Particles> Clone() const;

    void StartAt(float x, float y) override;
    void Start() override;
    void Stop() override;
    void MoveTo(float x, float y, bool follow) override;
    void Advance(float) override {}
    void SetLoop(bool) override {}
    void Draw(Graphics& g) override;
    Rect Area() override;
    void Update(float dt) override;
    bool IsDone() const override { return mStopped && mCount == 0; }
    void Finish() override { mStopped = true; }
    bool IsLegacy() const override { return true; }
    void SetTag(int) override {}

    const ParticleParams& Params() const { return mParams; }
    ParticleParams& Params() { return mParams; }
    bool IsLoaded() const { return mLoaded; }
    int Count() const { return mCount; }
    float Age() const { return mAge; }
    const LegacyParticle* First() const { return mFirst; }
    void SetImage(Image* image);

    // Emitter age values besides the seconds since Start.
    static constexpr float kNotEmitting = -2;
    static constexpr float kForever = -1;

private:
    void Emit(int count);
    void Unlink(LegacyParticle* p);

    LegacyParticle* mFirst = nullptr;
    LegacyParticle* mLast = nullptr;
    ParticleParams mParams;
    Image* mImage = nullptr;
    bool mAnimated = false;
    float mAge = kNotEmitting;
    float mRemainder = 0;
    float mPrevX = 0, mPrevY = 0;
    float mCurX = 0, mCurY = 0;
    int mCount = 0;
    bool mStopped = false;
    bool mLoaded = false;
};

} // namespace Fen
