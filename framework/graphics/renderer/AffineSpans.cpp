#include "framework/graphics/renderer/AffineSpans.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Fen {
namespace {

constexpr int64_t kFixedLimit = int64_t(1) << 30;
constexpr double kFar = 1e9;

// Narrows the pixel range [lo, hi) to the pixels x whose centre maps to a * (x + 0.5) + b
// strictly inside (cLo, cHi), keeping one pixel of slack on each side.
bool Constrain(double a, double b, double cLo, double cHi, double& lo, double& hi) {
    if (std::fabs(a) < 1e-12) return b > cLo && b < cHi;
    double t1 = (cLo - b) / a - 0.5, t2 = (cHi - b) / a - 0.5;
    if (t1 > t2) std::swap(t1, t2);
    t1 = std::clamp(t1, -kFar, kFar);
    t2 = std::clamp(t2, -kFar, kFar);
    lo = std::max(lo, std::floor(t1));
    hi = std::min(hi, std::ceil(t2) + 1);
    return lo < hi;
}

int64_t ToFixed(double v) {
    double f = std::clamp(v, -kFar, kFar) * 65536.0;
    // Rounds half away from zero, inline (a library call per row shows in profiles).
    return std::clamp<int64_t>(int64_t(f < 0 ? f - 0.5 : f + 0.5), -kFixedLimit,
                               kFixedLimit);
}

// How many steps from `start` stay within the fixed-point limit.
int64_t StepsWithinLimit(int64_t start, int64_t step) {
    if (step > 0) return (kFixedLimit - start) / step + 1;
    if (step < 0) return (start + kFixedLimit) / -step + 1;
    return INT64_MAX;
}

} // namespace

bool AffineSpans::Setup(const Matrix3& toDest, const Rect& srcRect, const Rect& area,
                        bool clampEdges) {
    mTop = mBottom = 0;
    if (srcRect.IsEmpty() || area.IsEmpty()) return false;
    Matrix3 m = toDest;
    if (m.m[2][0] != 0 || m.m[2][1] != 0 || m.m[2][2] == 0) return false;
    if (m.m[2][2] != 1) {
        double k = 1.0 / m.m[2][2];
        for (auto& row : m.m)
            for (double& v : row) v *= k;
    }
    for (auto& row : m.m)
        for (double v : row)
            if (!std::isfinite(v)) return false;
    Matrix3 inv;
    if (!m.Inverse(inv)) return false;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) mInv[i][j] = inv.m[i][j];
    mArea = area;
    mSrc = srcRect;
    mClamp = clampEdges;

    double top = area.mY, bottom = area.Bottom();
    if (!clampEdges) {
        double minY = kFar, maxY = -kFar;
        const double xs[2] = {double(srcRect.mX), double(srcRect.Right())};
        const double ys[2] = {double(srcRect.mY), double(srcRect.Bottom())};
        for (double sx : xs)
            for (double sy : ys) {
                double dx, dy;
                m.Apply(sx, sy, dx, dy);
                minY = std::min(minY, dy);
                maxY = std::max(maxY, dy);
            }
        top = std::max(top, std::floor(std::clamp(minY, -kFar, kFar)) - 2);
        bottom = std::min(bottom, std::ceil(std::clamp(maxY, -kFar, kFar)) + 2);
    }
    if (top >= bottom) return false;
    mTop = int(top);
    mBottom = int(bottom);
    return true;
}

bool AffineSpans::Row(int y, int& x, SampleSpan& span) const {
    if (y < mTop || y >= mBottom) return false;
    double yc = y + 0.5;
    double au = mInv[0][0], bu = mInv[0][1] * yc + mInv[0][2];
    double av = mInv[1][0], bv = mInv[1][1] * yc + mInv[1][2];
    double lo = mArea.mX, hi = mArea.Right();
    if (!mClamp) {
        // Bilinear samples reach half a pixel past the rectangle; one more pixel of slack
        // costs nothing, as samples outside come out fully transparent.
        if (!Constrain(au, bu, mSrc.mX - 1.5, mSrc.Right() + 1.5, lo, hi)) return false;
        if (!Constrain(av, bv, mSrc.mY - 1.5, mSrc.Bottom() + 1.5, lo, hi)) return false;
    }
    if (lo >= hi) return false;
    x = int(lo);
    int64_t count = int64_t(hi) - x;
    double xc = x + 0.5;
    int64_t u = ToFixed(au * xc + bu), v = ToFixed(av * xc + bv);
    int64_t du = ToFixed(au), dv = ToFixed(av);
    count = std::min({count, StepsWithinLimit(u, du), StepsWithinLimit(v, dv)});
    if (count <= 0) return false;
    span.mU = int32_t(u);
    span.mV = int32_t(v);
    span.mDU = int32_t(du);
    span.mDV = int32_t(dv);
    span.mCount = int(count);
    return true;
}

} // namespace Fen
