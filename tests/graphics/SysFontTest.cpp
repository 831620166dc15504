// System fonts: face lookup, metrics, measuring with kerning, and drawing that stays
// inside the clip rectangle.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/SysFont.h"

namespace Fen {
namespace {

const uint32_t kBackground = 0xFF000080;  // opaque navy: neither text nor shadow colour

MemoryImage Canvas(int w, int h) {
    MemoryImage image(w, h);
    image.Clear(kBackground);
    return image;
}

// The bounding box of every pixel that differs from the background.
Rect InkBox(const MemoryImage& image) {
    int minX = image.GetWidth(), minY = image.GetHeight(), maxX = -1, maxY = -1;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetPixel(x, y) != kBackground) {
                minX = std::min(minX, x), minY = std::min(minY, y);
                maxX = std::max(maxX, x), maxY = std::max(maxY, y);
            }
    return maxX < 0 ? Rect() : Rect(minX, minY, maxX - minX + 1, maxY - minY + 1);
}

TEST(SysFont, UnknownFaceResolvesToAnInstalledFont) {
    SysFont font("Arial Unicode MS", 12);
    ASSERT_TRUE(font.IsValid());
    EXPECT_FALSE(font.ResolvedFamily().empty());
    EXPECT_EQ(font.FaceName(), "Arial Unicode MS");
    // 12 points at 96 dpi are 16 pixels: the ascent lies a little below that.
    EXPECT_GE(font.GetAscent(), 10);
    EXPECT_LE(font.GetAscent(), 18);
    EXPECT_GT(font.GetHeight(), font.GetAscent());
    EXPECT_GE(font.GetLineSpacing(), font.GetHeight() - 1);
}

TEST(SysFont, MeasuresTextWithAdvancesAndKerning) {
    SysFont font("DejaVu Sans", 14);
    ASSERT_TRUE(font.IsValid());
    for (wchar_t c : std::wstring(L"aAmW1.")) EXPECT_GT(font.CharWidth(c), 0) << char(c);
    EXPECT_GT(font.CharWidth(L'm'), font.CharWidth(L'.'));
    EXPECT_EQ(font.StringWidth(L""), 0);
    // DejaVu kerns A and V together.
    if (font.HasKerning()) {
        EXPECT_LT(font.Kerning(L'A', L'V'), 0);
    }
    const std::wstring pairs[] = {L"AV", L"To", L"ab", L"11"};
    for (const std::wstring& p : pairs) {
        int kerning = font.Kerning(p[0], p[1]);
        if (!font.HasKerning()) {
            EXPECT_EQ(kerning, 0);
        }
        EXPECT_EQ(font.StringWidth(p), font.CharWidth(p[0]) + font.CharWidth(p[1]) + kerning);
    }
    // Widths add up over a longer text, and control characters take no room.
    EXPECT_EQ(font.StringWidth(L"ab ab"), font.StringWidth(L"ab ") + font.StringWidth(L"ab"));
    EXPECT_EQ(font.StringWidth(L"a\nb"), font.StringWidth(L"ab"));
    // Bigger sizes and bold are wider.
    SysFont big("DejaVu Sans", 28), bold("DejaVu Sans", 14, true);
    EXPECT_GT(big.StringWidth(L"Hello"), font.StringWidth(L"Hello") * 3 / 2);
    EXPECT_GE(bold.StringWidth(L"Hello"), font.StringWidth(L"Hello"));
}

TEST(SysFont, UnusableFontMeasuresAndDrawsNothing) {
    testing::internal::CaptureStderr();
    SysFont font("DejaVu Sans", 0);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_FALSE(font.IsValid());
    EXPECT_EQ(font.StringWidth(L"abc"), 0);
    MemoryImage canvas = Canvas(40, 20);
    Graphics g(&canvas);
    font.DrawString(g, 2, 15, L"abc", Colour(255, 255, 255), canvas.Bounds());
    EXPECT_TRUE(InkBox(canvas).IsEmpty());
}

TEST(SysFont, DrawsInTheColourAroundTheBaseline) {
    SysFont font("DejaVu Sans", 16);
    MemoryImage canvas = Canvas(200, 50);
    Graphics g(&canvas);
    const int x = 10, baseline = 30;
    font.DrawString(g, x, baseline, L"Hxy", Colour(255, 0, 0), canvas.Bounds());
    Rect ink = InkBox(canvas);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GE(ink.mX, x - 1);
    EXPECT_LE(ink.Right(), x + font.StringWidth(L"Hxy") + 1);
    EXPECT_GE(ink.mY, baseline - font.GetAscent());
    EXPECT_GT(ink.Bottom(), baseline);  // the descenders of x and y
    EXPECT_LE(ink.Bottom(), baseline - font.GetAscent() + font.GetHeight() + 1);
    // The stem of the H is solid text colour.
    bool solidRed = false;
    for (int yy = ink.mY; yy < baseline; ++yy)
        for (int xx = ink.mX; xx < ink.mX + 4; ++xx) solidRed |= canvas.GetPixel(xx, yy) == 0xFFFF0000;
    EXPECT_TRUE(solidRed);
}

TEST(SysFont, DrawingStaysInsideTheClipRectangle) {
    SysFont font("DejaVu Sans", 20, false, false, /*underline=*/true, /*shadow=*/true);
    MemoryImage full = Canvas(220, 60);
    Graphics g(&full);
    font.DrawString(g, 5, 40, L"Clipped text", Colour(255, 255, 0), full.Bounds());
    Rect whole = InkBox(full);
    ASSERT_FALSE(whole.IsEmpty());

    const Rect clip(40, 25, 60, 12);
    MemoryImage clipped = Canvas(220, 60);
    Graphics g2(&clipped);
    font.DrawString(g2, 5, 40, L"Clipped text", Colour(255, 255, 0), clip);
    for (int y = 0; y < clipped.GetHeight(); ++y) {
        for (int x = 0; x < clipped.GetWidth(); ++x) {
            uint32_t expected = clip.Contains(x, y) ? full.GetPixel(x, y) : kBackground;
            ASSERT_EQ(clipped.GetPixel(x, y), expected) << x << "," << y;
        }
    }
    EXPECT_FALSE(InkBox(clipped).IsEmpty());

    // A clip reaching past the image is cut to it; a clip outside draws nothing.
    MemoryImage edge = Canvas(30, 30);
    Graphics g3(&edge);
    font.DrawString(g3, -8, 25, L"WWWWW", Colour(255, 255, 255), Rect(-100, -100, 500, 500));
    EXPECT_FALSE(InkBox(edge).IsEmpty());
    MemoryImage none = Canvas(30, 30);
    Graphics g4(&none);
    font.DrawString(g4, 2, 20, L"W", Colour(255, 255, 255), Rect(100, 100, 10, 10));
    EXPECT_TRUE(InkBox(none).IsEmpty());
}

TEST(SysFont, ShadowAndUnderline) {
    const Colour white(255, 255, 255);
    SysFont plain("DejaVu Sans", 16), shadowed("DejaVu Sans", 16, false, false, false, true),
        underlined("DejaVu Sans", 16, false, false, true, false);
    auto draw = [&](SysFont& f) {
        MemoryImage c = Canvas(120, 40);
        Graphics g(&c);
        f.DrawString(g, 10, 25, L"ab", white, c.Bounds());
        return c;
    };
    MemoryImage a = draw(plain), s = draw(shadowed), u = draw(underlined);
    // The shadow is black, one pixel right and down.
    int black = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) black += s.GetPixel(x, y) == 0xFF000000;
    EXPECT_GT(black, 0);
    EXPECT_EQ(InkBox(s).Right(), InkBox(a).Right() + 1);
    EXPECT_EQ(InkBox(s).Bottom(), InkBox(a).Bottom() + 1);
    // The underline is a solid line below the baseline spanning the text's advance.
    int width = underlined.StringWidth(L"ab");
    bool found = false;
    for (int y = 26; y < 32 && !found; ++y) {
        bool solid = true;
        for (int x = 10; x < 10 + width; ++x) solid &= u.GetPixel(x, y) == 0xFFFFFFFF;
        found = solid;
    }
    EXPECT_TRUE(found);
}

TEST(SysFont, DuplicateSharesGlyphsAndDrawsTheSame) {
    SysFont font("DejaVu Serif", 15, false, true);
    std::unique_ptr<Font> copy(font.Duplicate());
    EXPECT_EQ(copy->GetAscent(), font.GetAscent());
    EXPECT_EQ(copy->GetLineSpacing(), font.GetLineSpacing());
    EXPECT_EQ(copy->StringWidth(L"Ünïcödé ĳ"), font.StringWidth(L"Ünïcödé ĳ"));
    MemoryImage a = Canvas(150, 40), b = Canvas(150, 40);
    Graphics ga(&a), gb(&b);
    font.DrawString(ga, 4, 28, L"Duplicate", Colour(0, 255, 0), a.Bounds());
    copy->DrawString(gb, 4, 28, L"Duplicate", Colour(0, 255, 0), b.Bounds());
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 150; ++x) ASSERT_EQ(a.GetPixel(x, y), b.GetPixel(x, y));
}

// Fonts are made on the loading thread and used on the main thread; glyphs outside
// ASCII are rendered on demand, here by two threads at once.
TEST(SysFont, CreatedOnOneThreadUsedOnOthers) {
    std::unique_ptr<SysFont> font;
    std::thread loader([&] { font = std::make_unique<SysFont>("DejaVu Sans", 13, true); });
    loader.join();
    ASSERT_TRUE(font->IsValid());
    std::unique_ptr<Font> copy(font->Duplicate());
    std::wstring text;
    for (wchar_t c = 0x100; c < 0x300; ++c) text += c;
    int widths[2] = {0, 0};
    std::thread t1([&] { widths[0] = font->StringWidth(text); });
    std::thread t2([&] { widths[1] = copy->StringWidth(text); });
    t1.join();
    t2.join();
    EXPECT_GT(widths[0], 0);
    EXPECT_EQ(widths[0], widths[1]);
}

} // namespace
} // namespace Fen
