#pragma once
// Abstract image: a size, a cell grid and the drawing primitives of the renderer.
// Every primitive receives coordinates already translated into this image's pixels;
// `Graphics` does the translation and clipping, the image does the pixel work.
#include <memory>
#include <string>

#include "framework/graphics/Colour.h"
#include "framework/graphics/Matrix3.h"
#include "framework/graphics/Rect.h"

namespace Fen {

class MemoryImage;
struct AnimInfo;  // framework/resources/AnimInfo.h

enum DrawMode {
    DRAWMODE_NORMAL = 0,   // source-over alpha blending
    DRAWMODE_ADDITIVE = 1  // source x alpha added to the destination, saturating
};

class Image {
public:
    Image() = default;
    Image(const Image&) = default;
    Image& operator=(const Image&) = default;
    virtual ~Image() = default;

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    Rect Bounds() const { return Rect(0, 0, mWidth, mHeight); }

    // The cell grid (rows x columns) of a sprite sheet; 1 x 1 for a plain image.
    int GetCelWidth() const { return mNumCols > 0 ? mWidth / mNumCols : mWidth; }
    int GetCelHeight() const { return mNumRows > 0 ? mHeight / mNumRows : mHeight; }
    Rect GetCelRect(int cel) const;
    Rect GetCelRect(int col, int row) const;

    virtual MemoryImage* AsMemoryImage() { return nullptr; }

    // --- the renderer's contract -------------------------------------------------------
    // `colour` tints the source pixels (opaque white = untinted); `drawMode` is a DrawMode.
    virtual void FillRect(const Rect& r, const Colour& colour, int drawMode) = 0;
    // Outline covering (w + 1) x (h + 1) pixels; the rectangle lies inside the image.
    virtual void DrawRect(const Rect& r, const Colour& colour, int drawMode) = 0;
    // A one-pixel line; the end points are already clipped to `clip`.
    virtual void DrawLine(double x1, double y1, double x2, double y2, const Colour& colour,
                          int drawMode) = 0;
    // Copies `srcRect` of `src` to (x, y); the destination area lies inside this image.
    virtual void Blit(Image* src, int x, int y, const Rect& srcRect, const Colour& colour,
                      int drawMode) = 0;
    // As Blit, mirrored left to right: destination column i takes source column
    // srcRect.Right() - 1 - i.
    virtual void BlitMirror(Image* src, int x, int y, const Rect& srcRect,
                            const Colour& colour, int drawMode) = 0;
    // Blit at a sub-pixel position (bilinear when `smooth`), clipped to `clip`. Unfiltered, or
    // at a whole position, it is a plain blit at the pixels the source's centres cover.
    // Filtered forms (here, rotated and matrix blits) fade out over the source's edge pixels.
    virtual void BlitF(Image* src, float x, float y, const Rect& srcRect, const Rect& clip,
                       const Colour& colour, int drawMode, bool smooth) = 0;
    // Rotated blit: the source point (centerX, centerY), relative to srcRect's corner, lands
    // on (x, y) and the image turns by `angle` radians about it (counter-clockwise on screen
    // for positive angles, the rotation of Matrix3::Rotation).
    virtual void BlitRotated(Image* src, float x, float y, const Rect& clip, const Rect& srcRect,
                             const Colour& colour, int drawMode, double angle, float centerX,
                             float centerY, bool smooth) = 0;
    // Stretches srcRect over destRect (mirrored left to right when asked); `fastStretch`
    // picks nearest-neighbour sampling, otherwise bilinear, which holds the edge pixels so that
    // destRect is covered to its border. Nothing when srcRect reaches outside the source.
    virtual void StretchBlit(Image* src, const Rect& destRect, const Rect& srcRect,
                             const Rect& clip, const Colour& colour, int drawMode,
                             bool fastStretch, bool mirror) = 0;
    // Draws srcRect through `m`, with the centre of srcRect at the transform's origin,
    // then offset by (x, y).
    virtual void BlitMatrix(Image* src, float x, float y, const Matrix3& m, const Rect& clip,
                            const Colour& colour, int drawMode, const Rect& srcRect,
                            bool smooth) = 0;
    // Textured triangles with per-vertex colour (which multiplies `colour` and the texel),
    // offset by (tx, ty). u and v run 0..1 over the whole texture image (held at its edges).
    // A pixel belongs to a triangle when its centre is inside, left and top edges included,
    // so triangles sharing an edge never draw a pixel twice.
    virtual void BlitTrianglesTex(Image* texture, const TriVertex (*vertices)[3], int count,
                                  const Rect& clip, const Colour& colour, int drawMode,
                                  float tx, float ty, bool smooth) = 0;

    int mWidth = 0;
    int mHeight = 0;
    int mNumRows = 1;
    int mNumCols = 1;
    std::string mFilePath;  // where it was loaded from, for messages
    // Frame timing of an image the resource manifest declares animated; null otherwise.
    std::shared_ptr<const AnimInfo> mAnimInfo;
};

} // namespace Fen
