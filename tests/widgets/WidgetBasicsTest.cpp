// The small services every widget has: colour table, digit counting, hit rectangle.
#include <gtest/gtest.h>

#include "tests/widgets/WidgetTestSupport.h"

namespace Fen::Test {
namespace {

// Rows of three get alpha 255. Loading a table replaces all of it, and SetColour past the end
// grows it. Any index with no entry, including gaps and -1, reads opaque black unless a default is
// passed.
TEST(WidgetBasics, ColourTableGrowsAndMissingEntriesReadOpaqueBlack) {
    Widget w;
    const int rgb[][3] = {{1, 2, 3}, {4, 5, 6}};
    w.SetColourTable(rgb, 2);
    EXPECT_EQ(w.GetColour(1), Colour(4, 5, 6, 255));
    const int rgba[][4] = {{7, 8, 9, 10}};
    w.SetColourTable(rgba, 1);  // replaces the whole table
    EXPECT_EQ(w.GetColour(0), Colour(7, 8, 9, 10));
    EXPECT_EQ(w.GetColour(1), Colour(0, 0, 0, 255));
    w.SetColour(4, Colour(11, 12, 13, 14));
    EXPECT_EQ(w.GetColour(3), Colour(0, 0, 0, 255));
    EXPECT_EQ(w.GetColour(4), Colour(11, 12, 13, 14));
    EXPECT_EQ(w.GetColour(9, Colour(1, 1, 1, 1)), Colour(1, 1, 1, 1));
    EXPECT_EQ(w.GetColour(-1), Colour(0, 0, 0, 255));
}

TEST(WidgetBasics, CountDigits) {
    Widget w;
    // Only the magnitude counts, so -305 has three digits. -2147483647 - 1 is written that way
    // because 2147483648 does not fit in an int, and its ten digits are counted too.
    const std::pair<int, int> cases[] = {{0, 1}, {9, 1}, {10, 2}, {-305, 3}, {2147483647, 10}, {-2147483647 - 1, 10}};
    for (auto [n, digits] : cases) EXPECT_EQ(w.CountDigits(n), digits) << n;
}

TEST(WidgetBasics, HitRectAndContainsPointAreInParentCoordinates) {
    Widget w;
    w.SetBounds(10, 20, 100, 50);
    w.mMouseInsets = Insets(5, 6, 7, 8);
    // Insets run left, top, right, bottom: 100 - 5 - 7 = 88 wide and 50 - 6 - 8 = 36 high.
    // ContainsPoint ignores the insets and excludes the right edge, so 10,20 is in and 110,20 is
    // out.
    EXPECT_EQ(w.HitRect(), Rect(15, 26, 88, 36));
    EXPECT_TRUE(w.ContainsPoint(10, 20));
    EXPECT_FALSE(w.ContainsPoint(110, 20));
}

} // namespace
} // namespace Fen::Test
