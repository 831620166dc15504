/*
 * Draws the same primitives as the reference renderer a whole row at a time, through the kernel
 * table from GetSpanKernels. Plain blits go to the straight or premultiplied blend kernels, or to
 * memcpy for untinted opaque normal copies. Transformed draws take their rows from AffineSpans and
 * follow one of three routes: batched row kernels for unclamped draws, a two-pass filter for
 * bilinear stretches, or chunked sample-then-blend. Scratch rows are per thread and only grow.
 * Zero-alpha tints return early, since PixelMath's rules leave the destination unchanged for them.
 */
#include "framework/graphics/renderer/SoftwareRenderer.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/renderer/AffineSpans.h"
#include "framework/graphics/renderer/AlignedAllocator.h"
#include "framework/graphics/renderer/PixelMath.h"
#include "framework/graphics/renderer/RenderSetup.h"
#include "framework/graphics/renderer/SpanKernels.h"
#include "framework/graphics/renderer/TriangleSpans.h"

namespace Fen {
namespace {

using PM = PixelMath;

// Transformed rows are sampled and blended in pieces that stay in the first-level cache.
constexpr int kChunk = 512;

using Buffer = std::vector<uint32_t, AlignedAllocator<uint32_t>>;

// Get grows a buffer to at least n + 16 elements, 64-byte aligned by the allocator, and never
// shrinks it. A pointer it returned becomes invalid when a later Get on the same buffer grows it.
struct Scratch {
    Buffer mRow, mTint, mUpper, mLower;
    static uint32_t* Get(Buffer& v, int n) {
        if (v.size() < size_t(n) + 16) v.resize(size_t(n) + 16);
        return v.data();
    }
};

Scratch& GetScratch() {
    // thread_local gives each thread its own buffers, so draws on different threads never share
    // them.
    thread_local Scratch scratch;
    return scratch;
}

uint32_t* RowOf(MemoryImage& img, int y) { return img.GetBits() + size_t(y) * img.GetWidth(); }

// One line per kind of trouble and run: a bad draw usually repeats every frame.
void ReportOnce(std::atomic<bool>& said, const char* message) {
    // exchange returns the previous flag, so only the first caller prints, even when several
    // threads get there at once.
    if (!said.exchange(true)) std::fprintf(stderr, "%s\n", message);
}

bool SourceFitsTransforms(const MemoryImage& src) {
    static std::atomic<bool> said{false};
    // Larger sides could overflow the 16.16 positions, so the image is refused and the draw does
    // nothing.
    if (src.GetWidth() <= AffineSpans::kMaxSourceSide &&
        src.GetHeight() <= AffineSpans::kMaxSourceSide)
        return true;
    ReportOnce(said, "Renderer: an image wider or taller than 16383 pixels is not drawn "
                     "transformed");
    return false;
}

// Drawing an image into itself reads from a copy taken before the first pixel changes.
MemoryImage* Detach(MemoryImage& dst, MemoryImage& src, std::unique_ptr<MemoryImage>& holder) {
    if (&src != &dst) return &src;
    holder = std::make_unique<MemoryImage>(src);
    return holder.get();
}

bool Inside(const Rect& r, const Rect& bounds) {
    // An empty rectangle never counts as inside, so every caller also rejects an empty source.
    return !r.IsEmpty() && r.Intersection(bounds) == r;
}

void PlainBlit(MemoryImage& dst, MemoryImage& src, int x, int y, Rect srcRect, const Rect& area,
               uint32_t tint, int drawMode, bool mirror) {
    // A zero-alpha tint makes every source pixel transparent, which leaves the destination
    // unchanged, so the draw ends here.
    if (!dst.HasPixels() || !src.HasPixels() || PM::Alpha(tint) == 0) return;
    Rect a = area.Intersection(dst.Bounds());
    bool clipped = mirror ? RenderSetup::ClipBlitMirror(a, src.Bounds(), x, y, srcRect)
                          : RenderSetup::ClipBlit(a, src.Bounds(), x, y, srcRect);
    if (!clipped) return;
    std::unique_ptr<MemoryImage> holder;
    MemoryImage* s = Detach(dst, src, holder);
    const SpanKernels& k = GetSpanKernels();
    int mode = RenderSetup::ModeIndex(drawMode);
    // Opaque white is the identity tint, so the untinted kernels skip the multiply.
    bool tinted = tint != PM::kOpaqueWhite;
    const int w = srcRect.mWidth;
    // Untinted additive drawing adds the premultiplied pixels: with the image's cached
    // premultiplied copy that is a plain saturating add, the same result for less work.
    const bool addPremul = mode == 1 && !tinted;
    // The premultiplied copy has its own stride, so both row addressing and the kernel follow the
    // same choice.
    const uint32_t* bits = addPremul ? s->PremultipliedBits() : s->GetBits();
    const int stride = addPremul ? s->PremultipliedStride() : s->GetWidth();
    auto from = [&](int r) { return bits + ptrdiff_t(srcRect.mY + r) * stride + srcRect.mX; };
    // Blend kernels are indexed [mode][tinted]; the premultiplied additive untinted kernel
    // saturates the add directly.
    auto blend = addPremul ? k.mBlendPremul[1][0] : k.mBlendStraight[mode][tinted];
    if (mirror) {
        uint32_t* row = Scratch::Get(GetScratch().mRow, w);
        for (int r = 0; r < srcRect.mHeight; ++r) {
            // The row is reversed into scratch and then blended as an ordinary row.
            std::reverse_copy(from(r), from(r) + w, row);
            blend(RowOf(dst, y + r) + x, row, w, tint);
        }
    } else if (mode == 0 && !tinted && s->IsOpaque()) {
        for (int r = 0; r < srcRect.mHeight; ++r)
            std::memcpy(RowOf(dst, y + r) + x, RowOf(*s, srcRect.mY + r) + srcRect.mX,
                        size_t(w) * sizeof(uint32_t));
    } else {
        for (int r = 0; r < srcRect.mHeight; ++r) blend(RowOf(dst, y + r) + x, from(r), w, tint);
    }
    dst.BitsChanged();
}

// What a transformed draw samples with and blends with.
struct Sampling {
    SampleSource mSource;
    SpanKernels::SampleFn mSample = nullptr;
    SpanKernels::TintRowFn mTintRow = nullptr;
    SpanKernels::BlendFn mBlend = nullptr;
    uint32_t mTint = PM::kOpaqueWhite;

    // Bilinear reads the cached premultiplied pixels with premultiplied tint and blend kernels;
    // nearest reads the straight pixels. The blend kernel is chosen by mode and by whether a tint
    // applies.
    Sampling(MemoryImage& src, const Rect& srcRect, bool clampEdges, bool bilinear,
             uint32_t tint, int drawMode) {
        const SpanKernels& k = GetSpanKernels();
        int mode = RenderSetup::ModeIndex(drawMode);
        bool tinted = tint != PM::kOpaqueWhite;
        mSource.mRect = srcRect;
        mSource.mClampEdges = clampEdges;
        if (bilinear) {
            mSource.mBits = src.PremultipliedBits();
            mSource.mStride = src.PremultipliedStride();
            mSample = k.mSampleBilinear;
            mTintRow = k.mTintPremul;
            mBlend = k.mBlendPremul[mode][tinted];
            mTint = PM::PremultipliedTint(tint);
        } else {
            mSource.mBits = src.GetBits();
            mSource.mStride = src.GetWidth();
            mSample = k.mSampleNearest;
            mTintRow = k.mTintStraight;
            mBlend = k.mBlendStraight[mode][tinted];
            mTint = tint;
        }
    }

    SampleSpan Part(const SampleSpan& span, int first, int count) const {
        SampleSpan part = span;
        // The sub-span starting `first` pixels in; the start is advanced in 64 bits and then cut
        // to 32. E.g. mU = 65536, mDU = 32768, first = 512 gives 16842752.
        part.mU = int32_t(span.mU + int64_t(first) * span.mDU);
        part.mV = int32_t(span.mV + int64_t(first) * span.mDV);
        part.mCount = count;
        return part;
    }
};

// A filtered stretch (axis-aligned: every row has the same columns and steps, only the
// source row moves) in two passes. Each source row is filtered horizontally once and kept
// while destination rows still need it; the rows are then mixed vertically.
void StretchFiltered(MemoryImage& dst, const AffineSpans& spans, const Sampling& sampling) {
    const SpanKernels& k = GetSpanKernels();
    const Rect& r = sampling.mSource.mRect;
    // The first and last texel centres of srcRect in 16.16, the same bounds SampleBilinear clamps
    // the shifted position to.
    const int32_t uLo = r.mX << 16, uHi = (r.Right() - 1) << 16;
    const int32_t vLo = r.mY << 16, vHi = (r.Bottom() - 1) << 16;
    Scratch& scratch = GetScratch();
    // Two filtered source rows and the row each holds; INT32_MIN marks an empty slot.
    uint32_t* rows[2] = {nullptr, nullptr};
    int rowOf[2] = {INT32_MIN, INT32_MIN};
    uint32_t* buf = Scratch::Get(scratch.mRow, kChunk);
    // Source row sy filtered; `keep` is the other row this destination row needs.
    auto filtered = [&](int sy, int keep, int count, const SampleSpan& span) {
        for (int i = 0; i < 2; ++i)
            if (rowOf[i] == sy) return rows[i];
        // The refilled slot is the one not holding `keep`, so the other row of the current pair
        // survives: holding 4 and 5, a request for 6 with keep 5 overwrites row 4.
        int slot = rowOf[0] == keep ? 1 : 0;
        rowOf[slot] = sy;
        // The horizontal pass filters the source row once across this span's columns, clamped to
        // the rectangle's texels.
        k.mStretchHorizontal(rows[slot],
                             sampling.mSource.mBits + ptrdiff_t(sy) * sampling.mSource.mStride,
                             span.mU, span.mDU, uLo, uHi, count);
        // Rows are indexed two entries per destination pixel (top + 2 * first below), hence
        // buffers of 2 * count + 32.
        return rows[slot];
    };
    for (int y = spans.Top(); y < spans.Bottom(); ++y) {
        int x;
        SampleSpan span;
        if (!spans.Row(y, x, span)) continue;
        if (!rows[0]) {
            // Sized from the first non-empty row; every row of an axis-aligned stretch has the
            // same count, so this size fits them all.
            rows[0] = Scratch::Get(scratch.mUpper, 2 * span.mCount + 32);
            rows[1] = Scratch::Get(scratch.mLower, 2 * span.mCount + 32);
        }
        // The same half-texel shift and clamp as SampleBilinear's v: sy is the upper source row
        // and fy its 7-bit weight toward sy + 1.
        int32_t vb = std::clamp(span.mV - 32768, vLo, vHi);
        int sy = vb >> 16;
        uint32_t fy = uint32_t(vb >> 9) & 127;
        // With fy = 0 the lower row has no weight, so only one row is filtered and used for both.
        // INT_MIN names no real row, so either slot may be refilled.
        const uint32_t* top = filtered(sy, fy ? sy + 1 : INT_MIN, span.mCount, span);
        const uint32_t* bottom = fy ? filtered(sy + 1, sy, span.mCount, span) : top;
        uint32_t* d = RowOf(dst, y) + x;
        // The vertical mix and the blend run kChunk pixels at a time through the scratch row.
        for (int first = 0; first < span.mCount; first += kChunk) {
            int n = std::min(kChunk, span.mCount - first);
            k.mStretchVertical(buf, top + 2 * first, bottom + 2 * first, fy, n);
            sampling.mBlend(d + first, buf, n, sampling.mTint);
        }
    }
}

// Rows handed to the row kernels at once: enough for a sprite, small enough for the stack.
constexpr int kRowBatch = 64;

void Transformed(MemoryImage& dst, MemoryImage& src, const Matrix3& toDest, const Rect& srcRect,
                 const Rect& area, bool clampEdges, uint32_t tint, int drawMode, bool bilinear,
                 bool axisAligned = false) {
    // The same rejections as the reference, plus a zero-alpha tint that could change nothing.
    if (!dst.HasPixels() || !src.HasPixels() || PM::Alpha(tint) == 0) return;
    if (!Inside(srcRect, src.Bounds()) || !SourceFitsTransforms(src)) return;
    AffineSpans spans;
    if (!spans.Setup(toDest, srcRect, area.Intersection(dst.Bounds()), clampEdges, bilinear))
        return;
    std::unique_ptr<MemoryImage> holder;
    MemoryImage* s = Detach(dst, src, holder);
    Sampling sampling(*s, srcRect, clampEdges, bilinear, tint, drawMode);
    // Only StretchBlit passes axisAligned, so only bilinear stretches take the two-pass route.
    if (bilinear && clampEdges && axisAligned) {
        StretchFiltered(dst, spans, sampling);
        dst.BitsChanged();
        return;
    }
    if (!clampEdges) {
        // Sprites, rotations, sub-pixel draws: whole batches of rows in one kernel call.
        const SpanKernels& k = GetSpanKernels();
        const int mode = RenderSetup::ModeIndex(drawMode);
        const bool tinted = tint != PM::kOpaqueWhite;
        const auto draw = bilinear ? k.mDrawBilinear[mode][tinted] : k.mDrawNearest[mode][tinted];
        SpanRow rows[kRowBatch];
        for (int y = spans.Top(); y < spans.Bottom(); y += kRowBatch) {
            // Rows fills `rows` with the non-empty rows among the next kRowBatch and their
            // destination pointers, and returns how many there are.
            int n = spans.Rows(y, std::min(y + kRowBatch, spans.Bottom()), dst.GetBits(),
                               dst.GetWidth(), rows);
            if (n > 0)
                draw(rows, n, sampling.mSource, spans.StepU(), spans.StepV(), sampling.mTint);
        }
        dst.BitsChanged();
        return;
    }
    // The remaining clamped draws (here, nearest stretches) sample kChunk pixels into scratch and
    // then blend them.
    uint32_t* buf = Scratch::Get(GetScratch().mRow, kChunk);
    for (int y = spans.Top(); y < spans.Bottom(); ++y) {
        int x;
        SampleSpan span;
        if (!spans.Row(y, x, span)) continue;
        uint32_t* d = RowOf(dst, y) + x;
        for (int first = 0; first < span.mCount; first += kChunk) {
            int n = std::min(kChunk, span.mCount - first);
            sampling.mSample(buf, sampling.mSource, sampling.Part(span, first, n));
            sampling.mBlend(d + first, buf, n, sampling.mTint);
        }
    }
    dst.BitsChanged();
}

} // namespace

void SoftwareRenderer::FillRect(MemoryImage& dst, const Rect& r, const Colour& colour,
                                int drawMode) {
    uint32_t c = RenderSetup::Pack(colour);
    // A zero-alpha colour changes nothing in either mode, so the draw stops before any row is
    // touched.
    if (PM::Alpha(c) == 0 || !dst.HasPixels()) return;
    Rect a = r.Intersection(dst.Bounds());
    if (a.IsEmpty()) return;
    // Each clipped row is handed to the mode's fill kernel as a single span.
    auto fill = GetSpanKernels().mFill[RenderSetup::ModeIndex(drawMode)];
    for (int y = a.mY; y < a.Bottom(); ++y) fill(RowOf(dst, y) + a.mX, a.mWidth, c);
    dst.BitsChanged();
}

void SoftwareRenderer::DrawRect(MemoryImage& dst, const Rect& r, const Colour& colour,
                                int drawMode) {
    Rect pieces[4];
    int n = RenderSetup::OutlinePieces(r, pieces);
    for (int i = 0; i < n; ++i) FillRect(dst, pieces[i], colour, drawMode);
}

void SoftwareRenderer::DrawLine(MemoryImage& dst, double x1, double y1, double x2, double y2,
                                const Colour& colour, int drawMode) {
    uint32_t c = RenderSetup::Pack(colour);
    if (PM::Alpha(c) == 0 || !dst.HasPixels()) return;
    if (!RenderSetup::ClipLine(x1, y1, x2, y2, dst.Bounds())) return;
    // The clipped ends lie within the image, so flooring gives their pixel cells.
    int ax = int(std::floor(x1)), ay = int(std::floor(y1));
    int bx = int(std::floor(x2)), by = int(std::floor(y2));
    // A straight line becomes an inclusive rectangle between its end cells, e.g. x from 7 to 3 on
    // one row gives Rect(3, y, 5, 1).
    if (ay == by || ax == bx) {
        // Straight lines are rectangles one pixel wide: the row kernels do them.
        FillRect(dst, Rect(std::min(ax, bx), std::min(ay, by), std::abs(bx - ax) + 1,
                           std::abs(by - ay) + 1),
                 colour, drawMode);
        return;
    }
    int mode = RenderSetup::ModeIndex(drawMode);
    Rect bounds = dst.Bounds();
    // Other lines are stepped pixel by pixel, exactly as the reference renderer does it.
    RenderSetup::ForEachLinePixel(x1, y1, x2, y2, [&](int x, int y) {
        if (!bounds.Contains(x, y)) return;
        uint32_t& p = RowOf(dst, y)[x];
        p = PM::Blend(p, c, mode);
    });
    dst.BitsChanged();
}

void SoftwareRenderer::Blit(MemoryImage& dst, MemoryImage& src, int x, int y,
                            const Rect& srcRect, const Colour& colour, int drawMode) {
    PlainBlit(dst, src, x, y, srcRect, dst.Bounds(), RenderSetup::Pack(colour), drawMode, false);
}

void SoftwareRenderer::BlitMirror(MemoryImage& dst, MemoryImage& src, int x, int y,
                                  const Rect& srcRect, const Colour& colour, int drawMode) {
    PlainBlit(dst, src, x, y, srcRect, dst.Bounds(), RenderSetup::Pack(colour), drawMode, true);
}

void SoftwareRenderer::BlitF(MemoryImage& dst, MemoryImage& src, float x, float y,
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
    // The source rectangle is trimmed first because Transformed rejects one that sticks out;
    // sub-pixel draws always filter.
    Transformed(dst, src, RenderSetup::SubPixelToDest(x, y, srcRect),
                srcRect.Intersection(src.Bounds()), clip, false, tint, drawMode, true);
}

void SoftwareRenderer::BlitRotated(MemoryImage& dst, MemoryImage& src, float x, float y,
                                   const Rect& clip, const Rect& srcRect, const Colour& colour,
                                   int drawMode, double angle, float centerX, float centerY,
                                   bool smooth) {
    Transformed(dst, src, RenderSetup::RotatedToDest(x, y, srcRect, angle, centerX, centerY),
                srcRect.Intersection(src.Bounds()), clip, false, RenderSetup::Pack(colour),
                drawMode, smooth);
}

void SoftwareRenderer::StretchBlit(MemoryImage& dst, MemoryImage& src, const Rect& destRect,
                                   const Rect& srcRect, const Rect& clip, const Colour& colour,
                                   int drawMode, bool fastStretch, bool mirror) {
    // An empty or partly outside source rectangle is rejected here, as the reference renderer
    // rejects it.
    if (destRect.IsEmpty() || !Inside(srcRect, src.Bounds())) return;
    uint32_t tint = RenderSetup::Pack(colour);
    if (destRect.mWidth == srcRect.mWidth && destRect.mHeight == srcRect.mHeight) {
        PlainBlit(dst, src, destRect.mX, destRect.mY, srcRect, clip, tint, drawMode, mirror);
        return;
    }
    // Clamped edges cover all of destRect within clip; the trailing true sends bilinear stretches
    // to the two-pass route.
    Transformed(dst, src, RenderSetup::StretchToDest(destRect, srcRect, mirror), srcRect,
                destRect.Intersection(clip), true, tint, drawMode, !fastStretch, true);
}

void SoftwareRenderer::BlitMatrix(MemoryImage& dst, MemoryImage& src, float x, float y,
                                  const Matrix3& m, const Rect& clip, const Colour& colour,
                                  int drawMode, const Rect& srcRect, bool smooth) {
    // Perspective is reported once per run, and then the draw does nothing.
    if (m.m[2][0] != 0 || m.m[2][1] != 0) {
        static std::atomic<bool> said{false};
        ReportOnce(said, "Renderer: matrix blits with perspective are not drawn");
        return;
    }
    Transformed(dst, src, RenderSetup::MatrixToDest(x, y, m, srcRect),
                srcRect.Intersection(src.Bounds()), clip, false, RenderSetup::Pack(colour),
                drawMode, smooth);
}

void SoftwareRenderer::BlitTrianglesTex(MemoryImage& dst, MemoryImage& texture,
                                        const TriVertex (*vertices)[3], int count,
                                        const Rect& clip, const Colour& colour, int drawMode,
                                        float tx, float ty, bool smooth) {
    uint32_t tint = RenderSetup::Pack(colour);
    // A missing vertex array, no triangles or a zero-alpha tint end the draw before any setup.
    if (!vertices || count <= 0 || PM::Alpha(tint) == 0) return;
    if (!dst.HasPixels() || !texture.HasPixels() || !SourceFitsTransforms(texture)) return;
    Rect area = clip.Intersection(dst.Bounds());
    if (area.IsEmpty()) return;
    std::unique_ptr<MemoryImage> holder;
    MemoryImage* tex = Detach(dst, texture, holder);
    const SpanKernels& k = GetSpanKernels();
    int mode = RenderSetup::ModeIndex(drawMode);
    Scratch& scratch = GetScratch();
    // Two scratch rows: one for the samples, one for the per-pixel gradient colours.
    uint32_t* buf = Scratch::Get(scratch.mRow, kChunk);
    uint32_t* tints = Scratch::Get(scratch.mTint, kChunk);
    bool drawn = false;
    for (int t = 0; t < count; ++t) {
        TriangleSpans::Vertex v[3];
        RenderSetup::TriangleCorners(vertices[t], tex->GetWidth(), tex->GetHeight(), tx, ty,
                                     tint, v);
        TriangleSpans spans;
        if (!spans.Setup(v, area)) continue;
        // With a gradient the colours are applied per pixel, so the Sampling itself is built
        // untinted with opaque white.
        bool gradient = spans.HasGradient();
        uint32_t flat = gradient ? PM::kOpaqueWhite : v[0].mColour;
        // A flat triangle whose colour has zero alpha is skipped; gradient triangles always pass
        // here, since `flat` is white.
        if (PM::Alpha(flat) == 0) continue;
        // The whole texture is sampled with clamped edges, matching the reference.
        Sampling sampling(*tex, tex->Bounds(), true, smooth, flat, drawMode);
        if (!gradient) {
            // One colour: whole batches of rows in one kernel call, as for sprites.
            const bool tinted = flat != PM::kOpaqueWhite;
            const auto draw = smooth ? k.mDrawBilinear[mode][tinted] : k.mDrawNearest[mode][tinted];
            SpanRow rows[kRowBatch];
            int n = 0;
            for (int y = spans.Top(); y < spans.Bottom(); ++y) {
                int x;
                SampleSpan span;
                if (!spans.Row(y, x, span)) continue;
                // The batch is gathered by hand: a full batch is drawn at once, and the rest after
                // the loop.
                rows[n++] = SpanRow{RowOf(dst, y) + x, span.mU, span.mV, span.mCount};
                if (n == kRowBatch) {
                    draw(rows, n, sampling.mSource, spans.StepU(), spans.StepV(), sampling.mTint);
                    n = 0;
                }
            }
            if (n > 0) draw(rows, n, sampling.mSource, spans.StepU(), spans.StepV(), sampling.mTint);
            drawn = true;
            continue;
        }
        // Gradient colours are applied by mTintRow before blending, so the blend kernel is the
        // untinted one, [mode][0].
        sampling.mBlend = (smooth ? k.mBlendPremul : k.mBlendStraight)[mode][0];
        for (int y = spans.Top(); y < spans.Bottom(); ++y) {
            int x;
            SampleSpan span;
            if (!spans.Row(y, x, span)) continue;
            uint32_t* d = RowOf(dst, y) + x;
            for (int first = 0; first < span.mCount; first += kChunk) {
                int n = std::min(kChunk, span.mCount - first);
                sampling.mSample(buf, sampling.mSource, sampling.Part(span, first, n));
                if (gradient) {
                    // The colours for pixels first to first + n - 1 of row y, multiplied into the
                    // samples.
                    spans.RowColours(y, x, first, n, tints);
                    sampling.mTintRow(buf, tints, n);
                }
                sampling.mBlend(d + first, buf, n, sampling.mTint);
            }
        }
        drawn = true;
    }
    // BitsChanged is called only when at least one triangle passed its Setup and colour checks.
    if (drawn) dst.BitsChanged();
}

} // namespace Fen
