#pragma once
// A colour as four 0..255 channels, and its packed 0xAARRGGBB form.
#include <cstdint>

namespace Fen {

struct Colour {
    int mRed = 0, mGreen = 0, mBlue = 0, mAlpha = 255;

    Colour() = default;
    Colour(int r, int g, int b, int a = 255) : mRed(r), mGreen(g), mBlue(b), mAlpha(a) {}
    // A packed value whose alpha bits are all zero counts as opaque: 0xFF0000 is opaque red.
    explicit Colour(uint32_t packed)
        : mRed((packed >> 16) & 0xFF), mGreen((packed >> 8) & 0xFF), mBlue(packed & 0xFF),
          mAlpha(packed < 0x1000000u ? 255 : int(packed >> 24)) {}
    // Packed colour with alpha taken from the fraction f (clamped to 0..255).
    static Colour Fade(uint32_t rgb, double f);

    bool operator==(const Colour&) const = default;
    uint32_t ToInt() const {
        return (uint32_t(mAlpha & 0xFF) << 24) | (uint32_t(mRed & 0xFF) << 16) |
               (uint32_t(mGreen & 0xFF) << 8) | uint32_t(mBlue & 0xFF);
    }
    bool IsOpaqueWhite() const { return mRed == 255 && mGreen == 255 && mBlue == 255 && mAlpha == 255; }

    static const Colour Black;
    static const Colour White;
};

} // namespace Fen
