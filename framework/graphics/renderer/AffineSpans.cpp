#include "framework/graphics/renderer/AffineSpans.h"

#include <algorithm>
#include <cmath>

namespace Fen {
namespace {

constexpr int64_t kFixedLimit = int64_t(1) << 30;
constexpr double kFar = 1e9;
// A row bound that never binds (an axis the row does not move along).
constexpr double kOpen = 1e18;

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

bool WithinLimit(int64_t v) { return v >= -kFixedLimit && v <= kFixedLimit; }

} // namespace

bool AffineSpans::Setup(const Matrix3& toDest, const Rect& srcRect, const Rect& area,
                        bool clampEdges, bool filtered) {
    mTop = mBottom = 0;
    if (srcRect.IsEmpty() || area.IsEmpty()) return false;
    const auto& t = toDest.m;
    if (t[2][0] != 0 || t[2][1] != 0 || t[2][2] == 0) return false;
    // The affine part, normalised so that the last row is (0, 0, 1).
    double f[2][3];
    const double k = t[2][2] == 1 ? 1.0 : 1.0 / t[2][2];
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) {
            f[i][j] = t[i][j] * k;
            if (!std::isfinite(f[i][j])) return false;
        }
    const double det = f[0][0] * f[1][1] - f[0][1] * f[1][0];
    if (!(std::fabs(det) >= 1e-12) || !std::isfinite(det)) return false;
    const double r = 1.0 / det;
    mInv[0][0] = f[1][1] * r;
    mInv[0][1] = -f[0][1] * r;
    mInv[0][2] = (f[0][1] * f[1][2] - f[0][2] * f[1][1]) * r;
    mInv[1][0] = -f[1][0] * r;
    mInv[1][1] = f[0][0] * r;
    mInv[1][2] = (f[0][2] * f[1][0] - f[0][0] * f[1][2]) * r;
    for (const auto& row : mInv)
        for (double v : row)
            if (!std::isfinite(v)) return false;
    mDU = int32_t(ToFixed(mInv[0][0]));
    mDV = int32_t(ToFixed(mInv[1][0]));
    mClamp = clampEdges;

    if (clampEdges) {
        mLeft = area.mX;
        mRight = area.Right();
        mTop = area.mY;
        mBottom = area.Bottom();
        return true;
    }

    // The source region a sample must land in to show: the rectangle itself for nearest
    // sampling, half a pixel more all round for filtered sampling; widened by the most the
    // fixed-point positions can drift along a row (half a unit per step) so that the rows
    // below never cut a pixel whose fixed-point sample is inside.
    const double reach = (filtered ? 0.5 : 0.0) + (2.0 + area.mWidth) * (0.5 / 65536);
    const double lo[2] = {srcRect.mX - reach, srcRect.mY - reach};
    const double hi[2] = {srcRect.Right() + reach, srcRect.Bottom() + reach};

    // Pixel x of row yc shows when lo <= a * (x + 0.5) + b * yc + c <= hi on both axes: two
    // lines in yc bound x per axis, worked out here once instead of per row.
    for (int i = 0; i < 2; ++i) {
        const double a = mInv[i][0], b = mInv[i][1], c = mInv[i][2];
        if (std::fabs(a) < 1e-12) {
            mLo[i][0] = -kOpen, mLo[i][1] = 0;
            mHi[i][0] = kOpen, mHi[i][1] = 0;
            continue;
        }
        const double slope = -b / a;
        const double first = (lo[i] - c) / a - 0.5, last = (hi[i] - c) / a - 0.5;
        mLo[i][0] = a > 0 ? first : last, mLo[i][1] = slope;
        mHi[i][0] = a > 0 ? last : first, mHi[i][1] = slope;
    }

    // The destination box of the region's corners bounds the rows and columns.
    double minX = kFar, maxX = -kFar, minY = kFar, maxY = -kFar;
    for (double sx : {lo[0], hi[0]})
        for (double sy : {lo[1], hi[1]}) {
            double dx = f[0][0] * sx + f[0][1] * sy + f[0][2];
            double dy = f[1][0] * sx + f[1][1] * sy + f[1][2];
            minX = std::min(minX, dx), maxX = std::max(maxX, dx);
            minY = std::min(minY, dy), maxY = std::max(maxY, dy);
        }
    auto first = [](double v) { return std::ceil(std::clamp(v, -kFar, kFar) - 0.5); };
    auto end = [](double v) { return std::floor(std::clamp(v, -kFar, kFar) - 0.5) + 1; };
    const double left = std::max<double>(area.mX, first(minX));
    const double right = std::min<double>(area.Right(), end(maxX));
    const double top = std::max<double>(area.mY, first(minY));
    const double bottom = std::min<double>(area.Bottom(), end(maxY));
    if (left >= right || top >= bottom) return false;
    mLeft = int(left);
    mRight = int(right);
    mTop = int(top);
    mBottom = int(bottom);
    return true;
}

bool AffineSpans::Row(int y, int& x, SampleSpan& span) const {
    if (y < mTop || y >= mBottom) return false;
    const double yc = y + 0.5;
    double lo = mLeft, hi = mRight;
    if (!mClamp) {
        lo = std::max(lo, std::ceil(std::max(mLo[0][0] + mLo[0][1] * yc,
                                             mLo[1][0] + mLo[1][1] * yc)));
        hi = std::min(hi, std::floor(std::min(mHi[0][0] + mHi[0][1] * yc,
                                              mHi[1][0] + mHi[1][1] * yc)) + 1);
    }
    if (!(lo < hi)) return false;
    x = int(lo);
    int64_t count = int64_t(hi) - x;
    const double xc = x + 0.5;
    const int64_t u = ToFixed(mInv[0][0] * xc + (mInv[0][1] * yc + mInv[0][2]));
    const int64_t v = ToFixed(mInv[1][0] * xc + (mInv[1][1] * yc + mInv[1][2]));
    // Samples inside the source never leave the fixed-point range; a clamped stretch far
    // past its source may, and stops where it would.
    if (!WithinLimit(u + (count - 1) * mDU) || !WithinLimit(v + (count - 1) * mDV))
        count = std::min({count, StepsWithinLimit(u, mDU), StepsWithinLimit(v, mDV)});
    if (count <= 0) return false;
    span.mU = int32_t(u);
    span.mV = int32_t(v);
    span.mDU = mDU;
    span.mDV = mDV;
    span.mCount = int(count);
    return true;
}

} // namespace Fen
