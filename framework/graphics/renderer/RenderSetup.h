#pragma once
// The geometry every primitive settles before touching pixels: colour packing, clipping of
// plain blits, the transforms of stretched, rotated, matrix and sub-pixel blits, outline
// pieces, line pixels and triangle corners. The fast and the reference renderer both use it,
// so they always agree on which pixels a primitive touches.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "framework/graphics/Colour.h"
#include "framework/graphics/Matrix3.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/renderer/TriangleSpans.h"

namespace Fen {

struct RenderSetup {
    // 0xAARRGGBB with every channel clamped to 0..255.
    static uint32_t Pack(const Colour& c);
    // 0 normal, 1 additive; unknown modes draw as normal.
    static int ModeIndex(int drawMode) { return drawMode == 1 ? 1 : 0; }

    // Clips a plain blit of srcRect to (x, y): srcRect to the source bounds, the destination
    // to `area`. False when nothing is left.
    static bool ClipBlit(const Rect& area, const Rect& srcBounds, int& x, int& y, Rect& srcRect);
    // The same for a mirrored blit, where destination column i shows source column
    // srcRect.Right() - 1 - i.
    static bool ClipBlitMirror(const Rect& area, const Rect& srcBounds, int& x, int& y,
                               Rect& srcRect);

    // A sub-pixel blit lands on whole pixels when it is not filtered or its position is
    // whole: then it is a plain blit at (ix, iy), the pixels whose centres the source covers.
    static bool SubPixelIsPlain(float x, float y, bool smooth, int& ix, int& iy);

    // Source image coordinates to destination coordinates for each transformed form.
    static Matrix3 SubPixelToDest(float x, float y, const Rect& srcRect);
    static Matrix3 StretchToDest(const Rect& destRect, const Rect& srcRect, bool mirror);
    static Matrix3 RotatedToDest(float x, float y, const Rect& srcRect, double angle,
                                 float centerX, float centerY);
    static Matrix3 MatrixToDest(float x, float y, const Matrix3& m, const Rect& srcRect);

    // The pieces of an outline covering (w + 1) x (h + 1) pixels; returns their number.
    static int OutlinePieces(const Rect& r, Rect (&pieces)[4]);

    // Clips the line to the pixels of r (end points within [r.mX, r.Right() - 1] and
    // [r.mY, r.Bottom() - 1]); false when no part of it is inside.
    static bool ClipLine(double& x1, double& y1, double& x2, double& y2, const Rect& r);

    // Calls f(x, y) for each pixel of the line from (x1, y1) to (x2, y2), both ends included.
    template <class F>
    static void ForEachLinePixel(double x1, double y1, double x2, double y2, F&& f);

    // Triangle corners in destination pixels and texels, the vertex colour multiplied by `tint`.
    static void TriangleCorners(const TriVertex (&v)[3], int texWidth, int texHeight, float tx,
                                float ty, uint32_t tint, TriangleSpans::Vertex (&out)[3]);
};

template <class F>
void RenderSetup::ForEachLinePixel(double x1, double y1, double x2, double y2, F&& f) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    constexpr double kFar = 1e8;
    auto cell = [&](double v) { return long(std::floor(v < -kFar ? -kFar : v > kFar ? kFar : v)); };
    long x = cell(x1), y = cell(y1), xe = cell(x2), ye = cell(y2);
    long dx = std::labs(xe - x), dy = -std::labs(ye - y);
    int sx = x < xe ? 1 : -1, sy = y < ye ? 1 : -1;
    long err = dx + dy;
    for (;;) {
        f(int(x), int(y));
        if (x == xe && y == ye) break;
        long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

} // namespace Fen
