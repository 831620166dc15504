/*
 * Draws every primitive one pixel at a time with PixelMath's one-pixel rules, giving the results
 * the fast renderer is held to. Each public method settles its geometry through RenderSetup
 * (packing, clipping, the source-to-destination transform). It then hands off to PlainBlit for
 * whole-pixel draws or to Transformed, which asks AffineSpans for each row's span and calls
 * DrawSample for every pixel in it. Nearest samples stay straight; bilinear samples interpolate
 * premultiplied texels and blend in premultiplied form. A draw of an image into itself reads from
 * a copy made by Detach.
 */
#include "framework/graphics/renderer/ReferenceRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/renderer/AffineSpans.h"
#include "framework/graphics/renderer/PixelMath.h"
#include "framework/graphics/renderer/RenderSetup.h"
#include "framework/graphics/renderer/TriangleSpans.h"

namespace Fen {
namespace {

using PM = PixelMath;

// Reference to pixel (x, y) with no bounds check, so callers must clip first; the row offset is
// formed in size_t so a large image cannot overflow int.
uint32_t& At(MemoryImage& img, int x, int y) {
    return img.GetBits()[size_t(y) * img.GetWidth() + x];
}

// When source and destination are the same image, returns a copy owned by `holder`, so every read
// sees the pixels as they were before the draw. The copy lives until `holder` leaves the caller's
// scope. Otherwise it returns `src` itself and makes no copy.
MemoryImage* Detach(MemoryImage& dst, MemoryImage& src, std::unique_ptr<MemoryImage>& holder) {
    if (&src != &dst) return &src;
    holder = std::make_unique<MemoryImage>(src);
    return holder.get();
}

// Clipping moves x, y and shrinks s together, then each pixel is tinted and blended by the
// one-pixel rules. There is no early return for a zero-alpha tint: such a tint makes every source
// alpha 0, which leaves the destination unchanged in both modes.
void PlainBlit(MemoryImage& dst, MemoryImage& src, int x, int y, Rect s, const Rect& area,
               uint32_t tint, int drawMode, bool mirror) {
    if (!dst.HasPixels() || !src.HasPixels()) return;
    // Clipping to the destination first leaves the ClipBlit helpers only one rectangle to trim
    // against.
    Rect a = area.Intersection(dst.Bounds());
    bool clipped = mirror ? RenderSetup::ClipBlitMirror(a, src.Bounds(), x, y, s)
                          : RenderSetup::ClipBlit(a, src.Bounds(), x, y, s);
    if (!clipped) return;
    std::unique_ptr<MemoryImage> holder;
    MemoryImage* from = Detach(dst, src, holder);
    int mode = RenderSetup::ModeIndex(drawMode);
    for (int j = 0; j < s.mHeight; ++j)
        for (int i = 0; i < s.mWidth; ++i) {
            // Mirrored, destination column i reads source column s.Right() - 1 - i; e.g. s.mX =
            // 10, width 4: i = 0 reads 13 and i = 3 reads 10.
            int sx = mirror ? s.Right() - 1 - i : s.mX + i;
            uint32_t p = PM::Tint(from->GetPixel(sx, s.mY + j), tint);
            uint32_t& d = At(dst, x + i, y + j);
            d = PM::Blend(d, p, mode);
        }
    dst.BitsChanged();
}

// One texel by the rules of the samplers, read from the straight pixels.
uint32_t SampleNearest(MemoryImage& src, const Rect& r, bool clamp, int64_t u, int64_t v) {
    // The integer part of the 16.16 position is the texel, e.g. u = 3.5 * 65536 gives x = 3. The
    // arithmetic shift floors, so a slightly negative u gives -1, which the clamp or Contains then
    // handles.
    int x = int(u >> 16), y = int(v >> 16);
    // Clamped edges (stretches) repeat the nearest edge texel; otherwise a position outside the
    // rectangle reads 0, which blends as no change.
    if (clamp) {
        x = std::clamp(x, r.mX, r.Right() - 1);
        y = std::clamp(y, r.mY, r.Bottom() - 1);
    } else if (!r.Contains(x, y)) {
        return 0;
    }
    return src.GetPixel(x, y);
}

uint32_t SampleBilinear(MemoryImage& src, const Rect& r, bool clamp, int64_t u, int64_t v) {
    // Moving back half a texel puts texel centres on whole positions: u = 3.5 * 65536 becomes 3 <<
    // 16, so x0 = 3 with fx = 0 and texel 3 is read alone.
    u -= 32768;
    v -= 32768;
    if (clamp) {
        // Clamping to the first and last texel centres leaves an edge sample on the edge texel
        // with fx or fy at 0, so the neighbour outside gets no weight.
        u = std::clamp<int64_t>(u, int64_t(r.mX) << 16, int64_t(r.Right() - 1) << 16);
        v = std::clamp<int64_t>(v, int64_t(r.mY) << 16, int64_t(r.Bottom() - 1) << 16);
    }
    int x0 = int(u >> 16), y0 = int(v >> 16);
    // The top seven fraction bits are the weights: a fraction of 0.25 (16384) gives 16384 >> 9 =
    // 32, so this axis weighs 96 and 32.
    uint32_t fx = uint32_t(u >> 9) & 127, fy = uint32_t(v >> 9) & 127;
    // Texels outside the source rectangle count as transparent (with clamping they only
    // ever get a weight of zero).
    auto texel = [&](int x, int y) {
        return r.Contains(x, y) ? PM::Premultiply(src.GetPixel(x, y)) : 0u;
    };
    // The four products sum to 128 * 128 = 16384, the total Bilinear's rounding shift by 14
    // expects.
    return PM::Bilinear(texel(x0, y0), texel(x0 + 1, y0), texel(x0, y0 + 1),
                        texel(x0 + 1, y0 + 1), (128 - fx) * (128 - fy), fx * (128 - fy),
                        (128 - fx) * fy, fx * fy);
}

// Sample, tint and blend one pixel of a transformed draw.
void DrawSample(uint32_t& d, MemoryImage& src, const Rect& r, bool clamp, bool bilinear,
                int64_t u, int64_t v, uint32_t tint, int mode) {
    if (bilinear) {
        // Bilinear samples arrive premultiplied, so the tint is premultiplied as well and the
        // premultiplied blend rules apply.
        uint32_t p = PM::Multiply(SampleBilinear(src, r, clamp, u, v), PM::PremultipliedTint(tint));
        d = PM::BlendPremul(d, p, mode);
    } else {
        d = PM::Blend(d, PM::Tint(SampleNearest(src, r, clamp, u, v), tint), mode);
    }
}

// Shared by every transformed draw. The source rectangle is validated, AffineSpans yields the
// rows, and each pixel is sampled at its own position, the start plus i steps computed in 64 bits,
// so no error builds up along a row.
void Transformed(MemoryImage& dst, MemoryImage& src, const Matrix3& toDest, const Rect& srcRect,
                 const Rect& area, bool clampEdges, uint32_t tint, int drawMode, bool bilinear) {
    if (!dst.HasPixels() || !src.HasPixels()) return;
    // A source rectangle that is empty or sticks out of the image draws nothing instead of being
    // trimmed; the callers trim it beforehand where they intend to.
    if (srcRect.IsEmpty() || !(srcRect.Intersection(src.Bounds()) == srcRect)) return;
    // Larger sides could overflow the 16.16 positions AffineSpans produces.
    if (src.GetWidth() > AffineSpans::kMaxSourceSide || src.GetHeight() > AffineSpans::kMaxSourceSide)
        return;
    AffineSpans spans;
    // Setup fails for an empty area or a singular or projective transform, and then nothing is
    // drawn.
    if (!spans.Setup(toDest, srcRect, area.Intersection(dst.Bounds()), clampEdges, bilinear))
        return;
    std::unique_ptr<MemoryImage> holder;
    // Copying only after Setup succeeds avoids a copy for a draw that turns out empty.
    MemoryImage* from = Detach(dst, src, holder);
    int mode = RenderSetup::ModeIndex(drawMode);
    for (int y = spans.Top(); y < spans.Bottom(); ++y) {
        int x;
        SampleSpan s;
        // Row depends on y alone, so skipping empty rows changes nothing for the others.
        if (!spans.Row(y, x, s)) continue;
        for (int i = 0; i < s.mCount; ++i)
            DrawSample(At(dst, x + i, y), *from, srcRect, clampEdges, bilinear,
                       s.mU + int64_t(i) * s.mDU, s.mV + int64_t(i) * s.mDV, tint, mode);
    }
    dst.BitsChanged();
}

} // namespace

// Blends the packed colour into every pixel of r clipped to the image; an empty intersection runs
// the loops zero times.
void ReferenceRenderer::FillRect(MemoryImage& dst, const Rect& r, const Colour& colour,
                                 int drawMode) {
    if (!dst.HasPixels()) return;
    uint32_t c = RenderSetup::Pack(colour);
    Rect a = r.Intersection(dst.Bounds());
    int mode = RenderSetup::ModeIndex(drawMode);
    for (int y = a.mY; y < a.Bottom(); ++y)
        for (int x = a.mX; x < a.Right(); ++x) At(dst, x, y) = PM::Blend(At(dst, x, y), c, mode);
    dst.BitsChanged();
}

void ReferenceRenderer::DrawRect(MemoryImage& dst, const Rect& r, const Colour& colour,
                                 int drawMode) {
    // OutlinePieces returns strips that do not overlap, so no pixel is blended twice, even with a
    // translucent colour.
    Rect pieces[4];
    int n = RenderSetup::OutlinePieces(r, pieces);
    for (int i = 0; i < n; ++i) FillRect(dst, pieces[i], colour, drawMode);
}

void ReferenceRenderer::DrawLine(MemoryImage& dst, double x1, double y1, double x2, double y2,
                                 const Colour& colour, int drawMode) {
    if (!dst.HasPixels()) return;
    // The ends are clipped to the image's pixels first; each visited pixel is still checked
    // against the bounds before it is written.
    if (!RenderSetup::ClipLine(x1, y1, x2, y2, dst.Bounds())) return;
    uint32_t c = RenderSetup::Pack(colour);
    int mode = RenderSetup::ModeIndex(drawMode);
    RenderSetup::ForEachLinePixel(x1, y1, x2, y2, [&](int x, int y) {
        if (dst.Bounds().Contains(x, y)) At(dst, x, y) = PM::Blend(At(dst, x, y), c, mode);
    });
    dst.BitsChanged();
}

void ReferenceRenderer::Blit(MemoryImage& dst, MemoryImage& src, int x, int y,
                             const Rect& srcRect, const Colour& colour, int drawMode) {
    // A plain blit is clipped only to the destination's bounds; there is no separate clip
    // rectangle.
    PlainBlit(dst, src, x, y, srcRect, dst.Bounds(), RenderSetup::Pack(colour), drawMode, false);
}

void ReferenceRenderer::BlitMirror(MemoryImage& dst, MemoryImage& src, int x, int y,
                                   const Rect& srcRect, const Colour& colour, int drawMode) {
    PlainBlit(dst, src, x, y, srcRect, dst.Bounds(), RenderSetup::Pack(colour), drawMode, true);
}

void ReferenceRenderer::BlitF(MemoryImage& dst, MemoryImage& src, float x, float y,
                              const Rect& srcRect, const Rect& clip, const Colour& colour,
                              int drawMode, bool smooth) {
    uint32_t tint = RenderSetup::Pack(colour);
    int ix, iy;
    // Unfiltered draws and whole positions become a plain blit at the rounded position, clipped to
    // `clip`.
    if (RenderSetup::SubPixelIsPlain(x, y, smooth, ix, iy)) {
        PlainBlit(dst, src, ix, iy, srcRect, clip, tint, drawMode, false);
        return;
    }
    // The source rectangle is trimmed here because Transformed rejects one that is not wholly
    // inside the image; a sub-pixel draw always filters.
    Transformed(dst, src, RenderSetup::SubPixelToDest(x, y, srcRect),
                srcRect.Intersection(src.Bounds()), clip, false, tint, drawMode, true);
}

void ReferenceRenderer::BlitRotated(MemoryImage& dst, MemoryImage& src, float x, float y,
                                    const Rect& clip, const Rect& srcRect, const Colour& colour,
                                    int drawMode, double angle, float centerX, float centerY,
                                    bool smooth) {
    // `smooth` chooses bilinear or nearest; edges are not clamped, so pixels outside the rotated
    // source stay untouched.
    Transformed(dst, src, RenderSetup::RotatedToDest(x, y, srcRect, angle, centerX, centerY),
                srcRect.Intersection(src.Bounds()), clip, false, RenderSetup::Pack(colour),
                drawMode, smooth);
}

void ReferenceRenderer::StretchBlit(MemoryImage& dst, MemoryImage& src, const Rect& destRect,
                                    const Rect& srcRect, const Rect& clip, const Colour& colour,
                                    int drawMode, bool fastStretch, bool mirror) {
    if (destRect.IsEmpty() || srcRect.IsEmpty() ||
        !(srcRect.Intersection(src.Bounds()) == srcRect))
        return;
    uint32_t tint = RenderSetup::Pack(colour);
    // Equal sizes need no scaling and go to the plain path, mirrored if asked.
    if (destRect.mWidth == srcRect.mWidth && destRect.mHeight == srcRect.mHeight) {
        PlainBlit(dst, src, destRect.mX, destRect.mY, srcRect, clip, tint, drawMode, mirror);
        return;
    }
    // Clamped edges draw every pixel of destRect within clip, repeating edge texels where samples
    // fall outside; fastStretch selects nearest sampling.
    Transformed(dst, src, RenderSetup::StretchToDest(destRect, srcRect, mirror), srcRect,
                destRect.Intersection(clip), true, tint, drawMode, !fastStretch);
}

void ReferenceRenderer::BlitMatrix(MemoryImage& dst, MemoryImage& src, float x, float y,
                                   const Matrix3& m, const Rect& clip, const Colour& colour,
                                   int drawMode, const Rect& srcRect, bool smooth) {
    // A non-zero entry in the first two places of the bottom row makes the matrix projective, and
    // such a draw is dropped.
    if (m.m[2][0] != 0 || m.m[2][1] != 0) return;
    Transformed(dst, src, RenderSetup::MatrixToDest(x, y, m, srcRect),
                srcRect.Intersection(src.Bounds()), clip, false, RenderSetup::Pack(colour),
                drawMode, smooth);
}

void ReferenceRenderer::BlitTrianglesTex(MemoryImage& dst, MemoryImage& texture,
                                         const TriVertex (*vertices)[3], int count,
                                         const Rect& clip, const Colour& colour, int drawMode,
                                         float tx, float ty, bool smooth) {
    // Rejects a missing vertex array, images without pixels and textures too large for 16.16
    // positions.
    if (!vertices || !dst.HasPixels() || !texture.HasPixels()) return;
    if (texture.GetWidth() > AffineSpans::kMaxSourceSide ||
        texture.GetHeight() > AffineSpans::kMaxSourceSide)
        return;
    std::unique_ptr<MemoryImage> holder;
    MemoryImage* tex = Detach(dst, texture, holder);
    uint32_t tint = RenderSetup::Pack(colour);
    int mode = RenderSetup::ModeIndex(drawMode);
    // Every triangle is clipped to the same area: the clip rectangle within the destination.
    Rect area = clip.Intersection(dst.Bounds());
    // Reused across rows and triangles; assign keeps the capacity, so memory is allocated only
    // when a row is longer than any before.
    std::vector<uint32_t> colours;
    for (int t = 0; t < count; ++t) {
        TriangleSpans::Vertex v[3];
        // Corners are placed in destination pixels and texels, with each vertex colour already
        // multiplied by the tint.
        RenderSetup::TriangleCorners(vertices[t], tex->GetWidth(), tex->GetHeight(), tx, ty,
                                     tint, v);
        TriangleSpans spans;
        // A triangle whose Setup fails draws nothing, and the loop moves on to the next one.
        if (!spans.Setup(v, area)) continue;
        for (int y = spans.Top(); y < spans.Bottom(); ++y) {
            int x;
            SampleSpan s;
            if (!spans.Row(y, x, s)) continue;
            // Without a gradient every pixel takes the first vertex's colour; with one, RowColours
            // overwrites the whole span.
            colours.assign(size_t(s.mCount), v[0].mColour);
            if (spans.HasGradient()) spans.RowColours(y, x, 0, s.mCount, colours.data());
            for (int i = 0; i < s.mCount; ++i)
                DrawSample(At(dst, x + i, y), *tex, tex->Bounds(), true, smooth,
                           s.mU + int64_t(i) * s.mDU, s.mV + int64_t(i) * s.mDV, colours[i],
                           mode);
        }
    }
    dst.BitsChanged();
}

} // namespace Fen
