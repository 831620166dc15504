/*
 * Reads and writes ParticleParams as a fixed 128-byte little-endian block. Fields names every
 * member with its byte offset just once, and both Read and Write pass it a lambda, so the two
 * directions share one layout. Get and Put move each value through an unsigned integer of its size
 * with memcpy, which carries a float as its bit pattern.
 */
#include "platform/particles/ParticleParams.h"

#include <cstring>

namespace Fen {

namespace {

// Little-endian loads and stores of one field at its offset.
template <class T>
void Get(const uint8_t* bytes, size_t size, size_t at, T& field) {
    // A field that runs past `size` is left unchanged. With size 10, mFrame, mBlend and mEmission
    // (bytes 0..7) are read, but mLifetime would need bytes 8..11 and is skipped.
    if (at + sizeof(T) > size) return;
    uint64_t v = 0;
    for (size_t i = 0; i < sizeof(T); ++i) v |= uint64_t(bytes[at + i]) << (8 * i);
    if constexpr (sizeof(T) == 4) {
        uint32_t w = uint32_t(v);
        std::memcpy(&field, &w, 4);
    } else if constexpr (sizeof(T) == 2) {
        uint16_t w = uint16_t(v);
        std::memcpy(&field, &w, 2);
    } else {
        uint8_t w = uint8_t(v);
        std::memcpy(&field, &w, 1);
    }
}

template <class T>
void Put(uint8_t* out, size_t at, const T& field) {
    uint64_t v = 0;
    if constexpr (sizeof(T) == 4) {
        uint32_t w;
        std::memcpy(&w, &field, 4);
        v = w;
    } else if constexpr (sizeof(T) == 2) {
        uint16_t w;
        std::memcpy(&w, &field, 2);
        v = w;
    } else {
        uint8_t w;
        std::memcpy(&w, &field, 1);
        v = w;
    }
    for (size_t i = 0; i < sizeof(T); ++i) out[at + i] = uint8_t(v >> (8 * i));
}

// Visits every field with its offset: one list for reading and writing.
template <class P, class F>
void Fields(P& p, F&& f) {
    f(0, p.mFrame);
    f(2, p.mBlend);
    f(4, p.mEmission);
    f(8, p.mLifetime);
    f(12, p.mLifeMin);
    f(16, p.mLifeMax);
    f(20, p.mDirection);
    f(24, p.mSpread);
    // mRelative is a single byte at 28, and the next field starts at 32.
    f(28, p.mRelative);
    f(32, p.mSpeedMin);
    f(36, p.mSpeedMax);
    f(40, p.mGravityMin);
    f(44, p.mGravityMax);
    f(48, p.mRadialMin);
    f(52, p.mRadialMax);
    f(56, p.mTangentialMin);
    f(60, p.mTangentialMax);
    f(64, p.mSizeStart);
    f(68, p.mSizeEnd);
    f(72, p.mSizeVar);
    f(76, p.mSpinStart);
    f(80, p.mSpinEnd);
    f(84, p.mSpinVar);
    for (int i = 0; i < 4; ++i) f(88 + 4 * size_t(i), p.mColourStart[i]);
    for (int i = 0; i < 4; ++i) f(104 + 4 * size_t(i), p.mColourEnd[i]);
    f(120, p.mColourVar);
    f(124, p.mAlphaVar);
}

} // namespace

void ParticleParams::Read(const uint8_t* bytes, size_t size) {
    if (!bytes) return;
    Fields(*this, [&](size_t at, auto& field) { Get(bytes, size, at, field); });
}

void ParticleParams::Write(uint8_t out[kSize]) const {
    // Zeroing first fills the gaps between fields, such as bytes 29..31, so every write gives the
    // same bytes.
    std::memset(out, 0, kSize);
    Fields(*this, [&](size_t at, const auto& field) { Put(out, at, field); });
}

} // namespace Fen
