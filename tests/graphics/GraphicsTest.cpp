// The drawing context: colour forms, translation and clipping, fills and outlines, scaled and
// mirrored blits, colourising, saved states and text layout through the Font interface.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Font.h"

namespace Fen {
namespace {

// Every character is 10 pixels wide; records what it is asked to draw.
class FakeFont : public Font {
public:
    // Each record holds the position the font receives, with the context's translation already
    // added, together with the text and colour. For example, Text at (3, 4) under an offset of
    // (10, 20) is recorded as (13, 24).
    struct Call {
        int mX, mY;
        std::wstring mText;
        Colour mColour;
    };

    // These metrics drive the wrapped-text expectations. The first baseline sits at the top plus
    // the ascent of 8, a spacing of -1 means the line spacing of 12, and the last line adds the
    // height of 10. Three lines therefore measure 2 * 12 + 10 = 34.
    FakeFont() {
        mAscent = 8;
        mHeight = 10;
        mLineSpacing = 12;
    }
    // A fixed 10 pixels per character makes widths exact: "abc" is 30 and "aaa bbb" is 70. The
    // wrap widths in the rows below are chosen against these values.
    int StringWidth(const std::wstring& text) override { return int(text.size()) * 10; }
    void DrawString(Graphics&, int x, int y, const std::wstring& text, const Colour& colour,
                    const Rect&) override {
        // Only records the call and writes no pixels, so any check here is on what Graphics asks
        // of the font.
        mCalls.push_back({x, y, text, colour});
    }
    Font* Duplicate() const override { return new FakeFont(*this); }

    std::vector<Call> mCalls;
};

// A w by h image with every pixel set to `px`.
MemoryImage Filled(int w, int h, uint32_t px) {
    MemoryImage img(w, h);
    img.Clear(px);
    return img;
}

// The rectangle of pixels that differ from `background`; empty when none do.
Rect Touched(const MemoryImage& img, uint32_t background) {
    // The box starts inverted, with its minimum at the far edge and its maximum at -1, so the
    // first differing pixel sets both ends. If none differs, x1 stays -1.
    int x0 = img.GetWidth(), y0 = img.GetHeight(), x1 = -1, y1 = -1;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x)
            if (img.GetPixel(x, y) != background) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    // The bounds are inclusive, so width is x1 - x0 + 1. Differing columns 0 through 10 give a
    // width of 11.
    return x1 < 0 ? Rect() : Rect(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

// Counting pixels as well as taking their box shows whether the area inside the box is filled
// exactly, with no holes and no extras.
int CountNot(const MemoryImage& img, uint32_t background) {
    int n = 0;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x) n += img.GetPixel(x, y) != background;
    return n;
}

// A packed value whose top byte is zero is read as fully opaque, while a nonzero top byte is kept
// as alpha. Half-alpha green over black gives a green of 0x80.
TEST(Graphics, PackedColoursWithoutAlphaAreOpaque) {
    struct Row {
        uint32_t packed;
        Colour colour;
        uint32_t onBlack;
    };
    const Row rows[] = {
        {0x00FF00, Colour(0, 255, 0, 255), 0xFF00FF00},
        {0x8000FF00, Colour(0, 255, 0, 128), 0xFF008000},
    };
    for (const Row& r : rows) {
        MemoryImage img = Filled(2, 2, 0xFF000000);
        Graphics g(&img);
        g.UseColour(r.packed);
        EXPECT_EQ(g.GetColour(), r.colour) << std::hex << r.packed;
        g.Fill(0, 0, 1, 1);
        EXPECT_EQ(img.GetPixel(0, 0), r.onBlack) << std::hex << r.packed;
    }
}

// Each draw mode is checked with a fully transparent colour across fill, outline and line.
TEST(Graphics, AlphaZeroDrawsNothing) {
    for (int mode : {DRAWMODE_NORMAL, DRAWMODE_ADDITIVE}) {
        MemoryImage img = Filled(8, 8, 0x80402010);
        // The change count is taken so that an untouched image is told apart from one rewritten
        // with the same values.
        uint32_t before = img.GetChangeCount();
        Graphics g(&img);
        g.UseBlend(mode);
        g.UseColour(Colour(255, 255, 255, 0));
        g.Fill(0, 0, 8, 8);
        g.Outline(1, 1, 4, 4);
        g.Line(0, 0, 7, 7);
        EXPECT_EQ(CountNot(img, 0x80402010), 0);
        EXPECT_EQ(img.GetChangeCount(), before);
    }
}

// The outline is inclusive of both ends: w = 10 and h = 5 cover 11 by 6 pixels. Top and bottom
// give 11 each, and the two sides give the 4 rows between them.
TEST(Graphics, OutlineCoversWPlusOneByHPlusOne) {
    MemoryImage img(20, 20);
    Graphics g(&img);
    g.UseColour(0xFFFFFFFFu);
    g.Outline(0, 0, 10, 5);
    EXPECT_EQ(Touched(img, 0), Rect(0, 0, 11, 6));
    EXPECT_EQ(CountNot(img, 0), 2 * 11 + 2 * 4);

    // Partly clipped, it is drawn as four fills: the same pixels, none blended twice.
    MemoryImage clipped(20, 20);
    Graphics c(&clipped);
    // Half-alpha white over zero pixels is expected to give 0x80808080, and a pixel hit twice
    // would not keep that value.
    c.UseColour(0x80FFFFFFu);
    c.Offset(2, 3);
    // In device terms the clip is (0, 0, 9, 20) and the outline spans columns 2 to 12 and rows 3
    // to 8. Clipping keeps columns 2 to 8, which is 7 wide. The right side falls outside, so only
    // the left side's 4 inner rows remain: 2 * 7 + 4.
    c.Clip(-2, -3, 9, 20);
    c.Outline(0, 0, 10, 5);
    EXPECT_EQ(Touched(clipped, 0), Rect(2, 3, 7, 6));
    EXPECT_EQ(CountNot(clipped, 0), 2 * 7 + 4);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (clipped.GetPixel(x, y)) {
                EXPECT_EQ(clipped.GetPixel(x, y), 0x80808080u);
            }

    MemoryImage flat(20, 4);
    Graphics f(&flat);
    f.UseColour(0x80FFFFFFu);
    f.Clip(0, 0, 5, 4);
    // A zero-height outline is one row of width 10, cut by the clip to 5 pixels, each at the
    // single-blend value.
    f.Outline(0, 1, 10, 0);  // one row; the bottom piece is the top piece
    EXPECT_EQ(flat.GetPixel(0, 1), 0x80808080u);
    EXPECT_EQ(CountNot(flat, 0), 5);
}

// The destination corner is the scale origin plus (position - origin) * scale. The size is the 10
// by 10 source times the scale.
TEST(Graphics, ScaledBlitCoversCeilOfScaledSize) {
    MemoryImage src = Filled(10, 10, 0xFFFF0000);
    struct Row {
        float sx, sy, ox, oy;
        int x, y;
        Rect covered;
    };
    const Row rows[] = {
        {2, 2, 0, 0, 3, 4, Rect(6, 8, 20, 20)},
        {2, 2, 10, 10, 10, 10, Rect(10, 10, 20, 20)},
        {1.5f, 0.5f, 0, 0, 2, 2, Rect(3, 1, 15, 5)},
    };
    for (const Row& r : rows) {
        MemoryImage img(64, 64);
        Graphics g(&img);
        g.UseScale(r.sx, r.sy, r.ox, r.oy);
        g.Blit(&src, r.x, r.y);
        EXPECT_EQ(Touched(img, 0), r.covered) << r.sx << " " << r.ox;
        // The count equals the area, so every pixel of the covered box is drawn.
        EXPECT_EQ(CountNot(img, 0), r.covered.mWidth * r.covered.mHeight);
    }
}

// A negative scale turns the image over about the scale origin.
TEST(Graphics, NegativeScaleMirrorsAboutTheOrigin) {
    MemoryImage src(3, 1);
    // Three distinct pixels make the left-to-right order visible after mirroring.
    const uint32_t px[3] = {0xFF0000AA, 0xFF0000BB, 0xFF0000CC};
    src.SetBits(px, 3, 1);
    MemoryImage img(16, 2);
    Graphics g(&img);
    g.UseFastStretch(true);
    // A scale of -1 about x = 10 sends a blit at x = 10 leftwards onto columns 7 to 9. Column 9
    // takes source column 0 and column 7 takes source column 2.
    g.UseScale(-1, 1, 10, 0);
    g.Blit(&src, 10, 0);
    EXPECT_EQ(Touched(img, 0), Rect(7, 0, 3, 1));
    EXPECT_EQ(img.GetPixel(7, 0), px[2]);
    EXPECT_EQ(img.GetPixel(9, 0), px[0]);
}

TEST(Graphics, ClipIntersectsAndTranslationTruncates) {
    MemoryImage img(40, 40);
    Graphics g(&img);
    g.UseColour(0xFFFFFFFFu);
    // Clip takes local coordinates. Under the offset of 5 the first call gives device (5, 5, 10,
    // 10). The second call asks for device (10, 10, 100, 100), which intersects to (10, 10, 5, 5).
    g.Offset(5, 5);
    g.Clip(0, 0, 10, 10);
    EXPECT_EQ(g.GetClipRect(), Rect(5, 5, 10, 10));
    g.Clip(5, 5, 100, 100);
    EXPECT_EQ(g.GetClipRect(), Rect(10, 10, 5, 5));
    g.Fill(-100, -100, 1000, 1000);
    EXPECT_EQ(Touched(img, 0), Rect(10, 10, 5, 5));
    // ResetClip with a rectangle replaces the clip instead of intersecting it, still after the
    // offset. Device (5, 5, 50, 50) is then limited to the 40 by 40 image, giving 35 by 35.
    g.ResetClip(0, 0, 50, 50);
    EXPECT_EQ(g.GetClipRect(), Rect(5, 5, 35, 35));
    g.ResetClip();
    EXPECT_EQ(g.GetClipRect(), Rect(0, 0, 40, 40));

    MemoryImage dot = Filled(1, 1, 0xFF00FF00);
    // The column is int(3 + dx): an offset of 2.9 gives column 5, and -0.6 gives column 2.
    for (float dx : {2.9f, -0.6f}) {
        MemoryImage row(8, 1);
        Graphics t(&row);
        t.Offset(dx, 0);
        t.Blit(&dot, 3, 0);
        EXPECT_EQ(Touched(row, 0).mX, int(3 + dx)) << dx;
    }
}

// A region that leaves the 10 by 10 source, starts at a negative x, or has zero width draws
// nothing at all, even partly.
TEST(Graphics, BlitRegionReachingOutsideTheImageDoesNothing) {
    MemoryImage src = Filled(10, 10, 0xFFFFFFFF);
    for (Rect r : {Rect(5, 5, 10, 10), Rect(-1, 0, 5, 5), Rect(0, 0, 0, 3)}) {
        MemoryImage img(20, 20);
        Graphics g(&img);
        g.BlitRegion(&src, 0, 0, r);
        EXPECT_EQ(CountNot(img, 0), 0);
    }
    MemoryImage img(20, 20);
    Graphics g(&img);
    // A region that lies fully inside the source draws its full size at the given position.
    g.BlitRegion(&src, 2, 3, Rect(4, 4, 6, 5));
    EXPECT_EQ(Touched(img, 0), Rect(2, 3, 6, 5));
}

// A mirrored blit of the 3-wide source at x = 1 shows source column 2 at column 1, column 1 at 2,
// and column 0 at 3. The clip starts at column 2.
TEST(Graphics, BlitMirroredTakesTheMirroredColumns) {
    MemoryImage src(3, 2);
    const uint32_t px[6] = {0xFF0000AA, 0xFF0000BB, 0xFF0000CC, 0xFF00AA00, 0xFF00BB00, 0xFF00CC00};
    src.SetBits(px, 3, 2);
    MemoryImage img(6, 2);
    Graphics g(&img);
    g.Clip(2, 0, 10, 2);
    g.BlitMirrored(&src, 1, 0);
    EXPECT_EQ(img.GetPixel(1, 0), 0u);  // would show column 2, but it is clipped
    EXPECT_EQ(img.GetPixel(2, 0), px[1]);
    EXPECT_EQ(img.GetPixel(3, 0), px[0]);
    EXPECT_EQ(img.GetPixel(3, 1), px[3]);
    // Source region (1, 1, 2, 1) is row 1, columns 1 and 2, and it lands mirrored. Column 4 gets
    // source column 2 (px[5]) and column 5 gets column 1 (px[4]).
    g.BlitMirrored(&src, 4, 0, Rect(1, 1, 2, 1));
    EXPECT_EQ(img.GetPixel(4, 0), px[5]);
    EXPECT_EQ(img.GetPixel(5, 0), px[4]);
}

// With tinting off, white stays white. With tinting on, white times red is red. Additive grey 0x40
// onto 0x80 gives 0xC0.
TEST(Graphics, ColouriseAndDrawModeApplyToImages) {
    MemoryImage white = Filled(1, 1, 0xFFFFFFFF), grey = Filled(1, 1, 0xFF404040);
    MemoryImage img = Filled(3, 1, 0xFF808080);
    Graphics g(&img);
    g.UseColour(Colour(255, 0, 0, 255));
    g.Blit(&white, 0, 0);  // colourising is off: untinted
    g.UseTint(true);
    g.Blit(&white, 1, 0);
    g.UseTint(false);
    g.UseBlend(DRAWMODE_ADDITIVE);
    g.Blit(&grey, 2, 0);
    EXPECT_EQ(img.GetPixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(img.GetPixel(1, 0), 0xFFFF0000u);
    EXPECT_EQ(img.GetPixel(2, 0), 0xFFC0C0C0u);
}

TEST(Graphics, SaveAndRestoreState) {
    MemoryImage img(10, 10);
    FakeFont font;
    Graphics g(&img);
    g.UseColour(0xFF112233u);
    g.Offset(1, 2);
    g.Clip(0, 0, 5, 5);
    // Everything changed between SaveState and RestoreState is expected back as it was: colour,
    // clip, translation, draw mode, the tint flag and the font.
    g.SaveState();
    g.UseColour(0xFF445566u);
    g.Offset(3, 3);
    g.Clip(0, 0, 1, 1);
    g.UseBlend(DRAWMODE_ADDITIVE);
    g.UseTint(true);
    g.UseFont(&font);
    g.RestoreState();
    EXPECT_EQ(g.GetColour(), Colour(0xFF112233u));
    EXPECT_EQ(g.GetClipRect(), Rect(1, 2, 5, 5));
    // The translation is read through the field directly.
    EXPECT_EQ(g.mTransX, 1);
    EXPECT_EQ(g.GetDrawMode(), DRAWMODE_NORMAL);
    EXPECT_FALSE(g.mColourizeImages);
    EXPECT_EQ(g.GetFont(), nullptr);

    // A copy takes the state but not the saved states.
    g.SaveState();
    g.UseColour(0xFF000001u);
    // The copy is made while `g` holds one saved state, so that state must stay with `g` alone.
    Graphics copy(g);
    copy.RestoreState();  // nothing saved: stays as it is
    EXPECT_EQ(copy.GetColour(), Colour(0xFF000001u));
    g.RestoreState();
    EXPECT_EQ(g.GetColour(), Colour(0xFF112233u));
}

TEST(Graphics, DefaultContextDrawsIntoAPlaceholder) {
    // A context built with no image still has a destination, so the fill and line below have
    // somewhere to go.
    Graphics g;
    ASSERT_NE(g.GetDestImage(), nullptr);
    g.UseColour(0xFFFFFFFFu);
    g.Fill(0, 0, 100, 100);
    g.Line(0, 0, 50, 50);
    Graphics copy(g);
    // The copy gets its own placeholder instead of sharing the original's.
    EXPECT_NE(copy.GetDestImage(), g.GetDestImage());
    copy.Fill(0, 0, 1, 1);
}

// Far-away or broken coordinates are clipped away, never overflow.
TEST(Graphics, ExtremeCoordinatesAreSafe) {
    MemoryImage img(8, 8), src(4, 4);
    src.Clear(0xFFFFFFFF);
    Graphics g(&img);
    g.UseColour(0xFFFFFFFFu);
    // x + width is past 2^31, and the fill must still touch nothing.
    g.Fill(2000000000, 0, 2147483647, 8);  // its right edge would overflow 32 bits
    EXPECT_EQ(CountNot(img, 0), 0);
    g.Outline(1, 1, 2147483647, 2147483647);
    // Under a translation of 3e12, the fill below would cover all 64 pixels if it reached the
    // image. The final count of 16 rules that out.
    g.Offset(3e12f, 0);
    g.Blit(&src, 0, 0);
    g.Fill(0, 0, 8, 8);
    g.Offset(std::numeric_limits<float>::quiet_NaN(), 0);
    g.Blit(&src, 0, 0);
    g.BlitF(&src, 0, 0);
    g.BlitRotated(&src, 0, 0, 1.0);
    // 16 is the area of the 4 by 4 source.
    EXPECT_EQ(CountNot(img, 0), 16);  // the NaN translation counts as none
}

TEST(Graphics, LineIsClippedToTheClipRectangle) {
    MemoryImage img(30, 10);
    Graphics g(&img);
    g.UseColour(0xFFFFFFFFu);
    g.ResetClip(0, 0, 20, 10);
    // The horizontal line crosses the whole clip, giving columns 0 to 19 on row 5.
    g.Line(-10, 5, 40, 5);
    EXPECT_EQ(Touched(img, 0), Rect(0, 5, 20, 1));
    // The vertical line adds rows 0 to 9 at column 3, and one of those pixels is already set by
    // the first line: 20 + 9.
    g.Line(3, -100, 3, 100);
    EXPECT_EQ(Touched(img, 0), Rect(0, 0, 20, 10));
    EXPECT_EQ(CountNot(img, 0), 20 + 9);
}

TEST(Graphics, TextGoesThroughTheFont) {
    MemoryImage img(10, 10);
    Graphics g(&img);
    // With no font set, drawing, measuring and wrapping all do nothing and return 0.
    g.Text(L"nothing", 0, 0);  // no font
    EXPECT_EQ(g.StringWidth(L"abc"), 0);
    EXPECT_EQ(g.TextWrapped(Rect(0, 0, 50, 50), L"abc"), 0);
    FakeFont font;
    g.UseFont(&font);
    g.UseColour(0xFF123456u);
    g.Offset(10, 20);
    // The font gets the translated position and the current colour.
    g.Text(L"hi", 3, 4);
    ASSERT_EQ(font.mCalls.size(), 1u);
    EXPECT_EQ(font.mCalls[0].mX, 13);
    EXPECT_EQ(font.mCalls[0].mY, 24);
    EXPECT_EQ(font.mCalls[0].mColour, Colour(0xFF123456u));
    EXPECT_EQ(g.StringWidth(L"abc"), 30);
}

TEST(Graphics, TextWrappedBreaksAlignsAndMeasures) {
    struct Row {
        const wchar_t* text;
        int width, spacing, justify;
        std::vector<std::wstring> lines;
        std::vector<int> xs;
        int height;
    };
    const Row rows[] = {
        {L"aaa bbb ccc", 55, -1, JUSTIFY_LEFT, {L"aaa", L"bbb", L"ccc"}, {0, 0, 0}, 2 * 12 + 10},
        {L"aaa bbb ccc", 75, -1, JUSTIFY_CENTRE, {L"aaa bbb", L"ccc"}, {2, 22}, 12 + 10},
        {L"aa b", 55, 20, JUSTIFY_RIGHT, {L"aa b"}, {15}, 10},
        {L"aa\n\nbb", 100, -1, JUSTIFY_LEFT, {L"aa", L"", L"bb"}, {0, 0, 0}, 2 * 12 + 10},
        {L"abcdefghij", 55, -1, JUSTIFY_LEFT, {L"abcde", L"fghij"}, {0, 0}, 12 + 10},
        {L"a  b   c", 40, -1, JUSTIFY_LEFT, {L"a  b", L"c"}, {0, 0}, 12 + 10},
    };
    for (const Row& r : rows) {
        MemoryImage img(10, 10);
        Graphics g(&img);
        FakeFont font;
        g.UseFont(&font);
        // With the last argument false, only the height is returned and no drawing call reaches
        // the font.
        EXPECT_EQ(g.TextWrapped(Rect(0, 0, r.width, 100), r.text, r.spacing, r.justify, false),
                  r.height);
        EXPECT_TRUE(font.mCalls.empty());
        // Drawn from top 100, line i has its baseline at 100 + 8 + i * spacing.
        EXPECT_EQ(g.TextWrapped(Rect(0, 100, r.width, 100), r.text, r.spacing, r.justify),
                  r.height);
        int spacing = r.spacing < 0 ? 12 : r.spacing;
        size_t call = 0;
        for (size_t i = 0; i < r.lines.size(); ++i) {
            if (r.lines[i].empty()) continue;  // empty lines draw nothing but take their place
            ASSERT_LT(call, font.mCalls.size()) << std::string(r.lines[i].begin(), r.lines[i].end());
            EXPECT_EQ(font.mCalls[call].mText, r.lines[i]);
            EXPECT_EQ(font.mCalls[call].mX, r.xs[i]);
            EXPECT_EQ(font.mCalls[call].mY, 100 + 8 + int(i) * spacing);
            ++call;
        }
        EXPECT_EQ(call, font.mCalls.size());
    }
}

} // namespace
} // namespace Fen
