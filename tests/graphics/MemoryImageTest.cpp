// Memory images: pixels, the lazily recomputed alpha flags, the change counter the display
// relies on, the palette form, copies, bad sizes and the premultiplied copy for filtering.
#include <gtest/gtest.h>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/renderer/PixelMath.h"

namespace Fen {
namespace {

TEST(MemoryImage, AlphaFlagsFollowThePixels) {
    // A new image is all zeros. This counts as transparency but not as alpha, which only partial
    // values set.
    MemoryImage img(3, 2);
    EXPECT_EQ(img.GetPixel(2, 1), 0u);
    EXPECT_TRUE(img.HasTransparency());
    EXPECT_FALSE(img.HasAlpha());
    img.Clear(0xFF101010);
    EXPECT_TRUE(img.IsOpaque());
    // After SetPixel, BitsChanged is needed before the flags reflect the pixel. One 0x80 pixel
    // sets alpha without transparency.
    img.SetPixel(1, 1, 0x80101010);
    img.BitsChanged();
    EXPECT_TRUE(img.HasAlpha());
    EXPECT_FALSE(img.HasTransparency());
    img.SetPixel(0, 0, 0x00000000);
    img.BitsChanged();
    EXPECT_TRUE(img.HasAlpha());
    EXPECT_TRUE(img.HasTransparency());
    EXPECT_FALSE(img.IsOpaque());
}

// DisplayCopyMade marks the display copy as current. A fill inside the image advances the counter
// and makes that copy stale.
TEST(MemoryImage, ChangeCounterMovesWithEveryChange) {
    DDImage img(4, 4);
    img.DisplayCopyMade();
    EXPECT_FALSE(img.DisplayCopyIsStale());
    uint32_t count = img.GetChangeCount();
    img.FillRect(Rect(0, 0, 2, 2), Colour::White, DRAWMODE_NORMAL);
    EXPECT_GT(img.GetChangeCount(), count);
    EXPECT_TRUE(img.DisplayCopyIsStale());
    img.DisplayCopyMade();
    count = img.GetChangeCount();
    // The rectangle lies wholly outside the 4 by 4 image, so nothing is written and the count
    // holds.
    img.FillRect(Rect(10, 10, 2, 2), Colour::White, DRAWMODE_NORMAL);  // outside: no change
    EXPECT_EQ(img.GetChangeCount(), count);
    DDImage copy(img);  // a copy has no display copy of its own yet
    EXPECT_TRUE(copy.DisplayCopyIsStale());
}

TEST(MemoryImage, PalettizeUpTo256Colours) {
    MemoryImage img(16, 17);
    // 16 * 17 = 272 pixels take the values i % 256, which is exactly 256 colours. Colour 0 appears
    // at i = 0 and i = 256.
    for (int i = 0; i < 16 * 17; ++i) img.SetPixel(i % 16, i / 16, 0xFF000000u | uint32_t(i % 256));
    img.BitsChanged();
    ASSERT_TRUE(img.Palletize());
    EXPECT_EQ(img.ColorTable().size(), 256u);
    for (int i = 0; i < 16 * 17; ++i)
        ASSERT_EQ(img.ColorTable()[img.ColorIndices()[size_t(i)]], img.GetPixel(i % 16, i / 16));
    // Colour 0 still remains at i = 256, so the new value makes 257 colours. BitsChanged drops the
    // palette form, and palettizing again fails.
    img.SetPixel(0, 0, 0xFF123456);  // the 257th colour
    img.BitsChanged();
    EXPECT_FALSE(img.IsPalletized());
    EXPECT_FALSE(img.Palletize());
    EXPECT_FALSE(img.IsPalletized());
}

// Both the copy constructor and assignment must own separate pixels.
TEST(MemoryImage, CopiesAreDeep) {
    MemoryImage a(2, 2);
    a.Clear(0xFF0000FF);
    MemoryImage b(a);
    b.SetPixel(0, 0, 0xFFFF0000);
    EXPECT_EQ(a.GetPixel(0, 0), 0xFF0000FFu);
    MemoryImage c;
    c = b;
    EXPECT_EQ(c.GetWidth(), 2);
    EXPECT_EQ(c.GetPixel(0, 0), 0xFFFF0000u);
}

TEST(MemoryImage, BadSizesGiveAnEmptyImage) {
    // Negative, zero and 2^40-pixel sizes all become 0 by 0 with no bits. Blits and fills with
    // such an image on either side must draw nothing.
    for (auto size : {std::pair{-3, 5}, std::pair{5, -1}, std::pair{1 << 20, 1 << 20}, std::pair{0, 9}}) {
        MemoryImage img(size.first, size.second);
        EXPECT_EQ(img.GetWidth(), 0);
        EXPECT_EQ(img.GetHeight(), 0);
        EXPECT_EQ(img.GetBits(), nullptr);
        MemoryImage dst(4, 4);
        dst.Blit(&img, 0, 0, Rect(0, 0, 4, 4), Colour::White, DRAWMODE_NORMAL);
        img.FillRect(Rect(0, 0, 4, 4), Colour::White, DRAWMODE_NORMAL);
        img.Blit(&dst, 0, 0, dst.Bounds(), Colour::White, DRAWMODE_NORMAL);
    }
    // A size changed behind the pixels' back is not drawn into.
    MemoryImage odd(2, 2);
    // The width now claims 100 columns over a 2 by 2 buffer, and the fill must not write past it.
    odd.mWidth = 100;
    odd.FillRect(Rect(0, 0, 100, 2), Colour::White, DRAWMODE_NORMAL);
}

TEST(MemoryImage, CopyPixelsDoesNotBlend) {
    MemoryImage src(2, 1), dst(4, 2);
    src.SetPixel(0, 0, 0x40FF8000);
    src.SetPixel(1, 0, 0x00123456);
    dst.Clear(0xFFFFFFFF);
    // Raw values are copied, including partial and zero alpha, where blending would have changed
    // them.
    dst.CopyPixels(src, src.Bounds(), 3, 1);
    EXPECT_EQ(dst.GetPixel(3, 1), 0x40FF8000u);
    EXPECT_EQ(dst.GetPixel(2, 1), 0xFFFFFFFFu);
    // Placed at x = -1, source column 0 is clipped and column 1 lands at column 0.
    dst.CopyPixels(src, src.Bounds(), -1, 0);
    EXPECT_EQ(dst.GetPixel(0, 0), 0x00123456u);
}

TEST(MemoryImage, PremultipliedCopyHasATransparentBorder) {
    MemoryImage img(3, 2);
    img.Clear(0x80FF4020);
    // The pointer is to pixel (0, 0) inside a copy with a one-pixel ring of zeros. The negative
    // offsets reach the top and left ring, p[3] is past the 3-wide row, and row 2 is the bottom
    // ring.
    const uint32_t* p = img.PremultipliedBits();
    int stride = img.PremultipliedStride();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0], PixelMath::Premultiply(0x80FF4020));
    EXPECT_EQ(p[-1], 0u);
    EXPECT_EQ(p[-stride - 1], 0u);
    EXPECT_EQ(p[3], 0u);
    EXPECT_EQ(p[2 * stride + 2], 0u);
    img.SetPixel(2, 1, 0xFFFFFFFF);
    img.BitsChanged();
    // After BitsChanged the premultiplied copy is rebuilt from the new pixel.
    p = img.PremultipliedBits();
    EXPECT_EQ(p[stride + 2], 0xFFFFFFFFu);
}

} // namespace
} // namespace Fen
