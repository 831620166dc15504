#pragma once
// The 128-byte parameter block of a legacy emitter ("data\\particles\\" + name), read and
// written field by field in little-endian order so that the files do not depend on the
// compiler's layout.
#include <cstddef>
#include <cstdint>

namespace Fen {

struct ParticleParams {
    static constexpr size_t kSize = 128;
    static constexpr int kBlendNormal = 6;  // any other value draws additively

    int16_t mFrame = 0;   // cell of IMAGE_PARTS when that image is not animated
    int16_t mBlend = 0;
    int32_t mEmission = 0;  // particles per second
    float mLifetime = 0;    // seconds; -1 for ever
    float mLifeMin = 0, mLifeMax = 0;
    float mDirection = 0, mSpread = 0;  // radians
    uint8_t mRelative = 0;              // direction follows the emitter's motion
    float mSpeedMin = 0, mSpeedMax = 0;
    float mGravityMin = 0, mGravityMax = 0;
    float mRadialMin = 0, mRadialMax = 0;
    float mTangentialMin = 0, mTangentialMax = 0;
    float mSizeStart = 0, mSizeEnd = 0, mSizeVar = 0;
    float mSpinStart = 0, mSpinEnd = 0, mSpinVar = 0;
    float mColourStart[4] = {0, 0, 0, 1};  // red, green, blue, alpha 0..1
    float mColourEnd[4] = {0, 0, 0, 1};
    float mColourVar = 0, mAlphaVar = 0;

    // Takes the fields that lie wholly inside the first `size` bytes; the others keep
    // their values.
    void Read(const uint8_t* bytes, size_t size);
    void Write(uint8_t out[kSize]) const;
};

} // namespace Fen
