/*
 * Turns three vertices into per-row spans. Setup checks and sorts the vertices, solves the plane
 * gradients of u, v and each colour byte, stores the edge slopes and clips the covered rows to the
 * area. Row then crosses a row's centre line with the long edge and one short edge, rounds both
 * ends by the pixel-centre rule and gives the 16.16 texture start of the first pixel. RowColours
 * evaluates the colour gradients over part of a row. Both read only what Setup stored, and a
 * failed Setup leaves mTop = mBottom = 0, so Row refuses every y.
 */
#include "framework/graphics/renderer/TriangleSpans.h"

#include <algorithm>
#include <cmath>

namespace Fen {
namespace {

// Clamping to ±1e9 keeps v * 65536 well inside int64 and gives Ceil a bounded input.
constexpr double kFar = 1e9;

double Clamp(double v) { return std::clamp(v, -kFar, kFar); }

// Rounds half away from zero, inline (a library call per row shows in profiles).
int64_t ToFixed(double v) {
    double f = Clamp(v) * 65536.0;
    // Half a fixed-point unit rounds away from zero: 0.5 / 65536 gives 1 and its negative gives
    // -1.
    return int64_t(f < 0 ? f - 0.5 : f + 0.5);
}

bool Finite(const TriangleSpans::Vertex& v) {
    return std::isfinite(v.mX) && std::isfinite(v.mY) && std::isfinite(v.mU) &&
           std::isfinite(v.mV);
}

double Channel(uint32_t c, int i) { return double((c >> (8 * i)) & 0xFF); }

// std::ceil, inline (the plain x86-64 build calls the library for it).
double Ceil(double v) {
    // NaN and magnitudes past 4e18 fail the test and come back as they are; doubles that large are
    // already whole. For example, Ceil(1.5) truncates to 1 and then adds 1, giving 2, while
    // Ceil(-1.5) truncates to -1 and returns it.
    if (!(std::fabs(v) < 4e18)) return v;
    double t = double(int64_t(v));
    return t < v ? t + 1 : t;
}

int32_t FixedStep(double v) {
    // The clamp to ±2^30 (±16384 texels per pixel) fits int32 with headroom for the additions
    // along a row.
    return int32_t(std::clamp<int64_t>(ToFixed(v), -(int64_t(1) << 30), int64_t(1) << 30));
}

} // namespace

bool TriangleSpans::Setup(const Vertex (&v)[3], const Rect& area) {
    mTop = mBottom = 0;
    if (area.IsEmpty()) return false;
    for (const Vertex& p : v) {
        if (!Finite(p)) return false;
        if (std::fabs(p.mU) > kMaxTexel || std::fabs(p.mV) > kMaxTexel) return false;
    }
    for (int i = 0; i < 3; ++i) mV[i] = v[i];
    // Ties in y are ordered by x so equal inputs always sort the same way.
    std::sort(mV, mV + 3, [](const Vertex& a, const Vertex& b) {
        return a.mY < b.mY || (a.mY == b.mY && a.mX < b.mX);
    });
    const Vertex &a = mV[0], &b = mV[1], &c = mV[2];
    // det is twice the signed area. Anything not above 1e-9, including NaN through the negated
    // test, counts as degenerate. A negative det means the two short edges through mV[1] lie to
    // the left of the long edge.
    double det = (b.mX - a.mX) * (c.mY - a.mY) - (c.mX - a.mX) * (b.mY - a.mY);
    if (!(std::fabs(det) > 1e-9)) return false;
    mShortLeft = det < 0;
    // Cramer's rule: it finds ddx and ddy with f(a) + ddx * dx + ddy * dy matching f at b and c.
    auto gradient = [&](double fa, double fb, double fc, double& ddx, double& ddy) {
        ddx = ((fb - fa) * (c.mY - a.mY) - (fc - fa) * (b.mY - a.mY)) / det;
        ddy = ((fc - fa) * (b.mX - a.mX) - (fb - fa) * (c.mX - a.mX)) / det;
    };
    gradient(a.mU, b.mU, c.mU, mDuDx, mDuDy);
    gradient(a.mV, b.mV, c.mV, mDvDx, mDvDy);
    mGradient = a.mColour != b.mColour || a.mColour != c.mColour;
    for (int i = 0; i < 4; ++i)
        gradient(Channel(a.mColour, i), Channel(b.mColour, i), Channel(c.mColour, i), mDcDx[i],
                 mDcDy[i]);
    // Only the x steps become fixed point, because along a row only x changes.
    mDU = FixedStep(mDuDx);
    mDV = FixedStep(mDvDx);
    // Each edge from its upper to its lower end point, so that a shared edge gives the
    // same x in both of its triangles. An edge without height is never asked for.
    const int from[3] = {0, 0, 1}, to[3] = {2, 1, 2};
    for (int e = 0; e < 3; ++e) {
        const Vertex &p = mV[from[e]], &q = mV[to[e]];
        mSlope[e] = q.mY != p.mY ? (q.mX - p.mX) / (q.mY - p.mY) : 0.0;
    }
    mArea = area;
    // A row is covered when its centre y + 0.5 is in [a.mY, c.mY). For example, a.mY = 2.5 gives
    // top 2, and c.mY = 7.5 gives bottom 7, so row 7's centre at 7.5 is left out.
    double top = std::max<double>(area.mY, Ceil(Clamp(a.mY) - 0.5));
    double bottom = std::min<double>(area.Bottom(), Ceil(Clamp(c.mY) - 0.5));
    if (top >= bottom) return false;
    mTop = int(top);
    mBottom = int(bottom);
    return true;
}

double TriangleSpans::EdgeX(int edge, double yc) const {
    // Edge 2 runs from mV[1]; edges 0 and 1 start at mV[0].
    const Vertex& p = edge == 2 ? mV[1] : mV[0];
    return p.mX + (yc - p.mY) * mSlope[edge];
}

bool TriangleSpans::Row(int y, int& x, SampleSpan& span) const {
    if (y < mTop || y >= mBottom) return false;
    double yc = y + 0.5;
    if (yc < mV[0].mY || yc >= mV[2].mY) return false;
    double longX = EdgeX(0, yc);
    double shortX = yc < mV[1].mY ? EdgeX(1, yc) : EdgeX(2, yc);
    double xl = mShortLeft ? shortX : longX, xr = mShortLeft ? longX : shortX;
    // Pixel x is covered when x + 0.5 is in [xl, xr). For example, xl = 3.5 and xr = 6.5 give
    // pixels 3 to 5, then clipped to the area.
    double xs = std::max<double>(mArea.mX, Ceil(Clamp(xl) - 0.5));
    double xe = std::min<double>(mArea.Right(), Ceil(Clamp(xr) - 0.5));
    if (xs >= xe) return false;
    x = int(xs);
    // Each row is evaluated afresh from mV[0] at its first pixel centre, so no rounding carries
    // from row to row.
    double dx = x + 0.5 - mV[0].mX, dy = yc - mV[0].mY;
    span.mU = int32_t(std::clamp<int64_t>(ToFixed(mV[0].mU + mDuDx * dx + mDuDy * dy),
                                          -(int64_t(1) << 30), int64_t(1) << 30));
    span.mV = int32_t(std::clamp<int64_t>(ToFixed(mV[0].mV + mDvDx * dx + mDvDy * dy),
                                          -(int64_t(1) << 30), int64_t(1) << 30));
    span.mDU = mDU;
    span.mDV = mDV;
    span.mCount = int(xe) - x;
    return true;
}

void TriangleSpans::RowColours(int y, int x, int first, int count, uint32_t* out) const {
    double dx = x + 0.5 - mV[0].mX, dy = y + 0.5 - mV[0].mY;
    int64_t start[4], step[4];
    for (int i = 0; i < 4; ++i) {
        // The + 0.5 followed by the floor of >> 16 rounds to nearest. Positions up to a pixel
        // outside the edges can leave 0..255, hence the clamp.
        start[i] = ToFixed(Channel(mV[0].mColour, i) + mDcDx[i] * dx + mDcDy[i] * dy + 0.5);
        step[i] = ToFixed(mDcDx[i]);
    }
    for (int k = 0; k < count; ++k) {
        uint32_t c = 0;
        for (int i = 0; i < 4; ++i) {
            int64_t v = (start[i] + int64_t(first + k) * step[i]) >> 16;
            c |= uint32_t(std::clamp<int64_t>(v, 0, 255)) << (8 * i);
        }
        out[k] = c;
    }
}

} // namespace Fen
