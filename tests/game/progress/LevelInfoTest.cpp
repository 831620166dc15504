/*
 * Tests LevelInfo, the record of one level kept as a single comma-separated profile value:
 * completed flag, a real number written with three decimals, best money, secondary-goal flag, then
 * an item count and the special item names. One test checks that Load followed by Serialise gives
 * back canonical text unchanged. Another fills the fields by hand and checks Serialise and IsFull.
 * A table of malformed entries shows how leniently Load reads.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "src/progress/LevelInfo.h"

namespace {

// Each text is already canonical: flags are 0 or 1, the real has three decimals, the names are
// sorted and the count matches them, so Serialise must return it byte for byte.
TEST(LevelInfoTest, TextFormRoundTrips) {
    for (const char* text : {"1,0.000,1250,1,2,A,B", "0,0.000,0,0", "1,2.500,-5,0,1,can_old",
                             "0,0.000,0,1,3,bottle,tire,vase"}) {
        Fen::LevelInfo info("Level01");
        info.Load(text);
        EXPECT_EQ(info.Serialise(), text);
    }
}

TEST(LevelInfoTest, FieldsOfAWonLevel) {
    Fen::LevelInfo info("Level07");
    info.mCompleted = true;
    info.mBestMoney = 1250;
    info.mSecondaryMet = true;
    // mSpecialItems is a set, so the duplicate "A" collapses and the names come out sorted, giving
    // count 2 and "A,B".
    info.mSpecialItems = {"B", "A", "A"};
    EXPECT_EQ(info.Serialise(), "1,0.000,1250,1,2,A,B");
    EXPECT_FALSE(info.IsFull());
    // Two distinct items are not full; adding a third distinct name makes IsFull true.
    info.mSpecialItems.insert("C");
    EXPECT_TRUE(info.IsFull());
    EXPECT_EQ(info.Name(), "Level07");
}

TEST(LevelInfoTest, LoadsOddEntries) {
    struct Case {
        const char* mText;
        bool mCompleted;
        float mReal;
        int mBest;
        bool mSecondary;
        std::set<std::string> mItems;
    };
    const Case cases[] = {
        {"", false, 0, 0, false, {}},                       // missing everywhere
        {"2,1.25,300,2", false, 1.25f, 300, false, {}},     // flags are true only for 1
        {" 1,0.000,5,1 ", true, 0, 5, true, {}},
        {"1,0.000,5,1,3,A,,B", true, 0, 5, true, {"A", "B"}},  // empty names dropped
        {"1,0.000,5,1,5,A,B", true, 0, 5, true, {"A", "B"}},   // fewer names than counted
        {"1,0.000,5,1,1,A,B", true, 0, 5, true, {"A"}},        // more names than counted
        {"1,0.000,5,1,2,A,A", true, 0, 5, true, {"A"}},
        {"1,0.000,5,1,-3,A", true, 0, 5, true, {}},
        {"x,y,z", false, 0, 0, false, {}},
        {"1,nan,7,0", true, 0, 7, false, {}},
    };
    for (const Case& c : cases) {
        Fen::LevelInfo info("Level01");
        // Seeding a stale item shows that Load replaces the whole set, even for empty text.
        info.mSpecialItems = {"stale"};
        info.mJustCompleted = true;
        info.Load(c.mText);
        EXPECT_EQ(info.mCompleted, c.mCompleted) << c.mText;
        EXPECT_FLOAT_EQ(info.mRealValue, c.mReal) << c.mText;
        EXPECT_EQ(info.mBestMoney, c.mBest) << c.mText;
        EXPECT_EQ(info.mSecondaryMet, c.mSecondary) << c.mText;
        EXPECT_EQ(info.mSpecialItems, c.mItems) << c.mText;
        EXPECT_TRUE(info.mJustCompleted) << "not saved, so not loaded";
    }
}

} // namespace
