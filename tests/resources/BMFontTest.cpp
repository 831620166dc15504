// Bitmap fonts: metrics from the description, glyphs on several pages, kerning in measuring
// and drawing, both ways of baking a page, and broken files that load what they can.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "framework/graphics/Graphics.h"
#include "framework/resources/BMFont.h"
#include "tests/resources/ResourceTestSupport.h"

namespace Fen {
namespace {

using namespace ResourceFixtures;

// The fill of every canvas here; InkBox counts any pixel that differs from it as ink.
const uint32_t kBackground = 0xFF000080;

// Any pixel of the returned image that is not kBackground was put there by the drawing under test.
MemoryImage Canvas(int w, int h) {
    MemoryImage image(w, h);
    image.Clear(kBackground);
    return image;
}

// Scans every pixel and widens a running minimum and maximum on each hit; the minima start past
// the image and the maxima at -1, so the first hit sets all four.
Rect InkBox(const MemoryImage& image) {
    int minX = image.GetWidth(), minY = image.GetHeight(), maxX = -1, maxY = -1;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetPixel(x, y) != kBackground) {
                minX = std::min(minX, x), minY = std::min(minY, y);
                maxX = std::max(maxX, x), maxY = std::max(maxY, y);
            }
    // A maximum still at -1 means no ink and an empty Rect; otherwise sizes are inclusive, so ink
    // from x 11 to 21 gives width 21 - 11 + 1 = 11.
    return maxX < 0 ? Rect() : Rect(minX, minY, maxX - minX + 1, maxY - minY + 1);
}

class BMFontTest : public ::testing::Test {
protected:
    // Each test gets a fresh folder with the test font written into it, and the ASSERT stops the
    // test if that font does not load.
    void SetUp() override {
        mDir = FreshDir("font");
        ASSERT_TRUE(mFont.Load(WriteTestFont(mDir)));
    }
    std::string mDir;
    BMFont mFont;
};

TEST_F(BMFontTest, MetricsComeFromTheDescription) {
    EXPECT_TRUE(mFont.IsValid());
    EXPECT_EQ(mFont.FaceName(), "Test Sans");
    EXPECT_EQ(mFont.Size(), 16);
    EXPECT_EQ(mFont.GetLineSpacing(), 20);
    EXPECT_EQ(mFont.GetHeight(), 20);
    EXPECT_EQ(mFont.GetAscent(), 16);
    EXPECT_EQ(mFont.PageCount(), 2);
    EXPECT_EQ(mFont.GlyphCount(), 5);
    EXPECT_EQ(mFont.KerningCount(), 1);
    // Kerning is looked up by ordered pair: A then V has -2, and V then A has no entry, so it
    // reads 0.
    EXPECT_EQ(mFont.Kerning(L'A', L'V'), -2);
    EXPECT_EQ(mFont.Kerning(L'V', L'A'), 0);
}

TEST_F(BMFontTest, WidthsAddAdvancesAndKerning) {
    struct Case {
        const wchar_t* text;
        int width;
    };
    // Traced: A advances 8 and AV is 13, so V advances 7 after the -2 kern; VA is 7 + 8 = 15 with
    // no kern; A V adds a 4-wide space that breaks the pair; the control character also stands
    // between A and V, so that case is 15 and unkerned; the missing character costs the 5 that '?'
    // advances.
    const Case cases[] = {
        {L"", 0},        {L"A", 8},         {L"AV", 13},        {L"VA", 15},
        {L"A V", 19},    {L"AB", 17},       {L"A\u0001V", 15},  // control characters take no room
        {L"A\u00E9", 13},                   // a character the font lacks is its '?'
        {L"A\u00A0V", 19},                  // a no-break space is a space
    };
    // The message shows the first character's code so a failing case can be told apart; the empty
    // string shows 0.
    for (const Case& c : cases) EXPECT_EQ(mFont.StringWidth(c.text), c.width) << int(c.text[0]);
    EXPECT_EQ(mFont.CharWidth(L'B'), 9);
}

TEST_F(BMFontTest, DrawsKernedGlyphsTintedAndClipped) {
    MemoryImage canvas = Canvas(40, 40);
    Graphics g(&canvas);
    g.UseFont(&mFont);
    g.UseColour(Colour(255, 0, 0));
    g.Text(L"AV", 10, 30);
    // The line's top is 16 above the baseline, glyph tops 6 below that; V is kerned 2 left.
    EXPECT_EQ(InkBox(canvas), Rect(11, 20, 11, 10));
    // Both corners of the ink box hold the opaque drawing colour.
    EXPECT_EQ(canvas.GetPixel(11, 20), 0xFFFF0000u);
    EXPECT_EQ(canvas.GetPixel(21, 29), 0xFFFF0000u);

    MemoryImage clipped = Canvas(40, 40);
    Graphics c(&clipped);
    c.UseFont(&mFont);
    c.UseColour(Colour(255, 255, 255));
    // The clip keeps x below 14 and y below 25, so only columns 11 to 13 and rows 20 to 24
    // survive: a 3 by 5 box.
    c.Clip(0, 0, 14, 25);
    c.Text(L"AV", 10, 30);
    EXPECT_EQ(InkBox(clipped), Rect(11, 20, 3, 5));
}

TEST_F(BMFontTest, PagesWithoutAlphaUseTheirBrightness) {
    MemoryImage canvas = Canvas(20, 20);
    Graphics g(&canvas);
    g.UseFont(&mFont);
    g.UseColour(Colour(0, 255, 0, 255));
    // Baseline 16 minus the ascent of 16 puts the line top at 0, so the glyph top lands at y 6.
    g.Text(L"B", 2, 16);
    // B's left three columns are white on its page, the right three black: only they show.
    EXPECT_EQ(InkBox(canvas), Rect(2, 6, 3, 10));
    EXPECT_EQ(canvas.GetPixel(3, 8), 0xFF00FF00u);
    // Column 6 falls in B's black half, where zero brightness leaves the canvas as it was.
    EXPECT_EQ(canvas.GetPixel(6, 8), kBackground);
}

TEST_F(BMFontTest, MissingCharactersDrawAsQuestionMarks) {
    MemoryImage canvas = Canvas(40, 40);
    Graphics g(&canvas);
    g.UseFont(&mFont);
    g.UseColour(Colour(255, 255, 255));
    // Baseline 20 puts the line top at 4 and the glyph top at 10, where the ink begins.
    g.Text(L"\u00E9", 0, 20);
    EXPECT_EQ(InkBox(canvas), Rect(0, 10, 4, 10));  // the 4-wide '?'
}

TEST_F(BMFontTest, WrappedTextBreaksByTheFontsWidths) {
    MemoryImage canvas = Canvas(40, 60);
    Graphics g(&canvas);
    g.UseFont(&mFont);
    g.UseColour(Colour(255, 255, 255));
    // "AV AV" is 30 wide: in 20 pixels it takes two lines of the font's 20-pixel spacing.
    EXPECT_EQ(g.TextWrapped(Rect(0, 0, 20, 60), L"AV AV"), 40);
    // Both lines draw AV from x 0: the ink runs from the first glyph top at 6 to the last row of
    // the second line's glyphs, 26 + 10 - 1 = 35, which is 30 rows.
    EXPECT_EQ(InkBox(canvas), Rect(1, 6, 11, 30));
}

TEST_F(BMFontTest, DuplicatesSharePagesAndMeasureAlike) {
    // The unique_ptr owns the new Font, and the dynamic_cast checks that it is still a BMFont
    // before its pages are compared.
    std::unique_ptr<Font> copy(mFont.Duplicate());
    auto* bm = dynamic_cast<BMFont*>(copy.get());
    ASSERT_NE(bm, nullptr);
    // The same page pointer in both fonts shows that the pages are shared.
    EXPECT_EQ(bm->Pages()[0].get(), mFont.Pages()[0].get());
    EXPECT_EQ(bm->StringWidth(L"AVB"), mFont.StringWidth(L"AVB"));
    EXPECT_EQ(bm->GetAscent(), 16);
}

TEST(BMFontBroken, BadRecordsAreDroppedAndBadFilesRefused) {
    const std::string good = kTestFontText;
    // Replaces the first occurrence of from; if from is absent the case is flagged and the text
    // stays unchanged, so a mistyped case cannot quietly pass as a good font.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    // Bytes with NULs and non-text values around the word common and a pages field; they must be
    // refused.
    const std::string junk = std::string(1, '\0') + "\xFF\x01" + "common" + std::string(1, '\0') + "pages=1\n";
    // Appends one line to an otherwise good description, so the 5 glyphs and 2 pages still load
    // and the counts show whether the extra record was dropped.
    auto extra = [&](const std::string& line) { return good + line + "\n"; };
    struct Case {
        const char* what;
        std::string text;
        bool loads;
        int glyphs;
        int pages;
    };
    // Refused files expect 0 glyphs and 0 pages; only the good extra char raises the count to 6,
    // and the two out-of-page chars reach x 30 + 10 = 40 and x 4 + 6 = 10.
    const Case cases[] = {
        {"empty", "", false, 0, 0},
        {"no common line", with("common", "commons"), false, 0, 0},
        {"no pages", with("pages=2", "pages=0"), false, 0, 0},
        {"absurd page count", with("pages=2", "pages=100000"), false, 0, 0},
        {"binary junk", junk, false, 0, 0},
        {"missing page image", with("test_1.png", "missing.png"), false, 0, 0},
        {"page id beyond the count", extra("page id=5 file=\"test_0.png\""), true, 5, 2},
        {"page line without id", extra("page file=\"test_0.png\""), true, 5, 2},
        {"char on a page beyond the count", extra("char id=67 x=0 y=0 width=4 height=4 page=7"), true, 5, 2},
        {"char outside its page", extra("char id=67 x=30 y=0 width=10 height=10 page=0"), true, 5, 2},
        {"char outside a small page", extra("char id=67 x=4 y=0 width=6 height=10 page=1"), true, 5, 2},
        {"negative width", extra("char id=67 x=0 y=0 width=-3 height=4 page=0"), true, 5, 2},
        {"not a number", extra("char id=67 x=abc y=0 width=3 height=4 page=0"), true, 5, 2},
        {"id beyond Unicode", extra("char id=1114112 x=0 y=0 width=3 height=4 page=0"), true, 5, 2},
        {"char without id", extra("char x=0 y=0 width=3 height=4"), true, 5, 2},
        {"good extra char", extra("char id=67 x=0 y=0 width=4 height=4 xadvance=4 page=0"), true, 6, 2},
        {"unterminated quote", with("face=\"Test Sans\"", "face=\"Test Sans"), true, 5, 2},
        {"broken kerning", extra("kerning first=86 second=zz amount=1"), true, 5, 2},
        {"broken padding", with("padding=0,0,0,0", "padding=1,2"), true, 5, 2},
    };
    for (const Case& c : cases) {
        std::string dir = FreshDir("broken");
        BMFont font;
        EXPECT_EQ(font.Load(WriteTestFont(dir, c.text)), c.loads) << c.what;
        EXPECT_EQ(font.IsValid(), c.loads) << c.what;
        EXPECT_EQ(font.GlyphCount(), c.glyphs) << c.what;
        EXPECT_EQ(font.PageCount(), c.pages) << c.what;
        // A refused or partial font still measures and draws without harm.
        MemoryImage canvas = Canvas(30, 30);
        Graphics g(&canvas);
        g.UseFont(&font);
        g.Text(L"ABC?", 0, 20);
        // The width is ignored; the call only has to return.
        font.StringWidth(L"AVBC");
    }
}

TEST(BMFontBroken, LineMetricsOutsideTheLineAreRepaired) {
    std::string dir = FreshDir("metrics");
    BMFont noHeight;
    std::string text = kTestFontText;
    // 13 is the length of lineHeight=20, so the whole field is swapped.
    text.replace(text.find("lineHeight=20"), 13, "lineHeight=0");
    ASSERT_TRUE(noHeight.Load(WriteTestFont(dir, text)));
    EXPECT_EQ(noHeight.GetLineSpacing(), 16);  // the lowest glyph bottom: yoffset 6 + height 10

    BMFont highBase;
    text = kTestFontText;
    // 7 is the length of base=16; a base of 500 lies far below the 20-pixel line, so the ascent is
    // cut to the line height.
    text.replace(text.find("base=16"), 7, "base=500");
    ASSERT_TRUE(highBase.Load(WriteTestFont(dir, text)));
    EXPECT_EQ(highBase.GetAscent(), 20);
}

// Every prefix of a font file parses to something or is refused; never a crash.
TEST(BMFontBroken, EveryTruncationParses) {
    const std::string text = kTestFontText;
    // Pages made in memory, 32 by 16 and 8 by 16, let Build run on each parsed prefix without page
    // files.
    std::vector<std::shared_ptr<MemoryImage>> pages = {std::make_shared<MemoryImage>(32, 16),
                                                       std::make_shared<MemoryImage>(8, 16)};
    QuietLog quiet;
    // n reaches the full length, so the whole text is parsed too; refused prefixes are skipped,
    // and each accepted one is built and measured.
    for (size_t n = 0; n <= text.size(); ++n) {
        BMFontFile file;
        if (!ParseBMFontText(reinterpret_cast<const uint8_t*>(text.data()), n, file)) continue;
        BMFont font;
        font.Build(file, pages, "prefix");
        font.StringWidth(L"AVB?");
    }
}

} // namespace
} // namespace Fen
