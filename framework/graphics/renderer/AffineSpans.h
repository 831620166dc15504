#pragma once
// Maps the destination pixels of a transformed draw (stretched, rotated, matrix, sub-pixel)
// back into the source rectangle, one row at a time, in the fixed-point form the samplers
// take. The fast renderer and the reference renderer share it, so both visit the same
// pixels with the same source positions.
#include <cstddef>
#include <cstdint>

#include "framework/graphics/Matrix3.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/renderer/SpanKernels.h"

namespace Fen {

class AffineSpans {
public:
    // Largest source image side a transformed draw accepts (16.16 positions must not overflow).
    static constexpr int kMaxSourceSide = 16383;

    // `toDest` maps source image coordinates (pixel (i, j) covers [i, i+1) x [j, j+1)) to
    // destination coordinates. With clamped edges every pixel of `area` is drawn (stretches).
    // Otherwise only the pixels of `area` whose sample can reach into the source rectangle:
    // for nearest sampling those whose centre lands in it, for filtered sampling those whose
    // footprint (half a pixel around the centre) touches it; a hair of slack covers the
    // rounding of the fixed-point positions, so the samplers must still treat positions
    // outside the rectangle as transparent.
    // False when nothing can be drawn (empty, singular or projective transform).
    bool Setup(const Matrix3& toDest, const Rect& srcRect, const Rect& area, bool clampEdges,
               bool filtered);

    int Top() const { return mTop; }
    int Bottom() const { return mBottom; }
    // Source steps per destination pixel along a row (16.16); the same for every row.
    int32_t StepU() const { return mDU; }
    int32_t StepV() const { return mDV; }
    // The pixels of row y: the first x and the span; false when the row is empty. Each row
    // is worked out on its own from the inverse transform (no division, no state carried
    // from the row before), so any subset of rows gives the same spans.
    bool Row(int y, int& x, SampleSpan& span) const;
    // The rows from y to yEnd that are not empty, as input for the row kernels drawing into
    // `bits` (rows `stride` pixels apart): Row's spans, made in one pass, their destination
    // pixels asked into the cache. `out` must hold yEnd - y rows. Returns how many.
    int Rows(int y, int yEnd, uint32_t* bits, std::ptrdiff_t stride, SpanRow* out) const;

private:
    // A bound or position in 32.32 fixed point as a line in the row index below mTop.
    struct Line {
        int64_t mBase, mSlope;
        int64_t At(int64_t dy) const { return mBase + dy * mSlope; }
    };
    bool SetupFixedRows();
    bool RowInline(int y, int& x, SampleSpan& span) const;

    // Only mTop and mBottom start set (no rows); Setup fills the rest, as a draw makes one of
    // these for every sprite.
    int mTop = 0, mBottom = 0;
    double mInv[2][3];
    // Per source axis, the first and last pixel of a row as lines in the row's centre yc:
    // x >= mLo[i][0] + mLo[i][1] * yc and x <= mHi[i][0] + mHi[i][1] * yc.
    double mLo[2][2], mHi[2][2];
    int mLeft, mRight;  // the columns any row may use, [mLeft, mRight)
    int32_t mDU, mDV;
    bool mClamp;
    // The fixed-point form of the bounds and positions, used when every value fits.
    bool mFixedRows;
    Line mLoLine[2], mHiLine[2];
    int64_t mAt[2], mStepX[2], mStepY[2];
};

} // namespace Fen
