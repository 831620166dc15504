// The shared tooltip: texts by key (nothing for a missing one, never "???"), drawn beside
// the layout's tooltip box and not at all without one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/codecs/PngCodec.h"
#include "framework/resources/SysFont.h"
#include "src/ui/LayerLayout.h"
#include "src/ui/Tooltip.h"
#include "tests/support/TestFiles.h"

namespace Fen {
namespace {

namespace fs = std::filesystem;

class TooltipTest : public ::testing::Test {
protected:
    void SetUp() override {
        mRoot = fs::path(::testing::TempDir()) / "tooltip_test";
        fs::remove_all(mRoot);
        fs::create_directories(mRoot / "data" / "gui" / "box" / "buttons" / "tooltip");
        mOld = fs::current_path();
        fs::current_path(mRoot);  // the texts come from "data\\lang.ini"
        FenTest::WriteFile("data/gui/box/layers.ini", "buttons/tooltip/tooltip = 100 200 0 0 0 0 0\n");
        MemoryImage pill(300, 28);
        pill.BitsChanged();
        ASSERT_TRUE(WritePng(pill, "data/gui/box/buttons/tooltip/tooltip.png"));
    }
    void TearDown() override { fs::current_path(mOld); }

    // The lowest row of the text's ink, or -1 when nothing was drawn.
    static int InkBottom(const Tooltip& tip, int& left) {
        MemoryImage screen(1024, 768);
        Graphics g(&screen);
        tip.Draw(g);
        int bottom = -1;
        left = 1024;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x)
                if (screen.GetPixel(x, y) >> 24) {
                    bottom = y;
                    left = std::min(left, x);
                }
        return bottom;
    }

    fs::path mRoot, mOld;
};

TEST_F(TooltipTest, AMissingTextShowsNothing) {
    Tooltip tip;
    tip.Hover("no_such_key", true);
    EXPECT_EQ(tip.Text(), L"");
    tip.Hover("no_such_key", true);  // the table now holds its placeholder: still nothing
    EXPECT_EQ(tip.Text(), L"");
    tip.Hover("", true);
    EXPECT_EQ(tip.Text(), L"");
}

TEST_F(TooltipTest, TheTextSitsBesideTheBoxAndNeedsTheBox) {
    SysFont font("DejaVu Sans", 12);
    LayerLayout layout("data/gui/box/", true);
    Tooltip ascent(Colour(0, 0, 0), Tooltip::Baseline::Ascent);
    Tooltip height(Colour(0, 0, 0), Tooltip::Baseline::Height);
    int left = 0;
    for (Tooltip* tip : {&ascent, &height}) {
        tip->mFont = &font;
        tip->SetText(L"HI");  // no descenders: the ink ends on the baseline
        EXPECT_EQ(InkBottom(*tip, left), -1);  // no box yet
        tip->Attach(&layout);
    }
    const int a = InkBottom(ascent, left);
    EXPECT_NEAR(left, 130, 2);  // 30 px right of the box (the glyph's side bearing aside)
    EXPECT_NEAR(a + 1, 200 + font.GetAscent() + 5, 1);
    EXPECT_EQ(InkBottom(height, left) - a, font.GetHeight() - font.GetAscent());
}

} // namespace
} // namespace Fen
