// The portable inner loops: plain C++ for any processor, with the same run skipping as the
// vector versions (transparent pixels are skipped, opaque ones copied). The blends work on
// two channels per 32-bit multiply (16-bit fields: 0x00RR00BB and 0x00AA00GG), which gives
// exactly PixelMath's results.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "framework/graphics/renderer/PixelMath.h"
#include "framework/graphics/renderer/SpanKernels.h"

namespace Fen {
namespace {

using PM = PixelMath;

// Masks byte 0 and byte 2, the low byte of each 16-bit field. Each field then has 8 bits of
// headroom for a product up to 255 * 255 = 65025.
constexpr uint32_t kLow = 0x00FF00FFu;

// Div255 of two 16-bit fields at once, each at most 255 * 255.
inline uint32_t Div255Pair(uint32_t x) {
    // Per field this computes ((x + 128) + ((x + 128) >> 8)) >> 8, exact x/255 rounding for x up
    // to 65025. For example, 65025 becomes 65153, plus 254 gives 65407, and >> 8 gives 255. No
    // field passes 65535, so no carry crosses into the other field.
    x += 0x00800080u;
    return ((x + ((x >> 8) & kLow)) >> 8) & kLow;
}

// Normal blend; the source alpha's field is set to 255 so the same sum gives A'.
inline uint32_t BlendNormal(uint32_t d, uint32_t s) {
    // Colours are mixed by source alpha alone: (s * a + d * (255 - a)) / 255. The alpha field
    // computes a + dA * (255 - a) / 255. For example, a = 128 over dA = 0 gives A' = Div255(255 *
    // 128) = 128.
    uint32_t a = s >> 24, ia = 255 - a;
    uint32_t rb = Div255Pair((s & kLow) * a + (d & kLow) * ia);
    uint32_t ag = Div255Pair((((s >> 8) & 0xFFu) | 0x00FF0000u) * a + ((d >> 8) & kLow) * ia);
    return rb | (ag << 8);
}

// Every colour channel becomes Div255(c * a) and alpha is kept. For example, 0x80FF0000 becomes
// 0x80800000.
inline uint32_t Premultiply(uint32_t s) {
    uint32_t a = s >> 24;
    return Div255Pair((s & kLow) * a) | (Div255Pair(((s >> 8) & 0xFFu) * a) << 8) | (a << 24);
}

// Per byte min(255, x + y).
inline uint32_t AddSaturate(uint32_t x, uint32_t y) {
    // Each field holds a sum up to 510. Bit 8 marks a field that went past 255, and 0x0100 - 1 =
    // 0x00FF then fills its low byte. Without overflow 0x0100 - 0 sets only bit 8, which the final
    // mask drops. For example, 200 + 100 = 0x12C gives 255.
    uint32_t rb = (x & kLow) + (y & kLow);
    uint32_t ag = ((x >> 8) & kLow) + ((y >> 8) & kLow);
    rb |= 0x01000100u - ((rb >> 8) & 0x00010001u);
    ag |= 0x01000100u - ((ag >> 8) & 0x00010001u);
    return (rb & kLow) | ((ag & kLow) << 8);
}

// Channel-wise Div255(p_x * t_x).
inline uint32_t Multiply(uint32_t p, uint32_t t) {
    // rb pairs channels 0 and 2 and ag pairs channel 1 and alpha, each product at most 65025. A
    // tint of 0xFFFFFFFF returns p unchanged, since Div255(x * 255) = x.
    uint32_t rb = (p & 0xFFu) * (t & 0xFFu) | ((((p >> 16) & 0xFFu) * ((t >> 16) & 0xFFu)) << 16);
    uint32_t ag = ((p >> 8) & 0xFFu) * ((t >> 8) & 0xFFu) | (((p >> 24) * (t >> 24)) << 16);
    return Div255Pair(rb) | (Div255Pair(ag) << 8);
}

// Premultiplied normal blend: p + Div255(d * (255 - p's alpha)).
inline uint32_t BlendNormalPremul(uint32_t d, uint32_t p) {
    // Needs p premultiplied. With every channel at most p's alpha, p_c + Div255(d_c * (255 - pa))
    // <= pa + (255 - pa) = 255, so the plain 32-bit add carries nothing into the next byte.
    uint32_t ia = 255 - (p >> 24);
    return p + (Div255Pair((d & kLow) * ia) | (Div255Pair(((d >> 8) & kLow) * ia) << 8));
}

template <bool Tinted>
void BlendStraightNormal(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
    for (int i = 0; i < n; ++i) {
        uint32_t s = src[i];
        // The alpha test comes before the multiplies because Div255(0 * t) keeps alpha at 0 for
        // any tint.
        if ((s >> 24) == 0) continue;  // transparent under any tint
        if (Tinted) s = Multiply(s, tint);
        uint32_t a = s >> 24;
        // A tint can still bring alpha down to 0. For example, alpha 1 under tint alpha 100 gives
        // Div255(100) = 0.
        if (a == 0) continue;
        // At alpha 255 BlendNormal would return s unchanged (ia = 0), so the copy gives the same
        // result with no arithmetic.
        dst[i] = a == 255 ? s : BlendNormal(dst[i], s);
    }
}

template <bool Tinted>
void BlendStraightAdd(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
    for (int i = 0; i < n; ++i) {
        uint32_t s = src[i];
        if ((s >> 24) == 0) continue;  // transparent under any tint
        if (Tinted) s = Multiply(s, tint);
        // Without a tint alpha is known to be nonzero here. With one it may have dropped to 0, and
        // the add would change nothing.
        if (Tinted && (s >> 24) == 0) continue;
        dst[i] = AddSaturate(dst[i], Premultiply(s));
    }
}

template <bool Tinted>
void BlendPremulNormal(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
    for (int i = 0; i < n; ++i) {
        uint32_t p = src[i];
        if (Tinted) p = Multiply(p, tint);
        uint32_t a = p >> 24;
        if (a == 0) continue;
        dst[i] = a == 255 ? p : BlendNormalPremul(dst[i], p);
    }
}

template <bool Tinted>
void BlendPremulAdd(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
    for (int i = 0; i < n; ++i) {
        uint32_t p = src[i];
        if (Tinted) p = Multiply(p, tint);
        if ((p >> 24) == 0) continue;
        // The source is already premultiplied, so it is added as it is.
        dst[i] = AddSaturate(dst[i], p);
    }
}

void FillNormal(uint32_t* dst, int n, uint32_t colour) {
    // An opaque colour simply overwrites. A colour with alpha 0 goes through BlendNormal with ia =
    // 255 and leaves every pixel as it was.
    if ((colour >> 24) == 255) {
        std::fill(dst, dst + n, colour);
        return;
    }
    for (int i = 0; i < n; ++i) dst[i] = BlendNormal(dst[i], colour);
}

void FillAdd(uint32_t* dst, int n, uint32_t colour) {
    // Premultiplied once, outside the loop, since every pixel gets the same colour.
    uint32_t p = Premultiply(colour);
    for (int i = 0; i < n; ++i) dst[i] = AddSaturate(dst[i], p);
}

void SampleNearest(uint32_t* out, const SampleSource& src, const SampleSpan& span) {
    const Rect& r = src.mRect;
    // u and v are 16.16 fixed point in 64 bits, so adding the step count times stays free of
    // overflow. The >> 16 floors negative positions too: -0.5, which is -32768, gives -1.
    int64_t u = span.mU, v = span.mV;
    for (int i = 0; i < span.mCount; ++i, u += span.mDU, v += span.mDV) {
        int x = int(u >> 16), y = int(v >> 16);
        if (src.mClampEdges) {
            x = std::clamp(x, r.mX, r.Right() - 1);
            y = std::clamp(y, r.mY, r.Bottom() - 1);
        } else if (x < r.mX || x >= r.Right() || y < r.mY || y >= r.Bottom()) {
            out[i] = 0;
            continue;
        }
        // mStride counts uint32_t pixels. The ptrdiff_t keeps y * stride out of int overflow.
        out[i] = src.mBits[std::ptrdiff_t(y) * src.mStride + x];
    }
}

// One filtered sample at u, v (already moved back by half a texel).
inline uint32_t BilinearAt(const SampleSource& src, int64_t uu, int64_t vv) {
    // fx and fy are the 7 fraction bits just below the integer part (0..127), so each weight pair
    // sums to 128. For example, uu = 0x18000 (1.5) gives x0 = 1 and fx = 64, which splits the
    // weight evenly.
    const Rect& r = src.mRect;
    if (src.mClampEdges) {
        // Clamping replicates the edge texels. At the upper limit the fraction is 0, so the texel
        // beyond the last one gets weight 0.
        uu = std::clamp<int64_t>(uu, int64_t(r.mX) << 16, int64_t(r.Right() - 1) << 16);
        vv = std::clamp<int64_t>(vv, int64_t(r.mY) << 16, int64_t(r.Bottom() - 1) << 16);
    }
    int x0 = int(uu >> 16), y0 = int(vv >> 16);
    uint32_t fx = uint32_t(uu >> 9) & 127, fy = uint32_t(vv >> 9) & 127;
    uint32_t wx0 = 128 - fx, wx1 = fx, wy0 = 128 - fy, wy1 = fy;
    if (!src.mClampEdges) {
        // Without clamping, each neighbour outside the rect gets weight 0, so the border fades
        // out. When a whole column or row of weights is 0, the sample is plainly transparent.
        if (x0 < r.mX || x0 >= r.Right()) wx0 = 0;
        if (x0 + 1 < r.mX || x0 + 1 >= r.Right()) wx1 = 0;
        if (y0 < r.mY || y0 >= r.Bottom()) wy0 = 0;
        if (y0 + 1 < r.mY || y0 + 1 >= r.Bottom()) wy1 = 0;
        if ((wx0 | wx1) == 0 || (wy0 | wy1) == 0) return 0;
        x0 = std::clamp(x0, r.mX - 1, r.Right() - 1);
        y0 = std::clamp(y0, r.mY - 1, r.Bottom() - 1);
    }
    const uint32_t* p = src.mBits + std::ptrdiff_t(y0) * src.mStride + x0;
    // The four weights are products of the 7-bit pairs and total 128 * 128 = 16384 when none is
    // zeroed.
    return PM::Bilinear(p[0], p[1], p[src.mStride], p[src.mStride + 1], wx0 * wy0, wx1 * wy0,
                        wx0 * wy1, wx1 * wy1);
}

void SampleBilinear(uint32_t* out, const SampleSource& src, const SampleSpan& span) {
    // 32768 is half a texel in 16.16. A position on a texel centre (x + 0.5) then gets fraction 0
    // and reads that texel alone.
    int64_t u = span.mU - 32768, v = span.mV - 32768;
    for (int i = 0; i < span.mCount; ++i, u += span.mDU, v += span.mDV)
        out[i] = BilinearAt(src, u, v);
}

// The row kernels: the sampler, the tint and the blend of one pixel after the other. A
// transparent source pixel stays transparent under any tint, so it is skipped before the
// tint's multiplies.
template <int Mode, bool Tinted>
inline void DrawPixel(uint32_t& d, uint32_t s, uint32_t tint) {
    // Mode 0 is the straight "over" blend; any other Mode premultiplies and adds with saturation.
    if ((s >> 24) == 0) return;
    if (Tinted) s = Multiply(s, tint);
    uint32_t a = s >> 24;
    if (a == 0) return;
    if (Mode == 0) d = a == 255 ? s : BlendNormal(d, s);
    else d = AddSaturate(d, Premultiply(s));
}

template <int Mode, bool Tinted>
void DrawNearest(const SpanRow* rows, int n, const SampleSource& src, int32_t du, int32_t dv,
                 uint32_t tint) {
    const Rect& r = src.mRect;
    const auto inside = [&r](int64_t u, int64_t v) {
        int x = int(u >> 16), y = int(v >> 16);
        return x >= r.mX && x < r.Right() && y >= r.mY && y < r.Bottom();
    };
    for (int j = 0; j < n; ++j) {
        uint32_t* d = rows[j].mDst;
        const int count = rows[j].mCount;
        if (count <= 0) continue;
        int64_t u = rows[j].mU, v = rows[j].mV;
        // Positions move in a straight line: with both ends inside, every pixel is.
        if (inside(u, v) && inside(u + int64_t(count - 1) * du, v + int64_t(count - 1) * dv)) {
            for (int i = 0; i < count; ++i, u += du, v += dv)
                DrawPixel<Mode, Tinted>(
                    d[i], src.mBits[std::ptrdiff_t(v >> 16) * src.mStride + (u >> 16)], tint);
            continue;
        }
        for (int i = 0; i < count; ++i, u += du, v += dv) {
            int x = int(u >> 16), y = int(v >> 16);
            if (src.mClampEdges) {
                x = std::clamp(x, r.mX, r.Right() - 1);
                y = std::clamp(y, r.mY, r.Bottom() - 1);
            } else if (x < r.mX || x >= r.Right() || y < r.mY || y >= r.Bottom()) {
                // Unlike SampleNearest, which writes 0, an outside pixel leaves the destination
                // untouched.
                continue;
            }
            DrawPixel<Mode, Tinted>(d[i], src.mBits[std::ptrdiff_t(y) * src.mStride + x], tint);
        }
    }
}

template <int Mode, bool Tinted>
void DrawBilinear(const SpanRow* rows, int n, const SampleSource& src, int32_t du, int32_t dv,
                  uint32_t tint) {
    for (int j = 0; j < n; ++j) {
        uint32_t* d = rows[j].mDst;
        // The filtered result is treated as premultiplied: it goes to BlendNormalPremul or a plain
        // AddSaturate with no Premultiply. There is no early transparency skip, because the sample
        // has to be computed first.
        int64_t u = rows[j].mU - 32768, v = rows[j].mV - 32768;
        for (int i = 0; i < rows[j].mCount; ++i, u += du, v += dv) {
            uint32_t p = BilinearAt(src, u, v);
            if (Tinted) p = Multiply(p, tint);
            uint32_t a = p >> 24;
            if (a == 0) continue;
            if (Mode == 0) d[i] = a == 255 ? p : BlendNormalPremul(d[i], p);
            else d[i] = AddSaturate(d[i], p);
        }
    }
}

void TintStraightRow(uint32_t* px, const uint32_t* tints, int n) {
    for (int i = 0; i < n; ++i) px[i] = Multiply(px[i], tints[i]);
}

void TintPremulRow(uint32_t* px, const uint32_t* tints, int n) {
    // Each tint passes through PM::PremultipliedTint before the channel-wise multiply.
    for (int i = 0; i < n; ++i) px[i] = Multiply(px[i], PM::PremultipliedTint(tints[i]));
}

void PremultiplyRow(uint32_t* dst, const uint32_t* src, int n) {
    for (int i = 0; i < n; ++i) dst[i] = Premultiply(src[i]);
}

// Writes two words per output pixel: channels 0|1 and 2|3 as 16-bit weighted sums, for
// StretchVertical to finish. With 8-bit channels each sum is at most 255 * 128 = 32640. For
// example, 200 and 100 at fx = 32 give 200 * 96 + 100 * 32 = 22400.
void StretchHorizontal(uint32_t* out, const uint32_t* row, int32_t u, int32_t du, int32_t uLo,
                       int32_t uHi, int count) {
    int64_t uu = int64_t(u) - 32768;
    for (int i = 0; i < count; ++i, uu += du) {
        // The half-texel-shifted position is clamped to [uLo, uHi] before the whole and fraction
        // parts are taken.
        int64_t ub = std::clamp<int64_t>(uu, uLo, uHi);
        int x = int(ub >> 16);
        uint32_t fx = uint32_t(ub >> 9) & 127;
        uint32_t p0 = row[x], p1 = row[x + 1];
        uint32_t sums[4];
        for (int c = 0; c < 4; ++c)
            sums[c] = PM::Channel(p0, 8 * c) * (128 - fx) + PM::Channel(p1, 8 * c) * fx;
        out[2 * i] = sums[0] | (sums[1] << 16);
        out[2 * i + 1] = sums[2] | (sums[3] << 16);
    }
}

// Blends two StretchHorizontal rows with weight 128 - fy and fy. The total weight is 128 * 128 =
// 16384, so + 8192 and >> 14 round back to 8 bits. For example, t = b = 22400 gives 175.
void StretchVertical(uint32_t* out, const uint32_t* top, const uint32_t* bottom, uint32_t fy,
                     int count) {
    for (int i = 0; i < count; ++i) {
        uint32_t r = 0;
        for (int c = 0; c < 4; ++c) {
            // c / 2 picks the word of the pair and c & 1 picks its 16-bit half.
            uint32_t t = (top[2 * i + c / 2] >> (16 * (c & 1))) & 0xFFFF;
            uint32_t b = (bottom[2 * i + c / 2] >> (16 * (c & 1))) & 0xFFFF;
            r |= ((t * (128 - fy) + b * fy + 8192) >> 14) << (8 * c);
        }
        out[i] = r;
    }
}

} // namespace

// The tables are indexed [mode][tinted], with mode 0 normal and mode 1 additive, as the template
// arguments show.
void InstallScalarKernels(SpanKernels& k) {
    k.mBlendStraight[0][0] = BlendStraightNormal<false>;
    k.mBlendStraight[0][1] = BlendStraightNormal<true>;
    k.mBlendStraight[1][0] = BlendStraightAdd<false>;
    k.mBlendStraight[1][1] = BlendStraightAdd<true>;
    k.mBlendPremul[0][0] = BlendPremulNormal<false>;
    k.mBlendPremul[0][1] = BlendPremulNormal<true>;
    k.mBlendPremul[1][0] = BlendPremulAdd<false>;
    k.mBlendPremul[1][1] = BlendPremulAdd<true>;
    k.mFill[0] = FillNormal;
    k.mFill[1] = FillAdd;
    k.mSampleNearest = SampleNearest;
    k.mSampleBilinear = SampleBilinear;
    k.mTintStraight = TintStraightRow;
    k.mTintPremul = TintPremulRow;
    k.mPremultiply = PremultiplyRow;
    k.mStretchHorizontal = StretchHorizontal;
    k.mStretchVertical = StretchVertical;
    k.mDrawNearest[0][0] = DrawNearest<0, false>;
    k.mDrawNearest[0][1] = DrawNearest<0, true>;
    k.mDrawNearest[1][0] = DrawNearest<1, false>;
    k.mDrawNearest[1][1] = DrawNearest<1, true>;
    k.mDrawBilinear[0][0] = DrawBilinear<0, false>;
    k.mDrawBilinear[0][1] = DrawBilinear<0, true>;
    k.mDrawBilinear[1][0] = DrawBilinear<1, false>;
    k.mDrawBilinear[1][1] = DrawBilinear<1, true>;
}

} // namespace Fen
