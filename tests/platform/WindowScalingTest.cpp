// Where the frame is shown in the window for each choice of the scaling options.
#include <gtest/gtest.h>

#include "platform/Window.h"

namespace Fen {
namespace {

TEST(WindowScalingTest, FrameRectForWindowSizes) {
    struct Case {
        int w, h;
        bool keepAspect, integer;
        WindowRect expected;
    } cases[] = {
        // the frame's own size: the same in every mode
        {1024, 768, true, false, {0, 0, 1024, 768}},
        {1024, 768, false, true, {0, 0, 1024, 768}},
        // wide screen: bars left and right
        {1920, 1080, true, false, {240, 0, 1440, 1080}},
        {1920, 1080, false, false, {0, 0, 1920, 1080}},
        {1920, 1080, true, true, {448, 156, 1024, 768}},  // once fits, 1.4 times does not
        // tall window: bars above and below
        {1024, 1000, true, false, {0, 116, 1024, 768}},
        // twice the size and a little more: a whole factor of 2, centred
        {2100, 1600, true, true, {26, 32, 2048, 1536}},
        {2100, 1600, false, true, {26, 32, 2048, 1536}},
        {3840, 2160, true, true, {896, 312, 2048, 1536}},  // three across but only twice down
        // smaller than the frame: whole steps impossible, so the fit of the other option
        {800, 600, true, true, {0, 0, 800, 600}},
        {800, 500, true, true, {67, 0, 666, 500}},
        {800, 500, false, true, {0, 0, 800, 500}},
        // a window with no area
        {0, 0, true, true, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        WindowRect r = FrameRect(c.w, c.h, 1024, 768, c.keepAspect, c.integer);
        EXPECT_EQ(r.x, c.expected.x) << c.w << "x" << c.h << " aspect " << c.keepAspect << " integer " << c.integer;
        EXPECT_EQ(r.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(r.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_EQ(r.height, c.expected.height) << c.w << "x" << c.h;
    }
}

} // namespace
} // namespace Fen
