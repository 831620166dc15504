/*
 * Implements the affine maps, the blend of a premultiplied pixel over a straight-alpha one, and
 * the drawing of a picture through a map. DrawMovieImage limits the work to the clip, the canvas
 * and the picture's widened bounds. A map that only moves the picture goes to DrawTranslated,
 * which copies rows pixel for pixel. Any other map is inverted, and each canvas row steps 16.16
 * fixed-point texel coordinates across a span narrowed by ClampSpan. Each pixel is sampled
 * bilinearly (transparent outside the picture), faded and blended with BlendMoviePixel.
 */
#include "platform/movie/MovieRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace Fen {

namespace {

constexpr double kEpsilon = 1e-9;

// x * y / 255, rounded, for 0..255 inputs.
inline uint32_t Mul255(uint32_t x, uint32_t y) {
    // Adding t >> 8 before the last shift makes the division by 256 act as division by 255: 255 *
    // 255 gives 65153, then 65407, then 255; 128 * 255 gives 128.
    uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// Every channel of a premultiplied pixel scaled by f/256 (f 0..256), rounded.
inline uint32_t ScalePixel(uint32_t p, uint32_t f) {
    // Red and blue sit 16 bits apart, as do alpha and green, so one multiply scales two channels;
    // 0x800080 adds a half to each for rounding, e.g. a channel of 200 at f 128 gives 100.
    uint32_t rb = (((p & 0xFF00FF) * f + 0x800080) >> 8) & 0xFF00FF;
    uint32_t ag = (((p >> 8) & 0xFF00FF) * f + 0x800080) & 0xFF00FF00;
    return rb | ag;
}

// a + (b - a) * f / 256 per channel (f 0..256), for premultiplied pixels.
inline uint32_t LerpPixel(uint32_t a, uint32_t b, uint32_t f) {
    // f 0 yields a and f 256 yields b.
    uint32_t rb = (((a & 0xFF00FF) * (256 - f) + (b & 0xFF00FF) * f) >> 8) & 0xFF00FF;
    uint32_t ag = (((a >> 8) & 0xFF00FF) * (256 - f) + ((b >> 8) & 0xFF00FF) * f) & 0xFF00FF00;
    return rb | ag;
}

inline uint32_t Texel(const MovieImage& img, int x, int y) {
    // Outside the picture counts as fully transparent, so bilinear samples fade over the picture's
    // edge.
    if (x < 0 || y < 0 || x >= img.mWidth || y >= img.mHeight) return 0;
    return img.mPixels[size_t(y) * size_t(img.mWidth) + size_t(x)];
}

// The bilinear sample at (u, v) in 16.16 texel-centre coordinates.
inline uint32_t Sample(const MovieImage& img, int64_t u, int64_t v) {
    // With u of -0.5 texel the shift floors to iu -1 and fu 128, so the first column is blended
    // half with transparent zero; fu and fv keep the top 8 fraction bits.
    int iu = int(u >> 16), iv = int(v >> 16);
    uint32_t fu = uint32_t((u >> 8) & 0xFF), fv = uint32_t((v >> 8) & 0xFF);
    uint32_t p00, p10, p01, p11;
    if (iu >= 0 && iv >= 0 && iu + 1 < img.mWidth && iv + 1 < img.mHeight) {
        const uint32_t* row = img.mPixels.data() + size_t(iv) * size_t(img.mWidth) + size_t(iu);
        p00 = row[0];
        p10 = row[1];
        p01 = row[img.mWidth];
        p11 = row[img.mWidth + 1];
    } else {
        p00 = Texel(img, iu, iv);
        p10 = Texel(img, iu + 1, iv);
        p01 = Texel(img, iu, iv + 1);
        p11 = Texel(img, iu + 1, iv + 1);
    }
    // Skips the three lerps where all four neighbours are transparent.
    if ((p00 | p10 | p01 | p11) == 0) return 0;
    return LerpPixel(LerpPixel(p00, p10, fu), LerpPixel(p01, p11, fu), fv);
}

// The range [lo, hi) of whole x for which lo0 + x * step stays inside (lo, hi) strictly.
void ClampSpan(double start, double step, double lo, double hi, double& xMin, double& xMax) {
    // A step near zero means the coordinate is the same on the whole row: all of it is in range or
    // none is.
    if (std::fabs(step) < kEpsilon) {
        if (start <= lo || start >= hi) xMax = xMin;  // nothing on this row
        return;
    }
    // Solves lo < start + x * step < hi for x, swapping when step is negative; start -3, step 1,
    // lo -1, hi 10 gives x from 2 to 13.
    double a = (lo - start) / step, b = (hi - start) / step;
    if (a > b) std::swap(a, b);
    xMin = std::max(xMin, a);
    xMax = std::min(xMax, b);
}

void DrawTranslated(const MovieCanvas& canvas, const MovieRect& clip, const MovieImage& image,
                    int ox, int oy, uint32_t fade) {
    // Narrows to the pixels where the picture, placed at (ox, oy), overlaps the clip, so src and
    // dst stay inside both.
    MovieRect area = clip.Intersection(MovieRect(ox, oy, image.mWidth, image.mHeight));
    for (int y = area.mY; y < area.Bottom(); ++y) {
        const uint32_t* src = image.mPixels.data() + size_t(y - oy) * size_t(image.mWidth) +
                              size_t(area.mX - ox);
        uint32_t* dst = canvas.mBits + size_t(y) * size_t(canvas.mStride) + size_t(area.mX);
        for (int i = 0; i < area.mWidth; ++i) {
            uint32_t s = fade >= 256 ? src[i] : ScalePixel(src[i], fade);
            dst[i] = BlendMoviePixel(dst[i], s);
        }
    }
}

} // namespace

MovieAffine MovieAffine::Translation(double x, double y) {
    MovieAffine m;
    m.mTx = x;
    m.mTy = y;
    return m;
}

MovieAffine MovieAffine::Scale(double sx, double sy) {
    MovieAffine m;
    m.mA = sx;
    m.mD = sy;
    return m;
}

MovieAffine MovieAffine::Rotation(double degrees) {
    // With y growing downwards, (1, 0) goes to (cos, sin), which turns clockwise on screen for
    // positive angles.
    double r = degrees * M_PI / 180.0;
    MovieAffine m;
    m.mA = std::cos(r);
    m.mB = std::sin(r);
    m.mC = -std::sin(r);
    m.mD = std::cos(r);
    return m;
}

MovieAffine MovieAffine::Then(const MovieAffine& n) const {
    MovieAffine m;
    // The matrix product of `n` after this map: Scale(2, 2).Then(Translation(5, 0)) sends (1, 0)
    // to (7, 0).
    m.mA = n.mA * mA + n.mC * mB;
    m.mB = n.mB * mA + n.mD * mB;
    m.mC = n.mA * mC + n.mC * mD;
    m.mD = n.mB * mC + n.mD * mD;
    m.mTx = n.mA * mTx + n.mC * mTy + n.mTx;
    m.mTy = n.mB * mTx + n.mD * mTy + n.mTy;
    return m;
}

void MovieAffine::Apply(double x, double y, double& ox, double& oy) const {
    ox = mA * x + mC * y + mTx;
    oy = mB * x + mD * y + mTy;
}

bool MovieAffine::Invert(MovieAffine& out) const {
    double det = mA * mD - mB * mC;
    // A near-zero determinant means the map collapses the plane onto a line or point; `out` is
    // then left untouched.
    if (std::fabs(det) < kEpsilon) return false;
    out.mA = mD / det;
    out.mB = -mB / det;
    out.mC = -mC / det;
    out.mD = mA / det;
    // The inverse translation is minus the inverted linear part applied to (mTx, mTy).
    out.mTx = -(out.mA * mTx + out.mC * mTy);
    out.mTy = -(out.mB * mTx + out.mD * mTy);
    return true;
}

uint32_t BlendMoviePixel(uint32_t dst, uint32_t src) {
    uint32_t sa = src >> 24;
    if (sa == 0) return dst;
    if (sa == 255) return src;  // opaque: premultiplied and straight agree
    uint32_t inv = 255 - sa;
    uint32_t da = dst >> 24;
    // An opaque destination makes premultiplied and straight agree, so the result is src plus dst
    // scaled by 255 - sa, with alpha forced to 255.
    if (da == 255) {
        uint32_t rb = (dst & 0xFF00FF) * inv + 0x800080;
        rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
        uint32_t g = (dst & 0xFF00) * inv + 0x8000;
        g = ((g + ((g >> 8) & 0xFF00)) >> 8) & 0xFF00;
        return 0xFF000000 | ((src & 0xFFFFFF) + rb + g);
    }
    // Both translucent: work out the straight colour of the sum.
    uint32_t keep = Mul255(da, inv);  // what is left of the destination's weight
    uint32_t outA = sa + keep;
    if (outA == 0) return 0;
    uint32_t out = outA << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        // Dividing the premultiplied sum by outA gives the straight colour; e.g. src alpha 128
        // with red 64 over a transparent destination gives (64 * 255 + 64) / 128 = 128.
        uint32_t c = ((s * 255 + d * keep) + outA / 2) / outA;
        out |= std::min<uint32_t>(c, 255) << shift;
    }
    return out;
}

MovieRect MovieImageBounds(const MovieImage& image, const MovieAffine& m) {
    if (image.IsEmpty()) return MovieRect();
    double xs[4], ys[4];
    m.Apply(0, 0, xs[0], ys[0]);
    m.Apply(image.mWidth, 0, xs[1], ys[1]);
    m.Apply(0, image.mHeight, xs[2], ys[2]);
    m.Apply(image.mWidth, image.mHeight, xs[3], ys[3]);
    double l = xs[0], r = xs[0], t = ys[0], b = ys[0];
    for (int i = 1; i < 4; ++i) {
        l = std::min(l, xs[i]), r = std::max(r, xs[i]);
        t = std::min(t, ys[i]), b = std::max(b, ys[i]);
    }
    // Far-away layers are pinned so that the integer rectangle cannot overflow.
    auto pin = [](double v) { return std::clamp(v, -1.0e6, 1.0e6); };
    // The extra pixel on each side covers the bilinear filter's reach; the identity map on a 10 x
    // 10 picture gives (-1, -1, 12, 12).
    int x0 = int(std::floor(pin(l))) - 1, y0 = int(std::floor(pin(t))) - 1;
    int x1 = int(std::ceil(pin(r))) + 1, y1 = int(std::ceil(pin(b))) + 1;
    return MovieRect(x0, y0, x1 - x0, y1 - y0);
}

void DrawMovieImage(const MovieCanvas& canvas, const MovieRect& clip, const MovieImage& image,
                    const MovieAffine& m, double alpha) {
    if (image.IsEmpty() || !canvas.mBits || alpha <= 0) return;
    // Alpha 1 or more gives 256, which skips fading; alpha small enough to round to 0 draws
    // nothing.
    uint32_t fade = uint32_t(std::lround(std::min(alpha, 1.0) * 256.0));
    if (fade == 0) return;
    MovieRect area = clip.Intersection(canvas.Bounds()).Intersection(MovieImageBounds(image, m));
    if (area.IsEmpty()) return;

    // Only moved: pixel for pixel, at the nearest whole position.
    if (std::fabs(m.mA - 1) < 1e-6 && std::fabs(m.mD - 1) < 1e-6 && std::fabs(m.mB) < 1e-6 &&
        std::fabs(m.mC) < 1e-6) {
        DrawTranslated(canvas, area, image, int(std::lround(m.mTx)), int(std::lround(m.mTy)), fade);
        return;
    }

    MovieAffine inv;
    if (!m.Invert(inv)) return;
    const double w = image.mWidth, h = image.mHeight;
    for (int y = area.mY; y < area.Bottom(); ++y) {
        // Texel-centre coordinates of the centre of pixel (area.mX, y), and their steps.
        double u0, v0;
        // Maps the canvas pixel's centre into picture pixels; subtracting 0.5 turns that into the
        // texel-centre coordinates Sample expects.
        inv.Apply(area.mX + 0.5, y + 0.5, u0, v0);
        u0 -= 0.5;
        v0 -= 0.5;
        double xMin = 0, xMax = area.mWidth;
        // Keeps only x whose u and v lie strictly between -1 and the picture's size, where at
        // least one filter neighbour is inside; the rest would sample zero.
        ClampSpan(u0, inv.mA, -1.0, w, xMin, xMax);
        ClampSpan(v0, inv.mB, -1.0, h, xMin, xMax);
        int first = std::max(0, int(std::floor(xMin))), last = std::min(area.mWidth, int(std::ceil(xMax)));
        if (first >= last) continue;
        int64_t u = int64_t(std::llround((u0 + first * inv.mA) * 65536.0));
        int64_t v = int64_t(std::llround((v0 + first * inv.mB) * 65536.0));
        // One canvas pixel to the right moves the picture coordinates by the inverse map's first
        // column.
        const int64_t du = int64_t(std::llround(inv.mA * 65536.0));
        const int64_t dv = int64_t(std::llround(inv.mB * 65536.0));
        // dst starts at area.mX, so the span index x addresses the canvas directly.
        uint32_t* dst = canvas.mBits + size_t(y) * size_t(canvas.mStride) + size_t(area.mX);
        for (int x = first; x < last; ++x, u += du, v += dv) {
            uint32_t s = Sample(image, u, v);
            if (!s) continue;
            if (fade < 256) s = ScalePixel(s, fade);
            dst[x] = BlendMoviePixel(dst[x], s);
        }
    }
}

} // namespace Fen
