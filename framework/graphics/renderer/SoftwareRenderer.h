/*
 * Declares the renderer's entry points as static functions over MemoryImage, so they keep no state
 * between calls and each one works only on the images and values passed in. Integer positions
 * serve the plain blits, while the transformed draws take float positions, a clip rectangle and a
 * smooth flag.
 */
#pragma once
// The software renderer behind MemoryImage: every primitive of the Image contract on
// straight-alpha 0xAARRGGBB pixels, clipped first, then done row by row by the span kernels
// of the processor. The arithmetic is PixelMath's; ReferenceRenderer is the plain twin.
#include "framework/graphics/Colour.h"
#include "framework/graphics/Matrix3.h"
#include "framework/graphics/Rect.h"

namespace Fen {

// Only a forward declaration is needed because every function takes MemoryImage by reference.
class MemoryImage;

// All members are static, so callers never construct it.
class SoftwareRenderer {
public:
    static void FillRect(MemoryImage& dst, const Rect& r, const Colour& colour, int drawMode);
    static void DrawRect(MemoryImage& dst, const Rect& r, const Colour& colour, int drawMode);
    static void DrawLine(MemoryImage& dst, double x1, double y1, double x2, double y2,
                         const Colour& colour, int drawMode);
    static void Blit(MemoryImage& dst, MemoryImage& src, int x, int y, const Rect& srcRect,
                     const Colour& colour, int drawMode);
    static void BlitMirror(MemoryImage& dst, MemoryImage& src, int x, int y, const Rect& srcRect,
                           const Colour& colour, int drawMode);
    static void BlitF(MemoryImage& dst, MemoryImage& src, float x, float y, const Rect& srcRect,
                      const Rect& clip, const Colour& colour, int drawMode, bool smooth);
    // Here the clip comes before srcRect, as in BlitMatrix, but StretchBlit and BlitF take srcRect
    // first; the two Rect arguments are easy to swap unnoticed.
    static void BlitRotated(MemoryImage& dst, MemoryImage& src, float x, float y,
                            const Rect& clip, const Rect& srcRect, const Colour& colour,
                            int drawMode, double angle, float centerX, float centerY,
                            bool smooth);
    static void StretchBlit(MemoryImage& dst, MemoryImage& src, const Rect& destRect,
                            const Rect& srcRect, const Rect& clip, const Colour& colour,
                            int drawMode, bool fastStretch, bool mirror);
    static void BlitMatrix(MemoryImage& dst, MemoryImage& src, float x, float y,
                           const Matrix3& m, const Rect& clip, const Colour& colour,
                           int drawMode, const Rect& srcRect, bool smooth);
    // Each element of vertices is an array of three TriVertex, one per triangle.
    static void BlitTrianglesTex(MemoryImage& dst, MemoryImage& texture,
                                 const TriVertex (*vertices)[3], int count, const Rect& clip,
                                 const Colour& colour, int drawMode, float tx, float ty,
                                 bool smooth);
};

} // namespace Fen
