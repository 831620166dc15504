#pragma once
// Rasterizes one textured triangle into rows: which pixel centres it covers (left and top
// edges inclusive, right and bottom exclusive, so triangles sharing an edge never draw a
// pixel twice), where each row starts in the texture, and the vertex colours interpolated
// across it. Shared by the fast and the reference renderer.
#include <cstdint>

#include "framework/graphics/Rect.h"
#include "framework/graphics/renderer/SpanKernels.h"

namespace Fen {

class TriangleSpans {
public:
    // Texture positions beyond this many texels from the origin are refused.
    static constexpr double kMaxTexel = 16000.0;

    struct Vertex {
        double mX = 0, mY = 0;  // destination pixels
        double mU = 0, mV = 0;  // texels
        uint32_t mColour = 0xFFFFFFFFu;
    };

    // False when the triangle is degenerate, outside `area` or out of range.
    bool Setup(const Vertex (&v)[3], const Rect& area);

    int Top() const { return mTop; }
    int Bottom() const { return mBottom; }
    bool Row(int y, int& x, SampleSpan& span) const;
    // The texture step per pixel (16.16), the same for every row.
    int32_t StepU() const { return mDU; }
    int32_t StepV() const { return mDV; }
    // Whether the three vertex colours differ (else mColour of any vertex holds for all).
    bool HasGradient() const { return mGradient; }
    // The interpolated colours of the row starting at x (as Row gave it): `count` pixels
    // from pixel `first` of the row on, stepped from the row's start so that any split of
    // the row gives the same colours.
    void RowColours(int y, int x, int first, int count, uint32_t* out) const;

private:
    double EdgeX(int edge, double yc) const;

    Vertex mV[3];  // sorted by y, then x
    Rect mArea;
    bool mShortLeft = false;
    bool mGradient = false;
    double mDuDx = 0, mDuDy = 0, mDvDx = 0, mDvDy = 0;
    double mDcDx[4] = {}, mDcDy[4] = {};
    double mSlope[3] = {};       // dx/dy of the edges v0-v2, v0-v1, v1-v2
    int32_t mDU = 0, mDV = 0;    // the texture step per pixel, 16.16
    int mTop = 0, mBottom = 0;
};

} // namespace Fen
