#pragma once
// Maps the destination pixels of a transformed draw (stretched, rotated, matrix, sub-pixel)
// back into the source rectangle, one row at a time, in the fixed-point form the samplers
// take. The fast renderer and the reference renderer share it, so both visit the same
// pixels with the same source positions.
#include "framework/graphics/Matrix3.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/renderer/SpanKernels.h"

namespace Fen {

class AffineSpans {
public:
    // Largest source image side a transformed draw accepts (16.16 positions must not overflow).
    static constexpr int kMaxSourceSide = 16383;

    // `toDest` maps source image coordinates (pixel (i, j) covers [i, i+1) x [j, j+1)) to
    // destination coordinates. With clamped edges every pixel of `area` is drawn (stretches);
    // otherwise only the pixels near the transformed source rectangle, inside `area`.
    // False when nothing can be drawn (empty, singular or projective transform).
    bool Setup(const Matrix3& toDest, const Rect& srcRect, const Rect& area, bool clampEdges);

    int Top() const { return mTop; }
    int Bottom() const { return mBottom; }
    // The pixels of row y: the first x and the span; false when the row is empty.
    bool Row(int y, int& x, SampleSpan& span) const;

private:
    double mInv[2][3] = {};
    Rect mArea;
    Rect mSrc;
    bool mClamp = false;
    int mTop = 0, mBottom = 0;
};

} // namespace Fen
