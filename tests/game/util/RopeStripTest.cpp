// The crane's rope drawn from the bent rope pictures: it runs from one end to the other,
// straight or bowed to the side asked for, and nowhere else.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/graphics/Graphics.h"
#include "src/util/Bender.h"
#include "src/util/RopeStrip.h"
#include "tests/game/game/WorldTestSupport.h"

namespace Fen {
namespace {

class RopeStripTest : public FenTest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        FenTest::WritePicture("data/Images/rope.png", 6, 64, 0xFF404040u);
        mSet.SetParams("rope");
        ASSERT_NE(mSet.GetSet(), nullptr);
    }
    bool Drawn(const MemoryImage& image, int x, int y) { return (image.GetPixel(x, y) >> 24) > 100; }

    BendedSet mSet;
};

TEST_F(RopeStripTest, AStraightRopeRunsFromEndToEndAndNoFurther) {
    MemoryImage screen(400, 400);
    Graphics g(&screen);
    // 300 pixels down and 100 across: five pieces, the last one cut short.
    const float x0 = 100, y0 = 40, x1 = 200, y1 = 340;
    RopeStrip::Draw(g, mSet, x0, y0, x1, y1, 0);
    const auto pieces = RopeStrip::Layout(mSet, x0, y0, x1, y1, 0);
    ASSERT_EQ(pieces.size(), 6u);  // 316 pixels in pieces of 63
    EXPECT_FLOAT_EQ(pieces[0].mX, x0);
    EXPECT_FLOAT_EQ(pieces[0].mY, y0);
    const float length = std::hypot(x1 - x0, y1 - y0);
    for (float t : {0.02f, 0.25f, 0.5f, 0.75f, 0.98f}) {
        const int x = int(x0 + t * (x1 - x0)), y = int(y0 + t * (y1 - y0));
        EXPECT_TRUE(Drawn(screen, x, y)) << t;
        // Eight pixels to the side of the rope: nothing.
        EXPECT_FALSE(Drawn(screen, x + int(8 * (y1 - y0) / length), y - int(8 * (x1 - x0) / length))) << t;
    }
    EXPECT_FALSE(Drawn(screen, int(x1 + 6 * (x1 - x0) / length), int(y1 + 6 * (y1 - y0) / length)))
        << "not past its end";
    EXPECT_FALSE(Drawn(screen, int(x0 - 6 * (x1 - x0) / length), int(y0 - 6 * (y1 - y0) / length)))
        << "not above its start";
}

TEST_F(RopeStripTest, ABowedRopeCurvesToTheSideAskedForThroughBothEnds) {
    // Bowed by 0.3 radians over 300 pixels straight down: the middle stands 11.3 pixels aside.
    for (float bend : {0.3f, -0.3f}) {
        MemoryImage screen(400, 400);
        Graphics g(&screen);
        RopeStrip::Draw(g, mSet, 200, 50, 200, 350, bend);
        const int side = bend > 0 ? 1 : -1;
        EXPECT_TRUE(Drawn(screen, 200 + side * 11, 200)) << bend;
        EXPECT_FALSE(Drawn(screen, 200, 200)) << bend;
        EXPECT_FALSE(Drawn(screen, 200 - side * 11, 200)) << bend;
        EXPECT_TRUE(Drawn(screen, 200, 52)) << bend;
        EXPECT_TRUE(Drawn(screen, 200, 348)) << bend;
    }
}

TEST_F(RopeStripTest, NoPicturesOrNoLengthDrawNothing) {
    BendedSet missing;
    EXPECT_TRUE(RopeStrip::Layout(missing, 0, 0, 100, 100, 0).empty());
    EXPECT_TRUE(RopeStrip::Layout(mSet, 50, 50, 50.5f, 50, 0).empty());
}

} // namespace
} // namespace Fen
