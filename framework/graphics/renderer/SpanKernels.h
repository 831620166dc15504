#pragma once
// The renderer's inner loops: blending, filling and sampling one row of pixels. A table of
// function pointers is chosen once for the processor (plain C++, AVX2 or AVX-512); every
// variant gives exactly the results of PixelMath.
#include <cstdint>

#include "framework/graphics/Rect.h"

namespace Fen {

enum class CpuLevel { Scalar = 0, Avx2 = 1, Avx512 = 2 };

// One row of a transformed draw: source positions in 16.16 fixed point of the centre of the
// first destination pixel, and the step per destination pixel.
struct SampleSpan {
    int32_t mU = 0, mV = 0;
    int32_t mDU = 0, mDV = 0;
    int mCount = 0;
};

// Where a row samples from. For bilinear sampling `mBits` must be premultiplied pixels with
// a one-pixel border: columns -1..width and rows -1..height are addressable.
struct SampleSource {
    const uint32_t* mBits = nullptr;  // pixel (0, 0)
    int mStride = 0;                  // in pixels
    Rect mRect;                       // the source rectangle; nothing outside it is sampled
    bool mClampEdges = false;         // clamp to the rectangle's edge, else transparent outside
};

// One row of a transformed draw for the row kernels: its first destination pixel, the source
// position of that pixel (16.16) and its length. The step per pixel is the draw's. Left
// uninitialised on purpose: a draw keeps a batch of them on the stack and fills what it uses.
struct SpanRow {
    uint32_t* mDst;
    int32_t mU, mV;
    int mCount;
};

struct SpanKernels {
    // dst[i] = blend(dst[i], tint(src[i])); `tint` is used only by the tinted entries.
    using BlendFn = void (*)(uint32_t* dst, const uint32_t* src, int n, uint32_t tint);
    using FillFn = void (*)(uint32_t* dst, int n, uint32_t colour);
    // Writes span.mCount pixels to `out` (which must hold mCount + 16 pixels).
    using SampleFn = void (*)(uint32_t* out, const SampleSource& src, const SampleSpan& span);
    // px[i] = tint(px[i], tints[i]).
    using TintRowFn = void (*)(uint32_t* px, const uint32_t* tints, int n);
    // dst[i] = premultiply(src[i]).
    using ConvertRowFn = void (*)(uint32_t* dst, const uint32_t* src, int n);
    // A filtered stretch in two passes (an upscale reuses each source row for several
    // destination rows). Horizontal: for pixel i at u + i * du (16.16, clamped to
    // [uLo, uHi] after the half-pixel shift), the two neighbouring premultiplied texels of
    // `row` weighted (128 - fx, fx): four 16-bit sums per pixel, in a layout of the level's
    // own (two 32-bit words per pixel, `out` holds count + 16 pixels). Vertical: pixel i =
    // (top * (128 - fy) + bottom * fy + 8192) >> 14 per channel, the exact 4-weight bilinear.
    using StretchRowFn = void (*)(uint32_t* out, const uint32_t* row, int32_t u, int32_t du,
                                  int32_t uLo, int32_t uHi, int count);
    using StretchColumnsFn = void (*)(uint32_t* out, const uint32_t* top, const uint32_t* bottom,
                                      uint32_t fy, int count);
    // A transformed draw in one pass: each row is sampled, tinted and blended register by
    // register, without an intermediate buffer, and the set-up (steps, bounds, tint) is done
    // once for all `n` rows. Samples outside the source rectangle are transparent, or those of
    // its edge when `src.mClampEdges`. Results are those of the sampler followed by the blend.
    using DrawRowsFn = void (*)(const SpanRow* rows, int n, const SampleSource& src, int32_t du,
                                int32_t dv, uint32_t tint);

    BlendFn mBlendStraight[2][2] = {};  // [draw mode][tinted], straight source
    BlendFn mBlendPremul[2][2] = {};    // [draw mode][tinted], premultiplied source and tint
    FillFn mFill[2] = {};               // [draw mode], straight colour
    SampleFn mSampleNearest = nullptr;  // straight pixels out of straight pixels
    SampleFn mSampleBilinear = nullptr; // premultiplied pixels out of premultiplied pixels
    TintRowFn mTintStraight = nullptr;  // straight tints on straight pixels
    TintRowFn mTintPremul = nullptr;    // straight tints on premultiplied pixels
    ConvertRowFn mPremultiply = nullptr;
    StretchRowFn mStretchHorizontal = nullptr;
    StretchColumnsFn mStretchVertical = nullptr;
    DrawRowsFn mDrawNearest[2][2] = {};   // [draw mode][tinted], straight source and tint
    DrawRowsFn mDrawBilinear[2][2] = {};  // [draw mode][tinted], premultiplied source and tint
};

// The kernels of the current level.
const SpanKernels& GetSpanKernels();
// The widest level this processor runs.
CpuLevel MaxCpuLevel();
// The level in use: the widest one unless FEN_CPU_LEVEL or SetCpuLevel chose a lower one.
CpuLevel GetCpuLevel();
// "scalar", "avx2" or "avx512".
const char* CpuLevelName(CpuLevel level);
// Picks a level (clamped to MaxCpuLevel); tests and benchmarks compare the levels this way.
void SetCpuLevel(CpuLevel level);

// Installers, one per level (defined only where the compiler can target the level).
void InstallScalarKernels(SpanKernels& k);
bool InstallAvx2Kernels(SpanKernels& k);
bool InstallAvx512Kernels(SpanKernels& k);

} // namespace Fen
