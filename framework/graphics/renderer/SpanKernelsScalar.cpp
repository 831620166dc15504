// The portable inner loops: plain C++ for any processor, with the same run skipping as the
// vector versions (transparent pixels are skipped, opaque ones copied).
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "framework/graphics/renderer/PixelMath.h"
#include "framework/graphics/renderer/SpanKernels.h"

namespace Fen {
namespace {

using PM = PixelMath;

template <bool Tinted>
void BlendStraightNormal(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
    for (int i = 0; i < n; ++i) {
        uint32_t s = src[i];
        if (Tinted) s = PM::Tint(s, tint);
        uint32_t a = s >> 24;
        if (a == 0) continue;
        dst[i] = a == 255 ? s : PM::BlendNormal(dst[i], s);
    }
}

template <bool Tinted>
void BlendStraightAdd(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
    for (int i = 0; i < n; ++i) {
        uint32_t s = src[i];
        if (Tinted) s = PM::Tint(s, tint);
        if ((s >> 24) == 0) continue;
        dst[i] = PM::BlendAdd(dst[i], s);
    }
}

template <bool Tinted>
void BlendPremulNormal(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
    for (int i = 0; i < n; ++i) {
        uint32_t p = src[i];
        if (Tinted) p = PM::Multiply(p, tint);
        uint32_t a = p >> 24;
        if (a == 0) continue;
        dst[i] = a == 255 ? p : PM::BlendNormalPremul(dst[i], p);
    }
}

template <bool Tinted>
void BlendPremulAdd(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
    for (int i = 0; i < n; ++i) {
        uint32_t p = src[i];
        if (Tinted) p = PM::Multiply(p, tint);
        if ((p >> 24) == 0) continue;
        dst[i] = PM::AddSaturate(dst[i], p);
    }
}

void FillNormal(uint32_t* dst, int n, uint32_t colour) {
    if ((colour >> 24) == 255) {
        std::fill(dst, dst + n, colour);
        return;
    }
    for (int i = 0; i < n; ++i) dst[i] = PM::BlendNormal(dst[i], colour);
}

void FillAdd(uint32_t* dst, int n, uint32_t colour) {
    uint32_t p = PM::Premultiply(colour);
    for (int i = 0; i < n; ++i) dst[i] = PM::AddSaturate(dst[i], p);
}

void SampleNearest(uint32_t* out, const SampleSource& src, const SampleSpan& span) {
    const Rect& r = src.mRect;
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
        out[i] = src.mBits[std::ptrdiff_t(y) * src.mStride + x];
    }
}

void SampleBilinear(uint32_t* out, const SampleSource& src, const SampleSpan& span) {
    const Rect& r = src.mRect;
    int64_t u = span.mU - 32768, v = span.mV - 32768;
    for (int i = 0; i < span.mCount; ++i, u += span.mDU, v += span.mDV) {
        int64_t uu = u, vv = v;
        if (src.mClampEdges) {
            uu = std::clamp<int64_t>(uu, int64_t(r.mX) << 16, int64_t(r.Right() - 1) << 16);
            vv = std::clamp<int64_t>(vv, int64_t(r.mY) << 16, int64_t(r.Bottom() - 1) << 16);
        }
        int x0 = int(uu >> 16), y0 = int(vv >> 16);
        uint32_t fx = uint32_t(uu >> 9) & 127, fy = uint32_t(vv >> 9) & 127;
        uint32_t wx0 = 128 - fx, wx1 = fx, wy0 = 128 - fy, wy1 = fy;
        if (!src.mClampEdges) {
            if (x0 < r.mX || x0 >= r.Right()) wx0 = 0;
            if (x0 + 1 < r.mX || x0 + 1 >= r.Right()) wx1 = 0;
            if (y0 < r.mY || y0 >= r.Bottom()) wy0 = 0;
            if (y0 + 1 < r.mY || y0 + 1 >= r.Bottom()) wy1 = 0;
            if ((wx0 | wx1) == 0 || (wy0 | wy1) == 0) {
                out[i] = 0;
                continue;
            }
            x0 = std::clamp(x0, r.mX - 1, r.Right() - 1);
            y0 = std::clamp(y0, r.mY - 1, r.Bottom() - 1);
        }
        const uint32_t* p = src.mBits + std::ptrdiff_t(y0) * src.mStride + x0;
        out[i] = PM::Bilinear(p[0], p[1], p[src.mStride], p[src.mStride + 1], wx0 * wy0,
                              wx1 * wy0, wx0 * wy1, wx1 * wy1);
    }
}

void TintStraightRow(uint32_t* px, const uint32_t* tints, int n) {
    for (int i = 0; i < n; ++i) px[i] = PM::Tint(px[i], tints[i]);
}

void TintPremulRow(uint32_t* px, const uint32_t* tints, int n) {
    for (int i = 0; i < n; ++i) px[i] = PM::Multiply(px[i], PM::PremultipliedTint(tints[i]));
}

void PremultiplyRow(uint32_t* dst, const uint32_t* src, int n) {
    for (int i = 0; i < n; ++i) dst[i] = PM::Premultiply(src[i]);
}

void StretchHorizontal(uint32_t* out, const uint32_t* row, int32_t u, int32_t du, int32_t uLo,
                       int32_t uHi, int count) {
    int64_t uu = int64_t(u) - 32768;
    for (int i = 0; i < count; ++i, uu += du) {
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

void StretchVertical(uint32_t* out, const uint32_t* top, const uint32_t* bottom, uint32_t fy,
                     int count) {
    for (int i = 0; i < count; ++i) {
        uint32_t r = 0;
        for (int c = 0; c < 4; ++c) {
            uint32_t t = (top[2 * i + c / 2] >> (16 * (c & 1))) & 0xFFFF;
            uint32_t b = (bottom[2 * i + c / 2] >> (16 * (c & 1))) & 0xFFFF;
            r |= ((t * (128 - fy) + b * fy + 8192) >> 14) << (8 * c);
        }
        out[i] = r;
    }
}

} // namespace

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
}

} // namespace Fen
