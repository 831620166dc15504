#pragma once
// The per-pixel arithmetic of the software renderer, one pixel at a time. These are the
// rules every fast path must reproduce bit for bit; the reference renderer uses them as is.
//
// Pixels are 0xAARRGGBB with straight (not premultiplied) alpha. All divisions by 255 are
// Div255: exact division with rounding to nearest, valid for 0 <= x <= 255 * 255.
//
//  tint        c' = Div255(c * t_c) for all four channels (alpha included)
//  normal      a = source alpha (after tint)
//              colour: d' = Div255(s * a + d * (255 - a))
//              alpha:  A' = a + Div255(A * (255 - a))   (= Div255(255 * a + A * (255 - a)))
//  additive    colour: d' = min(255, d + Div255(s * a))
//              alpha:  A' = min(255, A + a)
//
// Filtered (bilinear) sampling interpolates premultiplied texels so that transparent
// neighbours do not darken edges; such samples are blended in premultiplied form:
//  premultiply P_c = Div255(c * a), P_a = a
//  tint        T_c = Div255(t_c * t_a), T_a = t_a;  P'_x = Div255(P_x * T_x)
//  normal      d' = P + Div255(d * (255 - P_a)) for all four channels
//  additive    d' = min(255, d + P) for all four channels
// A source alpha of 0 leaves the destination unchanged and an alpha of 255 (normal mode,
// untinted) replaces it, in both forms: fast paths may skip or copy such pixels.
#include <cstdint>

namespace Fen {

struct PixelMath {
    static constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

    static uint32_t Div255(uint32_t x) { return ((x + 128) * 257) >> 16; }
    static uint32_t Channel(uint32_t px, int shift) { return (px >> shift) & 0xFF; }
    static uint32_t Alpha(uint32_t px) { return px >> 24; }
    static uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
        return (a << 24) | (r << 16) | (g << 8) | b;
    }
    static uint32_t Min255(uint32_t x) { return x > 255 ? 255 : x; }

    // Channel-wise Div255(p_x * t_x) for all four channels.
    static uint32_t Multiply(uint32_t p, uint32_t t) {
        uint32_t r = 0;
        for (int s = 0; s < 32; s += 8) r |= Div255(Channel(p, s) * Channel(t, s)) << s;
        return r;
    }
    static uint32_t Tint(uint32_t px, uint32_t tint) { return Multiply(px, tint); }

    static uint32_t BlendNormal(uint32_t dst, uint32_t src) {
        uint32_t a = Alpha(src), ia = 255 - a;
        uint32_t r = (a + Div255(Alpha(dst) * ia)) << 24;
        for (int s = 0; s < 24; s += 8)
            r |= Div255(Channel(src, s) * a + Channel(dst, s) * ia) << s;
        return r;
    }
    static uint32_t Premultiply(uint32_t px) {
        uint32_t a = Alpha(px);
        uint32_t r = a << 24;
        for (int s = 0; s < 24; s += 8) r |= Div255(Channel(px, s) * a) << s;
        return r;
    }
    static uint32_t AddSaturate(uint32_t dst, uint32_t p) {
        uint32_t r = 0;
        for (int s = 0; s < 32; s += 8) r |= Min255(Channel(dst, s) + Channel(p, s)) << s;
        return r;
    }
    static uint32_t BlendAdd(uint32_t dst, uint32_t src) {
        return AddSaturate(dst, Premultiply(src));
    }
    static uint32_t Blend(uint32_t dst, uint32_t src, int drawMode) {
        return drawMode == 1 ? BlendAdd(dst, src) : BlendNormal(dst, src);
    }

    // Premultiplied forms.
    static uint32_t PremultipliedTint(uint32_t tint) {
        uint32_t a = Alpha(tint);
        return Premultiply(tint) | (a << 24);
    }
    static uint32_t BlendNormalPremul(uint32_t dst, uint32_t p) {
        uint32_t ia = 255 - Alpha(p);
        uint32_t r = 0;
        for (int s = 0; s < 32; s += 8) r |= (Channel(p, s) + Div255(Channel(dst, s) * ia)) << s;
        return r;
    }
    static uint32_t BlendPremul(uint32_t dst, uint32_t p, int drawMode) {
        return drawMode == 1 ? AddSaturate(dst, p) : BlendNormalPremul(dst, p);
    }

    // Bilinear interpolation of four premultiplied texels with 7-bit weights fx, fy (0..127):
    // (p00 w00 + p01 w01 + p10 w10 + p11 w11 + 8192) >> 14, the weights summing to 16384.
    static uint32_t Bilinear(uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11,
                             uint32_t w00, uint32_t w01, uint32_t w10, uint32_t w11) {
        uint32_t r = 0;
        for (int s = 0; s < 32; s += 8) {
            uint32_t v = Channel(p00, s) * w00 + Channel(p01, s) * w01 +
                         Channel(p10, s) * w10 + Channel(p11, s) * w11;
            r |= ((v + 8192) >> 14) << s;
        }
        return r;
    }
};

} // namespace Fen
