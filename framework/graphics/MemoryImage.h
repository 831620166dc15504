#pragma once
// An image held in memory as 32-bit 0xAARRGGBB pixels, row by row from the top.
// All primitives are done by the software renderer on these pixels.
#include <cstdint>
#include <vector>

#include "framework/graphics/Image.h"
#include "framework/graphics/renderer/AlignedAllocator.h"

namespace Fen {

class MemoryImage : public Image {
public:
    MemoryImage() = default;
    MemoryImage(int width, int height);  // all pixels 0 (transparent black)
    MemoryImage(const MemoryImage& other);
    MemoryImage& operator=(const MemoryImage& other);
    ~MemoryImage() override;

    MemoryImage* AsMemoryImage() override { return this; }

    void Create(int width, int height);
    void SetBits(const uint32_t* bits, int width, int height);
    void Clear(uint32_t value = 0);

    // Writable pixels; call BitsChanged() after writing to them.
    uint32_t* GetBits() { return mBits.empty() ? nullptr : mBits.data(); }
    const uint32_t* GetBits() const { return mBits.empty() ? nullptr : mBits.data(); }
    uint32_t GetPixel(int x, int y) const { return mBits[size_t(y) * mWidth + x]; }
    void SetPixel(int x, int y, uint32_t argb) { mBits[size_t(y) * mWidth + x] = argb; }

    // Marks the pixels changed: the alpha flags are recomputed on demand and the
    // change counter moves so that a display copy knows to refresh.
    void BitsChanged();
    uint32_t GetChangeCount() const { return mChangeCount; }

    // Some pixel has 0 < alpha < 255.
    bool HasAlpha();
    // Some pixel has alpha 0.
    bool HasTransparency();
    // Every pixel is opaque: blits may copy rows.
    bool IsOpaque() { return !HasAlpha() && !HasTransparency(); }

    // Copies pixels as they are (no blending, alpha included), clipped to both images.
    // Building an atlas wants this: a blended blit onto transparent pixels darkens them.
    void CopyPixels(const MemoryImage& src, const Rect& srcRect, int x, int y);

    // Premultiplied copy of the pixels inside a transparent border (at least one pixel all
    // round), for filtered sampling and additive drawing: points at pixel (0, 0), rows
    // PremultipliedStride() apart, each row starting on a cache line. Made on demand and kept
    // until the pixels change. Null for an empty image.
    const uint32_t* PremultipliedBits();
    int PremultipliedStride() const { return (mWidth + 17 + 15) & ~15; }

    // The optional 8-bit palette form: succeeds when the image has at most 256 colours.
    bool Palletize();
    bool IsPalletized() const { return !mColorIndices.empty(); }
    const std::vector<uint32_t>& ColorTable() const { return mColorTable; }
    const std::vector<uint8_t>& ColorIndices() const { return mColorIndices; }

    // --- renderer ---
    void FillRect(const Rect& r, const Colour& colour, int drawMode) override;
    void DrawRect(const Rect& r, const Colour& colour, int drawMode) override;
    void DrawLine(double x1, double y1, double x2, double y2, const Colour& colour,
                  int drawMode) override;
    void Blit(Image* src, int x, int y, const Rect& srcRect, const Colour& colour,
              int drawMode) override;
    void BlitMirror(Image* src, int x, int y, const Rect& srcRect, const Colour& colour,
                    int drawMode) override;
    void BlitF(Image* src, float x, float y, const Rect& srcRect, const Rect& clip,
               const Colour& colour, int drawMode, bool smooth) override;
    void BlitRotated(Image* src, float x, float y, const Rect& clip, const Rect& srcRect,
                     const Colour& colour, int drawMode, double angle, float centerX,
                     float centerY, bool smooth) override;
    void StretchBlit(Image* src, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                     const Colour& colour, int drawMode, bool fastStretch, bool mirror) override;
    void BlitMatrix(Image* src, float x, float y, const Matrix3& m, const Rect& clip,
                    const Colour& colour, int drawMode, const Rect& srcRect,
                    bool smooth) override;
    void BlitTrianglesTex(Image* texture, const TriVertex (*vertices)[3], int count,
                          const Rect& clip, const Colour& colour, int drawMode, float tx,
                          float ty, bool smooth) override;

    // The pixel array is there and matches the size (a caller may have changed mWidth).
    bool HasPixels() const;

private:
    void UpdateAlphaFlags();

    std::vector<uint32_t, AlignedAllocator<uint32_t>> mBits;
    std::vector<uint32_t> mColorTable;
    std::vector<uint8_t> mColorIndices;
    std::vector<uint32_t, AlignedAllocator<uint32_t>> mPremulBits;
    uint32_t mPremulCount = 0;
    bool mPremulValid = false;
    uint32_t mChangeCount = 0;
    bool mFlagsDirty = true;
    bool mHasAlpha = false;
    bool mHasTransparency = false;
};

} // namespace Fen
