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

// 32.32 fixed point for the row set-up; values stay below kFixedSpan (2^28) pixels, so
// sums of a few of them cannot overflow.
constexpr double kFixedSpan = double(1 << 28);
constexpr double kOne32 = 4294967296.0;
int64_t ToFixed32(double v) { return int64_t(v * kOne32); }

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
    mFixedRows = false;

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
        const double ra = 1.0 / a;
        const double slope = -b * ra;
        const double first = (lo[i] - c) * ra - 0.5, last = (hi[i] - c) * ra - 0.5;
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
    return SetupFixedRows();
}

// The same bounds and positions in 32.32 fixed point, stepped from the box's top left
// pixel: a row then costs a few integer multiplies. Only when every value stays far from
// overflowing; otherwise (steep or enormous transforms) rows use the doubles.
bool AffineSpans::SetupFixedRows() {
    mFixedRows = false;
    // Within this width the positions along a row drift by at most a quarter pixel, so
    // that a source inside the 16383-pixel limit keeps them inside the 16.16 range.
    if (mRight - mLeft > 32767) return true;
    const int rows = mBottom - mTop;
    const double y0 = mTop + 0.5, y1 = mBottom - 0.5;
    // Each bound as base + dy * slope, dy the row below mTop. A bound that stays beyond the
    // sentinels on one side for every row is a sentinel (it binds all rows or none); false
    // when a bound is too steep for the fixed-point range.
    auto line = [&](const double (&b)[2], Line& out) {
        const double v0 = b[0] + b[1] * y0, v1 = b[0] + b[1] * y1;
        if (std::fabs(v0) < kFixedSpan && std::fabs(v1) < kFixedSpan) {
            out.mBase = ToFixed32(v0);
            out.mSlope = rows > 1 ? ToFixed32(b[1]) : 0;
            return true;
        }
        const bool below = v0 <= -kFixedSpan && v1 <= -kFixedSpan;
        const bool above = v0 >= kFixedSpan && v1 >= kFixedSpan;
        if (!below && !above) return false;
        out.mBase = ToFixed32(below ? -kFixedSpan : kFixedSpan);
        out.mSlope = 0;
        return true;
    };
    for (int i = 0; i < 2; ++i)
        if (!line(mLo[i], mLoLine[i]) || !line(mHi[i], mHiLine[i])) return true;
    // Positions at the box's top left pixel and their steps; the box must map to sane
    // source positions for the products to fit.
    const double x0 = mLeft + 0.5;
    for (int i = 0; i < 2; ++i) {
        const double at = mInv[i][0] * x0 + mInv[i][1] * y0 + mInv[i][2];
        const double across = std::fabs(mInv[i][0]) * (mRight - mLeft) +
                              std::fabs(mInv[i][1]) * rows;
        if (!(std::fabs(at) + across < kFixedSpan)) return true;
        mAt[i] = ToFixed32(at);
        mStepX[i] = ToFixed32(mInv[i][0]);
        mStepY[i] = ToFixed32(mInv[i][1]);
    }
    mFixedRows = true;
    return true;
}

bool AffineSpans::Row(int y, int& x, SampleSpan& span) const { return RowInline(y, x, span); }

int AffineSpans::Rows(int y, int yEnd, uint32_t* bits, std::ptrdiff_t stride,
                      SpanRow* out) const {
    y = std::max(y, mTop);
    yEnd = std::min(yEnd, mBottom);
    int n = 0;
    if (!mFixedRows) {
        for (; y < yEnd; ++y) {
            int x;
            SampleSpan span;
            if (RowInline(y, x, span))
                out[n++] = SpanRow{bits + y * stride + x, span.mU, span.mV, span.mCount};
        }
        return n;
    }
    // Row's fixed-point branch, stepped from row to row by additions (the same sums).
    int64_t dy = y - mTop;
    int64_t lo[2] = {mLoLine[0].At(dy), mLoLine[1].At(dy)};
    int64_t hi[2] = {mHiLine[0].At(dy), mHiLine[1].At(dy)};
    int64_t rowU = mAt[0] + dy * mStepY[0], rowV = mAt[1] + dy * mStepY[1];
    for (; y < yEnd; ++y) {
        const int64_t first = std::max<int64_t>(mLeft, (std::max(lo[0], lo[1]) + 0xFFFFFFFF) >> 32);
        const int64_t last = std::min<int64_t>(mRight - 1, std::min(hi[0], hi[1]) >> 32);
        if (first <= last) {
            const int64_t dx = first - mLeft;
            uint32_t* d = bits + y * stride + first;
            // A sprite's rows lie on as many cache lines, seldom cached on a large screen:
            // asking for them all before the kernel runs lets the loads overlap.
            __builtin_prefetch(d, 1);
            __builtin_prefetch(d + (last - first), 1);
            out[n++] = SpanRow{d, int32_t((rowU + dx * mStepX[0] + 0x8000) >> 16),
                               int32_t((rowV + dx * mStepX[1] + 0x8000) >> 16),
                               int(last - first + 1)};
        }
        for (int i = 0; i < 2; ++i) {
            lo[i] += mLoLine[i].mSlope;
            hi[i] += mHiLine[i].mSlope;
        }
        rowU += mStepY[0];
        rowV += mStepY[1];
    }
    return n;
}

inline bool AffineSpans::RowInline(int y, int& x, SampleSpan& span) const {
    if (y < mTop || y >= mBottom) return false;
    const double yc = y + 0.5;
    int64_t count;
    if (mFixedRows) {
        const int64_t dy = y - mTop;
        const int64_t lo = std::max(mLoLine[0].At(dy), mLoLine[1].At(dy));
        const int64_t hi = std::min(mHiLine[0].At(dy), mHiLine[1].At(dy));
        // First pixel rounded up, last rounded down (the shifts round towards -infinity).
        const int64_t first = std::max<int64_t>(mLeft, (lo + 0xFFFFFFFF) >> 32);
        const int64_t last = std::min<int64_t>(mRight - 1, hi >> 32);
        if (first > last) return false;
        x = int(first);
        // 32.32 to 16.16, rounding to nearest; inside the source, so within range.
        const int64_t dx = first - mLeft;
        span.mU = int32_t((mAt[0] + dx * mStepX[0] + dy * mStepY[0] + 0x8000) >> 16);
        span.mV = int32_t((mAt[1] + dx * mStepX[1] + dy * mStepY[1] + 0x8000) >> 16);
        span.mDU = mDU;
        span.mDV = mDV;
        span.mCount = int(last - first + 1);
        return true;
    }
    if (mClamp) {
        x = mLeft;
        count = int64_t(mRight) - mLeft;
    } else {
        // The row's first and last pixel, rounded inwards; clamped to the columns first, so
        // that the conversions to integers cannot overflow.
        double lo = std::max({mLo[0][0] + mLo[0][1] * yc, mLo[1][0] + mLo[1][1] * yc,
                              double(mLeft)});
        double hi = std::min({mHi[0][0] + mHi[0][1] * yc, mHi[1][0] + mHi[1][1] * yc,
                              double(mRight - 1)});
        if (!(lo <= hi)) return false;
        int first = int(lo), last = int(hi);
        first += double(first) < lo;
        last -= double(last) > hi;
        if (first > last) return false;
        x = first;
        count = int64_t(last) - first + 1;
    }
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
