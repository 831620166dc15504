// Drawing the dirty widgets into a 1024 x 768 screen image: what is drawn, clipping,
// deferred overlays, and the plain look of a button.
#include <gtest/gtest.h>

#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/DialogButton.h"
#include "tests/widgets/WidgetTestSupport.h"

namespace Fen::Test {
namespace {

// A test screen whose manager paints into a 1024 x 768 memory image; pixels that no widget paints
// read 0 in these tests.
struct DrawScreen : Screen {
    MemoryImage mImage{1024, 768};
    DrawScreen() { mManager.SetImage(&mImage); }
    // The destructor body runs before mImage and the base's manager are destroyed, so the manager
    // drops its children while the image it points at still exists.
    ~DrawScreen() { mManager.RemoveAllChildren(); }
};

// New widgets start dirty, so the first DrawScreen paints every one and returns true. A parent is
// logged before its child, and top-level widgets follow in add order. Drawing clears the flags, so
// the second call returns false and paints nothing.
TEST(Drawing, OnlyDirtyTopLevelWidgetsAreDrawnWithTheirChildren) {
    DrawScreen s;
    Log log;
    RecordingWidget a("a", &log, 0, 0, 100, 100), b("b", &log, 500, 500, 100, 100);
    RecordingWidget child("child", &log, 10, 10, 20, 20);
    a.AddChild(&child);
    s.mManager.AddChild(&a);
    s.mManager.AddChild(&b);
    EXPECT_TRUE(s.mManager.DrawScreen());
    EXPECT_EQ(log, (Log{"a:draw", "child:draw", "b:draw"}));

    log.clear();
    EXPECT_FALSE(s.mManager.DrawScreen());
    EXPECT_TRUE(log.empty());

    // Invalidating the child redraws its top-level ancestor a along with it, and b, still clean,
    // is skipped.
    child.Invalidate();
    EXPECT_TRUE(s.mManager.DrawScreen());
    EXPECT_EQ(log, (Log{"a:draw", "child:draw"}));
    EXPECT_FALSE(a.mDirty || child.mDirty);

    // Hidden widgets are not drawn and do not count.
    log.clear();
    // b is hidden before it is invalidated, so although dirty it gives DrawScreen nothing to draw
    // and a false result.
    b.SetShown(false);
    b.Invalidate();
    EXPECT_FALSE(s.mManager.DrawScreen());
    EXPECT_TRUE(log.empty());
}

// The child sits at 50,50 inside a parent at 100,100, so its screen square is 150..169. The fill
// from -10 to 89 in child coordinates is cut to exactly that square.
TEST(Drawing, WidgetsDrawInTheirOwnCoordinatesClippedToTheirRectangle) {
    DrawScreen s;
    RecordingWidget parent("p", nullptr, 100, 100, 200, 200);
    RecordingWidget child("c", nullptr, 50, 50, 20, 20);
    child.mOnDraw = [](Graphics& g) {
        g.UseColour(Colour(255, 0, 0));
        g.Fill(-10, -10, 100, 100);
    };
    parent.AddChild(&child);
    s.mManager.AddChild(&parent);
    s.mManager.DrawScreen();
    EXPECT_EQ(s.mImage.GetPixel(150, 150), 0xFFFF0000u);
    EXPECT_EQ(s.mImage.GetPixel(169, 169), 0xFFFF0000u);
    EXPECT_EQ(s.mImage.GetPixel(149, 149), 0u);
    EXPECT_EQ(s.mImage.GetPixel(170, 170), 0u);

    // Without the clip flag the same drawing spills over.
    child.mClip = false;
    // With clipping off, child point -5,-5 lands on screen 145,145 and is painted, because child
    // coordinates still start at 150,150.
    child.Invalidate();
    s.mManager.DrawScreen();
    EXPECT_EQ(s.mImage.GetPixel(145, 145), 0xFFFF0000u);
}

// Children sort to low, asks, last, high, since high's priority 5 puts it above the rest. Every
// draw comes before any DrawOnTop, and overlays run lowest number first: asks deferred itself at
// -3 during its own draw, so it precedes low and high.
TEST(Drawing, OverlaysFollowTheWholeTreeInPriorityOrder) {
    DrawScreen s;
    Log log;
    RecordingWidget low("low", &log, 0, 0, 10, 10), high("high", &log, 20, 0, 10, 10);
    RecordingWidget asks("asks", &log, 40, 0, 10, 10), last("last", &log, 60, 0, 10, 10);
    low.mHasOverlay = true;
    high.mHasOverlay = true;
    high.mPriority = 5;
    asks.mOnDraw = [&](Graphics&) { asks.DeferOverlay(-3); };
    s.mManager.AddChild(&high);
    s.mManager.AddChild(&low);
    s.mManager.AddChild(&asks);
    s.mManager.AddChild(&last);
    s.mManager.DrawScreen();
    EXPECT_EQ(log, (Log{"low:draw", "asks:draw", "last:draw", "high:draw", "asks:ontop", "low:ontop",
                        "high:ontop"}));
}

// The button covers 100..179 by 100..129, so 140,115 is inside. Colour(0,128,255) reads back as
// 0xFF0080FF, with alpha in the top byte. The font is made only on a draw after a label is set.
TEST(Drawing, PlainButtonFillsItsRectangleAndMakesItsFontWhenLabelled) {
    DrawScreen s;
    ButtonWidget button(1, nullptr);
    button.SetBounds(100, 100, 80, 30);
    button.SetColour(ButtonWidget::COLOUR_BKG, Colour(0, 128, 255));
    s.mManager.AddChild(&button);
    s.mManager.DrawScreen();
    EXPECT_EQ(s.mImage.GetPixel(140, 115), 0xFF0080FFu);
    EXPECT_EQ(button.mFont, nullptr);  // no label, no font

    button.SetLabel(L"Go");
    s.mManager.DrawScreen();
    ASSERT_NE(button.mFont, nullptr);
}

// An image of `cels` side by side, each `w` wide: every cel left third red, middle
// green, right third blue.
MemoryImage ThreePartCels(int cels, int w, int h) {
    // mNumCols tells the drawing code how many cels sit across the image.
    MemoryImage img(cels * w, h);
    img.mNumCols = cels;
    for (int c = 0; c < cels; ++c) {
        for (int x = 0; x < w; ++x) {
            // For w = 30, w / 3 = 10, which gives x 0..9 red, 10..19 green and 20..29 blue. Using
            // w - w / 3 keeps the right part as wide as the left when w is not a multiple of 3.
            const uint32_t colour = x < w / 3 ? 0xFFFF0000u : x < w - w / 3 ? 0xFF00FF00u : 0xFF0000FFu;
            for (int y = 0; y < h; ++y) img.SetPixel(c * w + x, y, colour);
        }
    }
    // BitsChanged follows the direct SetPixel writes before the image is drawn from.
    img.BitsChanged();
    return img;
}

// Every cel is alike, so the checks hold whichever cel the button uses. The 10-pixel caps stay 10
// wide at 100..109 and 190..199, and the 10-pixel middle stretches over 110..189, 80 pixels. y 110
// is halfway down the 20-high button.
TEST(Drawing, DialogButtonStretchesItsMiddleAndKeepsItsCaps) {
    DrawScreen s;
    MemoryImage cels = ThreePartCels(3, 30, 10);
    DialogButton button(&cels, 1, nullptr);
    button.SetBounds(100, 100, 100, 20);
    s.mManager.AddChild(&button);
    s.mManager.DrawScreen();
    struct Probe {
        int x;
        uint32_t colour;
    };
    for (Probe p : {Probe{100, 0xFFFF0000u}, Probe{109, 0xFFFF0000u}, Probe{110, 0xFF00FF00u},
                    Probe{189, 0xFF00FF00u}, Probe{190, 0xFF0000FFu}, Probe{199, 0xFF0000FFu}}) {
        EXPECT_EQ(s.mImage.GetPixel(p.x, 110), p.colour) << p.x;
    }
}

TEST(Drawing, NumberStripDrawsEachDigitFromItsCel) {
    DrawScreen s;
    // Ten 4 x 4 digit cels; cel d has red value d * 20.
    MemoryImage strip(40, 4);
    for (int x = 0; x < 40; ++x) {
        // Cel d covers x 4d..4d+3 with red d * 20, so digit 3 reads 0x3C, 0 reads 0x00 and 5 reads
        // 0x64 in the red byte.
        for (int y = 0; y < 4; ++y) strip.SetPixel(x, y, 0xFF000000u | uint32_t((x / 4) * 20) << 16);
    }
    strip.BitsChanged();
    RecordingWidget w("w", nullptr, 0, 0, 100, 10);
    int width = 0;
    // -305 is drawn as the digits 3, 0 and 5 from x 10 with one-pixel gaps, at 10..13, 15..18 and
    // 20..23. No cel is spent on the sign, and the width returned is 3 * 4 + 2 * 1.
    w.mOnDraw = [&](Graphics& g) { width = w.DrawNumberStrip(g, -305, 10, 2, &strip, 1); };
    s.mManager.AddChild(&w);
    s.mManager.DrawScreen();
    EXPECT_EQ(width, 14);  // three digits of 4 with two gaps of 1
    EXPECT_EQ(s.mImage.GetPixel(11, 3), 0xFF3C0000u);  // 3
    EXPECT_EQ(s.mImage.GetPixel(16, 3), 0xFF000000u);  // 0
    EXPECT_EQ(s.mImage.GetPixel(21, 3), 0xFF640000u);  // 5
}

} // namespace
} // namespace Fen::Test
