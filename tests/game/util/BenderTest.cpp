/*
 * Checks BendedSet, which turns a straight picture into a sheet of bent copies laid out in a grid.
 * The tests cover the padding each copy's cell needs, how one pixel of a bent copy is sampled, and
 * where a set is looked for. A set comes from a shipped file in the program folder first, then
 * from the cache folder; otherwise it is made and saved into the cache. TearDown clears the cache
 * folder so it cannot leak into later tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "src/util/Bender.h"
#include "tests/game/game/WorldTestSupport.h"

namespace Fen {
namespace {

using FenTest::WritePicture;

class BenderTest : public FenTest::WorldTest {
protected:
    void TearDown() override {
        BendedSet::SetCacheFolder("");
        WorldTest::TearDown();
    }
};

TEST_F(BenderTest, PaddingAndGridFollowTheMaximumAngle) {
    int padX, padY;
    BendedSet::Padding(6, 64, padX, padY);
    // R = 64 / (pi / 4) = 81.49; padX = (R - 3)(1 - cos 45) + 2; padY = sin 45 (3 + R) - 64 + 2.
    EXPECT_EQ(padX, 24);
    EXPECT_EQ(padY, 2);  // max(sin 45 (3 + R), 64) - 64 + 2: the height wins
    MemoryImage base(6, 64);
    base.Clear(0xFF808080u);
    int columns, rows;
    auto set = BendedSet::MakeSet(base, false, 1.0f, columns, rows);
    ASSERT_NE(set, nullptr);
    // The 91 copies fit a 10 × 10 grid; each cell is the picture plus padX on both sides and padY
    // more in height.
    EXPECT_EQ(columns, 10);
    EXPECT_EQ(rows, 10);  // 91 copies
    EXPECT_EQ(set->GetWidth(), (6 + 2 * padX) * 10);
    EXPECT_EQ(set->GetHeight(), (64 + padY) * 10);
    // RowsFor counts rows of ten: 10 copies fit one row, and 11 need two.
    EXPECT_EQ(BendedSet::RowsFor(10), 1);
    EXPECT_EQ(BendedSet::RowsFor(11), 2);
}

TEST_F(BenderTest, TheStraightCopySitsAtThePaddingAndBentOnesFollowTheFormula) {
    MemoryImage base(4, 20);
    // Each pixel encodes its position, x × 50 in blue and y × 10 in green, so a copied pixel shows
    // where it came from; for example, (2, 7) is 0xFF004664.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 4; ++x) base.SetPixel(x, y, 0xFF000000u | uint32_t(y * 10) << 8 | uint32_t(x * 50));
    int padX, padY;
    BendedSet::Padding(4, 20, padX, padY);
    const int cellW = 4 + 2 * padX, cellH = 20 + padY;
    for (bool direction : {false, true}) {
        MemoryImage cell(cellW, cellH);
        // At angle 0 the picture is copied unbent; direction chooses whether it starts padY rows
        // down or at the cell's top.
        BendedSet::BendInto(base, 0, direction, padX, padY, cell, 0, 0);
        const int top = direction ? 0 : padY;
        EXPECT_EQ(cell.GetPixel(padX + 2, top + 7), base.GetPixel(2, 7));
        // The column just left of the copy stays empty.
        EXPECT_EQ(cell.GetPixel(padX - 1, top + 7), 0u);
    }
    // One pixel of a copy bent by 30 degrees, worked out by hand from the formula.
    MemoryImage cell(cellW, cellH);
    BendedSet::BendInto(base, 30, false, padX, padY, cell, 0, 0);
    const int i = padX + 2, j = cellH / 2;
    // d is 30 degrees in radians; the cell pixel's angle theta around the bend centre gives the
    // source row v, and its distance from that centre, f / cos theta, gives the source column s.
    const double d = 30 * M_PI / 180, e = 2 + 20 / d, f = padX + e - i, jj = 20 + padY - j;
    const double theta = std::atan(jj / f), s = e - f / std::cos(theta), v = 20 * (1 - theta / d);
    const int m = int(s), t = int(v);
    const double u = s - m, q = v - t;
    auto ch = [&](int x, int y, int shift) {
        return x >= 0 && y >= 0 && x < 4 && y < 20 ? int(base.GetPixel(x, y) >> shift & 0xFF) : 0;
    };
    // Mixes the four neighbours of (s, v) bilinearly for blue, green and alpha, counting
    // neighbours outside the picture as zero.
    for (int shift : {0, 8, 24}) {
        const double c = ch(m, t, shift) * (1 - u) * (1 - q) + ch(m + 1, t, shift) * u * (1 - q) +
                         ch(m, t + 1, shift) * (1 - u) * q + ch(m + 1, t + 1, shift) * u * q;
        EXPECT_EQ(int(cell.GetPixel(i, j) >> shift & 0xFF), int(c)) << shift;
    }
}

TEST_F(BenderTest, SetsComeFromTheProgramFolderThenTheCacheAndAreMadeIntoTheCache) {
    WritePicture("data/images/rope.png", 6, 30, 0xFF996633u);
    const std::string cache = mFolder + "/cache";
    BendedSet::SetCacheFolder(cache);
    BendedSet made;
    made.SetParams("rope");
    ASSERT_NE(made.GetSet(), nullptr);
    // The set's file is named after its key and sits in bended_sets under the cache folder.
    EXPECT_EQ(made.Key(), "ropeSet_0_45_2");
    EXPECT_TRUE(std::filesystem::exists(cache + "/bended_sets/ropeSet_0_45_2.png"));
    EXPECT_FALSE(std::filesystem::exists("data/images/bended_sets")) << "never into the program folder";
    MemoryImage* first = made.GetSet();
    made.SetParams("rope");
    // Asking again for the same name returns the very same picture rather than building a new one.
    EXPECT_EQ(made.GetSet(), first) << "the same name changes nothing";

    BendedSet cached;
    // A second set finds the saved file in the cache and gets the same width and cell width as the
    // one that was made.
    cached.SetParams("rope");
    ASSERT_NE(cached.GetSet(), nullptr);
    EXPECT_EQ(cached.GetSet()->GetWidth(), made.GetSet()->GetWidth());
    EXPECT_EQ(cached.Rows(), 10);
    EXPECT_EQ(cached.CellWidth(), made.CellWidth());

    // A shipped set wins over everything: here a stand-in of another size.
    WritePicture("data/images/bended_sets/ropeSet_0_45_2.png", 50, 30, 0xFF000000u);
    BendedSet shipped;
    shipped.SetParams("rope");
    EXPECT_EQ(shipped.GetSet()->GetWidth(), 50);
    // Angle 0 gives cell 45, and −90, below the lowest copy, gives cell 0.
    EXPECT_EQ(shipped.CellForAngle(0), 45);
    EXPECT_EQ(shipped.CellForAngle(-90), 0);

    FenTest::LogCapture log;
    BendedSet missing;
    missing.SetParams("chain");
    EXPECT_EQ(missing.GetSet(), nullptr);
    // A missing base picture leaves no set and logs the path that was tried.
    EXPECT_NE(log.Text().find("Base DDImage for bended set not found: data\\Images\\chain"), std::string::npos);
}

} // namespace
} // namespace Fen
