/*
 * Keeps an image as one flat vector of ARGB pixels, row-major with mWidth pixels per row, and
 * caches facts derived from them: the alpha flags, a premultiplied bordered copy and an optional
 * palette form. Create, SetBits, Clear and CopyPixels end in BitsChanged, which bumps the change
 * counter and invalidates those caches. The alpha flags and premultiplied copy are then rebuilt
 * lazily on the next call that needs them, while the palette stays empty until Palletize is called
 * again. Code writing through GetBits or SetPixel must call BitsChanged itself, or the caches keep
 * describing old pixels. Drawing primitives do no work here: each forwards to SoftwareRenderer,
 * with image sources narrowed to MemoryImage first.
 */
#include "framework/graphics/MemoryImage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "framework/graphics/renderer/RenderSetup.h"
#include "framework/graphics/renderer/SoftwareRenderer.h"
#include "framework/graphics/renderer/SpanKernels.h"

namespace Fen {
namespace {

// 256 M pixels (1 GiB): anything larger is a broken size field, not a picture.
constexpr int64_t kMaxPixels = int64_t(1) << 28;

} // namespace

MemoryImage::MemoryImage(int width, int height) { Create(width, height); }

// Field copies go through operator=, which runs after the member defaults (change count 0) are in
// place, so the new count becomes other's count plus one.
MemoryImage::MemoryImage(const MemoryImage& other) : Image(other) { *this = other; }

MemoryImage& MemoryImage::operator=(const MemoryImage& other) {
    if (this == &other) return *this;
    Image::operator=(other);
    mBits = other.mBits;
    mColorTable = other.mColorTable;
    mColorIndices = other.mColorIndices;
    mFlagsDirty = other.mFlagsDirty;
    mHasAlpha = other.mHasAlpha;
    mHasTransparency = other.mHasTransparency;
    // The premultiplied cache is not copied but rebuilt on first use, since its validity is tied
    // to this object's own change count.
    mPremulBits.clear();
    mPremulValid = false;
    // A copy is new to the display: whatever copy it remembers must be refreshed.
    mChangeCount = std::max(mChangeCount, other.mChangeCount) + 1;
    return *this;
}

MemoryImage::~MemoryImage() = default;

void MemoryImage::Create(int width, int height) {
    // The product is taken in 64 bits so that 65536 x 65536 is seen as 2^32 pixels instead of
    // overflowing int; a refused size yields an empty image rather than a failure.
    if (width < 0 || height < 0 || int64_t(width) * height > kMaxPixels) {
        std::fprintf(stderr, "MemoryImage: refused image size %d x %d\n", width, height);
        width = height = 0;
    }
    // Either side zero makes both zero, so an empty image is always 0 x 0: 100 x 0 becomes 0 x 0.
    if (width == 0 || height == 0) width = height = 0;
    mWidth = width;
    mHeight = height;
    mBits.assign(size_t(width) * size_t(height), 0);
    BitsChanged();
}

void MemoryImage::SetBits(const uint32_t* bits, int width, int height) {
    Create(width, height);
    // Create has sized mBits to width * height, so exactly that many pixels are read from bits; a
    // null bits leaves the zeroed image.
    if (bits && !mBits.empty()) std::memcpy(mBits.data(), bits, mBits.size() * sizeof(uint32_t));
    BitsChanged();
}

void MemoryImage::Clear(uint32_t value) {
    std::fill(mBits.begin(), mBits.end(), value);
    BitsChanged();
}

void MemoryImage::BitsChanged() {
    ++mChangeCount;
    mFlagsDirty = true;
    mPremulValid = false;
    mColorTable.clear();
    mColorIndices.clear();
}

bool MemoryImage::HasPixels() const {
    return mWidth > 0 && mHeight > 0 && mBits.size() == size_t(mWidth) * size_t(mHeight);
}

void MemoryImage::UpdateAlphaFlags() {
    if (!mFlagsDirty) return;
    bool partial = false, zero = false;
    for (uint32_t px : mBits) {
        uint32_t a = px >> 24;
        partial |= a != 0 && a != 255;
        zero |= a == 0;
        // Once both kinds are found, the rest of the scan cannot change either flag, so it stops
        // early.
        if (partial && zero) break;
    }
    mHasAlpha = partial;
    mHasTransparency = zero;
    mFlagsDirty = false;
}

bool MemoryImage::HasAlpha() {
    UpdateAlphaFlags();
    return mHasAlpha;
}

bool MemoryImage::HasTransparency() {
    UpdateAlphaFlags();
    return mHasTransparency;
}

void MemoryImage::CopyPixels(const MemoryImage& src, const Rect& srcRect, int x, int y) {
    if (!HasPixels() || !src.HasPixels()) return;
    Rect s = srcRect;
    std::vector<uint32_t> copy;
    const uint32_t* from = src.mBits.data();
    // memcpy must not be given overlapping ranges, so a copy within one image reads from a
    // snapshot of all pixels instead.
    if (&src == this) {
        copy.assign(mBits.begin(), mBits.end());  // overlapping rows must read the old pixels
        from = copy.data();
    }
    // The row loop indexes both arrays with s and x, y as they stand after this call; when it
    // returns false no pixel changes and the counter is not bumped.
    if (!RenderSetup::ClipBlit(Bounds(), src.Bounds(), x, y, s)) return;
    for (int row = 0; row < s.mHeight; ++row)
        std::memcpy(&mBits[size_t(y + row) * mWidth + x],
                    from + size_t(s.mY + row) * src.mWidth + s.mX, size_t(s.mWidth) * 4);
    BitsChanged();
}

// Row y's pixel 0 sits at stride * (y + 1) + 16: sixteen pixels in, so that it starts a
// cache line, with the border column -1 just before it.
const uint32_t* MemoryImage::PremultipliedBits() {
    if (!HasPixels()) return nullptr;
    // Example: a 10-pixel-wide image has stride (10 + 32) & ~15 = 32, so a row holds 16 left
    // border pixels, the 10 pixels and 6 zeros; adding 17 before rounding leaves at least one zero
    // pixel on the right.
    const size_t stride = size_t(PremultipliedStride());
    // Rebuilt when not built since the last invalidation or when the change count has moved since
    // it was built.
    if (!(mPremulValid && mPremulCount == mChangeCount)) {
        // The two extra rows are the zero border above row 0 and below the last row; assign zeroes
        // every border pixel.
        mPremulBits.assign(stride * size_t(mHeight + 2), 0);
        auto premultiply = GetSpanKernels().mPremultiply;
        for (int y = 0; y < mHeight; ++y)
            premultiply(&mPremulBits[stride * size_t(y + 1) + 16], &mBits[size_t(y) * mWidth],
                        mWidth);
        mPremulValid = true;
        mPremulCount = mChangeCount;
    }
    // Skipping one full row and 16 pixels lands on pixel (0, 0).
    return mPremulBits.data() + stride + 16;
}

bool MemoryImage::Palletize() {
    if (IsPalletized()) return true;
    if (!HasPixels()) return false;
    std::unordered_map<uint32_t, uint8_t> index;
    std::vector<uint32_t> table;
    std::vector<uint8_t> indices(mBits.size());
    for (size_t i = 0; i < mBits.size(); ++i) {
        auto it = index.find(mBits[i]);
        if (it == index.end()) {
            // A 257th distinct colour cannot fit a uint8_t index, so the attempt fails; only
            // locals were filled, so no partial palette is left behind.
            if (table.size() == 256) return false;
            it = index.emplace(mBits[i], uint8_t(table.size())).first;
            table.push_back(mBits[i]);
        }
        indices[i] = it->second;
    }
    mColorTable = std::move(table);
    mColorIndices = std::move(indices);
    return true;
}

// --- renderer ---------------------------------------------------------------------------

void MemoryImage::FillRect(const Rect& r, const Colour& colour, int drawMode) {
    SoftwareRenderer::FillRect(*this, r, colour, drawMode);
}

void MemoryImage::DrawRect(const Rect& r, const Colour& colour, int drawMode) {
    SoftwareRenderer::DrawRect(*this, r, colour, drawMode);
}

void MemoryImage::DrawLine(double x1, double y1, double x2, double y2, const Colour& colour,
                           int drawMode) {
    SoftwareRenderer::DrawLine(*this, x1, y1, x2, y2, colour, drawMode);
}

void MemoryImage::Blit(Image* src, int x, int y, const Rect& srcRect, const Colour& colour,
                       int drawMode) {
    // A null source, or one whose AsMemoryImage gives null, draws nothing; every blit below
    // narrows its source the same way.
    if (MemoryImage* s = src ? src->AsMemoryImage() : nullptr)
        SoftwareRenderer::Blit(*this, *s, x, y, srcRect, colour, drawMode);
}

void MemoryImage::BlitMirror(Image* src, int x, int y, const Rect& srcRect,
                             const Colour& colour, int drawMode) {
    if (MemoryImage* s = src ? src->AsMemoryImage() : nullptr)
        SoftwareRenderer::BlitMirror(*this, *s, x, y, srcRect, colour, drawMode);
}

void MemoryImage::BlitF(Image* src, float x, float y, const Rect& srcRect, const Rect& clip,
                        const Colour& colour, int drawMode, bool smooth) {
    if (MemoryImage* s = src ? src->AsMemoryImage() : nullptr)
        SoftwareRenderer::BlitF(*this, *s, x, y, srcRect, clip, colour, drawMode, smooth);
}

void MemoryImage::BlitRotated(Image* src, float x, float y, const Rect& clip,
                              const Rect& srcRect, const Colour& colour, int drawMode,
                              double angle, float centerX, float centerY, bool smooth) {
    if (MemoryImage* s = src ? src->AsMemoryImage() : nullptr)
        SoftwareRenderer::BlitRotated(*this, *s, x, y, clip, srcRect, colour, drawMode, angle,
                                      centerX, centerY, smooth);
}

void MemoryImage::StretchBlit(Image* src, const Rect& destRect, const Rect& srcRect,
                              const Rect& clip, const Colour& colour, int drawMode,
                              bool fastStretch, bool mirror) {
    if (MemoryImage* s = src ? src->AsMemoryImage() : nullptr)
        SoftwareRenderer::StretchBlit(*this, *s, destRect, srcRect, clip, colour, drawMode,
                                      fastStretch, mirror);
}

void MemoryImage::BlitMatrix(Image* src, float x, float y, const Matrix3& m, const Rect& clip,
                             const Colour& colour, int drawMode, const Rect& srcRect,
                             bool smooth) {
    if (MemoryImage* s = src ? src->AsMemoryImage() : nullptr)
        SoftwareRenderer::BlitMatrix(*this, *s, x, y, m, clip, colour, drawMode, srcRect, smooth);
}

void MemoryImage::BlitTrianglesTex(Image* texture, const TriVertex (*vertices)[3], int count,
                                   const Rect& clip, const Colour& colour, int drawMode,
                                   float tx, float ty, bool smooth) {
    if (MemoryImage* t = texture ? texture->AsMemoryImage() : nullptr)
        SoftwareRenderer::BlitTrianglesTex(*this, *t, vertices, count, clip, colour, drawMode,
                                           tx, ty, smooth);
}

} // namespace Fen
