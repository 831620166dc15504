// What a catch pays: the item's money with the extras of the equipment, and the skill
// bonuses in their order, stacked on one catch, with the state they keep between catches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/files/IniTable.h"
#include "src/play/BonusSettings.h"
#include "src/play/ScoreKeeper.h"
#include "tests/game/play/PlayTestItems.h"

namespace Fen {
namespace {

// Builds an Equipment with each listed number set.
Equipment With(std::initializer_list<int> numbers) {
    Equipment e;
    for (int n : numbers) e.Set(n);
    return e;
}

// A score of 7 pays 70. EcoFilter adds 70 × rope/850 and reports that extra as filter money: 35 at
// rope 425, and about 8.24 at rope 100, with 8 reported. HQRecycler adds the iron share of half
// the money, 35 for a drum that is half iron, and nothing without iron or weight. Only the
// Scientist's exact kind gains 70 more. With all three at rope 850, the drum pays 70 + 35 + 70 +
// 70 = 245.
TEST(ScoreKeeperTest, ItemMoneyIsTheScoreTimesTenPlusTheExtrasOfTheEquipment) {
    FenTest::PlayItems items;
    auto* bottle = items.Kind("wine_bottle", "bottle", 7, ITEM_GARBAGE, {{"glass", 1.0f}});
    auto* drum = items.Kind("oil_drum", "drum", 7, ITEM_GARBAGE, {{"iron", 15.0f}, {"oil", 15.0f}});
    auto* beer = items.Kind("beer_bottle", "bottle", 7, ITEM_GARBAGE, {{"glass", 1.0f}});
    auto* empty = items.Kind("ghost", "odd", 7, ITEM_GARBAGE, {});
    struct Case {
        const char* what;
        DragableDataBlock* kind;
        Equipment equipment;
        float rope;
        float money;
        int filterMoney;
    };
    const Case cases[] = {
        {"no equipment", bottle, {}, 425, 70, 0},
        {"EcoFilter at rope 425", bottle, With({EcoFilter}), 425, 105, 35},
        {"EcoFilter at rope 100", bottle, With({EcoFilter}), 100, 70 + 70 * 100 / 850.0f, 8},
        {"HQRecycler, half iron", drum, With({HQRecycler}), 425, 105, 0},
        {"HQRecycler, no iron", bottle, With({HQRecycler}), 425, 70, 0},
        {"HQRecycler, no weight", empty, With({HQRecycler}), 425, 70, 0},
        {"Scientist's kind", bottle, With({Scientist}), 425, 140, 0},
        {"Scientist: same tag, other kind", beer, With({Scientist}), 425, 70, 0},
        {"Scientist's kind without the Scientist", bottle, {}, 425, 70, 0},
        {"all three", drum, With({HQRecycler, EcoFilter, Scientist}), 850, 70 + 35 + 70 + 70, 70},
    };
    for (const Case& c : cases) {
        // Starts at -1, so the check shows that ItemMoney wrote the filter money even when it is
        // 0.
        int filter = -1;
        const std::string scientist = c.kind == drum ? "oil_drum" : "wine_bottle";
        EXPECT_FLOAT_EQ(ScoreKeeper::ItemMoney(*c.kind, c.equipment, c.rope, scientist, &filter), c.money)
            << c.what;
        EXPECT_EQ(filter, c.filterMoney) << c.what;
    }
}

// A speed bonus of 500 is paid for 3 catches within 10 s. Sorting pays 75. Accuracy pays 1x the
// item's money from 3 catches in a row and 2x from 5. Efficiency pays 200.
class ScoreKeeperCatches : public ::testing::Test {
protected:
    void SetUp() override {
        mSettings.mSpeedBonusItems = 3;
        mSettings.mSpeedBonusTime = 10;
        mSettings.mSpeedBonusMoney = 500;
        mSettings.mSortingBonusMoney = 75;
        mSettings.mAccuracy = {{3, 1}, {5, 2}};
        mSettings.mEfficiencyBonusMoney = 200;
        mCan = mItems.Kind("soda_can", "can", 10);
        mBottle = mItems.Kind("wine_bottle", "bottle", 20);
        mFish = mItems.Kind("perch", "fish", 5, ITEM_LIVING);
    }
    std::vector<std::string> Names(const CatchPay& pay) {
        std::vector<std::string> out;
        for (const SkillBonus& b : pay.mBonuses) out.push_back(b.mName + ":" + std::to_string(b.mAmount));
        return out;
    }
    BonusSettings mSettings;
    FenTest::PlayItems mItems;
    DragableDataBlock *mCan, *mBottle, *mFish;
};

// The readings are 100, 99 and 95, so three catches fit within 10 s and pay speed 500. A bottle
// after a bottle pays sorting 75. The third catch in a row pays sniper at 1x the bottle's 200. A
// catch by crane 1 after a moving shot pays efficiency 200. The bonuses total 975, and with the
// 200 of the item money, 1175 is paid.
TEST_F(ScoreKeeperCatches, BonusesStackOnOneCatchInTheirOrder) {
    ScoreKeeper keeper(mSettings, {}, "");
    EXPECT_TRUE(keeper.OnCatch(*mItems.Item(mCan), 100, 0, 100.0f).mBonuses.empty());
    EXPECT_EQ(Names(keeper.OnCatch(*mItems.Item(mBottle), 100, 0, 99.0f)), std::vector<std::string>{});
    keeper.OnCraneFired(true, 1);
    CatchPay pay = keeper.OnCatch(*mItems.Item(mBottle), 100, 1, 95.0f);
    EXPECT_EQ(Names(pay), (std::vector<std::string>{"speed:500", "sorting:75", "sniper:200", "moving:200"}));
    EXPECT_EQ(pay.mBonusMoney, 975);
    EXPECT_FLOAT_EQ(pay.mItemMoney, 200);
    EXPECT_EQ(pay.mPaid, 1175);
    EXPECT_EQ(pay.mBonuses[0].mColour, Colour(0, 207, 68, 255));
    EXPECT_EQ(pay.mBonuses[1].mColour, Colour(0, 68, 207, 255));
    EXPECT_EQ(pay.mBonuses[2].mColour, Colour(255, 144, 0, 255));
    EXPECT_EQ(pay.mBonuses[3].mColour, Colour(0, 255, 240, 255));

    // The next crane-0 shot was fired standing: no efficiency bonus; the oldest of the last
    // three readings is now 99, more than 10 s before 80.
    keeper.OnCraneFired(false, 0);
    EXPECT_EQ(Names(keeper.OnCatch(*mItems.Item(mCan), 100, 0, 80.0f)), std::vector<std::string>{});
}

// With every reading at 0, each catch from the third on fits the window and pays 500. The kinds
// alternate so that no sorting bonus mixes in.
TEST_F(ScoreKeeperCatches, AnUntimedLevelEarnsTheSpeedBonusFromTheNthCatchOn) {
    mSettings.mAccuracy.clear();
    ScoreKeeper keeper(mSettings, {}, "");
    std::vector<int> bonuses;
    DragableDataBlock* kinds[] = {mCan, mBottle, mCan, mBottle, mCan};
    for (DragableDataBlock* kind : kinds) bonuses.push_back(keeper.OnCatch(*mItems.Item(kind), 0, 0, 0.0f).mBonusMoney);
    EXPECT_EQ(bonuses, (std::vector<int>{0, 0, 500, 500, 500}));
}

// The miss resets the run, so the fifth catch is only the third in a row and pays 1 × 100 for a
// can. Two more bottles make the fifth in a row, which pays 2 × 200 plus sorting, since a bottle
// follows a bottle.
TEST_F(ScoreKeeperCatches, AccuracyCountsCatchesInARowAndAMissStartsOver) {
    mSettings.mSpeedBonusItems = 0;
    ScoreKeeper keeper(mSettings, {}, "");
    keeper.OnCatch(*mItems.Item(mCan), 0, 0, 0);
    keeper.OnCatch(*mItems.Item(mBottle), 0, 0, 0);
    keeper.OnMiss();
    keeper.OnCatch(*mItems.Item(mCan), 0, 0, 0);
    keeper.OnCatch(*mItems.Item(mBottle), 0, 0, 0);
    EXPECT_EQ(Names(keeper.OnCatch(*mItems.Item(mCan), 0, 0, 0)), std::vector<std::string>{"sniper:100"});
    keeper.OnCatch(*mItems.Item(mBottle), 0, 0, 0);
    EXPECT_EQ(Names(keeper.OnCatch(*mItems.Item(mBottle), 0, 0, 0)),
              (std::vector<std::string>{"sorting:75", "sniper:400"}))
        << "the fifth in a row pays twice the catch";
    EXPECT_TRUE(keeper.mCatchTimes.empty()) << "no speed bonus: no readings kept";
}

// The two fish catches pay nothing and leave "can" as the last tag, so the next can still earns
// sorting. Two kinds with an empty tag never match each other.
TEST_F(ScoreKeeperCatches, CreaturesNeitherPayNorBreakTheSortingRun) {
    mSettings.mSpeedBonusItems = 0;
    mSettings.mAccuracy.clear();
    ScoreKeeper keeper(mSettings, {}, "");
    keeper.OnCatch(*mItems.Item(mCan), 0, 0, 0);
    EXPECT_EQ(keeper.OnCatch(*mItems.Item(mFish), 0, 0, 0).mBonusMoney, 0);
    EXPECT_EQ(keeper.OnCatch(*mItems.Item(mFish), 0, 0, 0).mBonusMoney, 0);
    EXPECT_EQ(Names(keeper.OnCatch(*mItems.Item(mCan), 0, 0, 0)), std::vector<std::string>{"sorting:75"});
    auto* untagged = mItems.Kind("thing", "", 1);
    keeper.OnCatch(*mItems.Item(untagged), 0, 0, 0);
    EXPECT_EQ(keeper.OnCatch(*mItems.Item(untagged), 0, 0, 0).mBonusMoney, 0) << "no tag, no sorting";
}

// Keys that are present are read. SpeedBonusMoney is missing and falls back to 200, and
// EfficiencyBonusMoney to 100. The second accuracy step lacks MinItems2, so its minimum is 100
// while its multiplier of 3 is still read. An empty table gives 10 speed items and no accuracy
// steps.
TEST(BonusSettingsTest, ReadsGameIniAndKeepsTheDefaultsOfMissingKeys) {
    IniTable ini;
    const std::string text =
        "[Game]\nSpeedBonusTime=7.5\nSpeedBonusItems=5\nSortingBonusMoney=75\n"
        "AccuracyBonusConditionCount=2\nAccuracyBonusMinItems1=5\nAccuracyBonusMult1=1\nAccuracyBonusMult2=3\n";
    ini.LoadFromBytes(text.data(), text.size());
    BonusSettings s = BonusSettings::Load(ini);
    EXPECT_FLOAT_EQ(s.mSpeedBonusTime, 7.5f);
    EXPECT_EQ(s.mSpeedBonusItems, 5);
    EXPECT_EQ(s.mSpeedBonusMoney, 200);
    EXPECT_EQ(s.mSortingBonusMoney, 75);
    ASSERT_EQ(s.mAccuracy.size(), 2u);
    EXPECT_EQ(s.mAccuracy[0].mMinItems, 5);
    EXPECT_EQ(s.mAccuracy[1].mMinItems, 100);
    EXPECT_FLOAT_EQ(s.mAccuracy[1].mMult, 3);
    EXPECT_EQ(s.mEfficiencyBonusMoney, 100);

    IniTable empty;
    BonusSettings d = BonusSettings::Load(empty);
    EXPECT_EQ(d.mSpeedBonusItems, 10);
    EXPECT_TRUE(d.mAccuracy.empty());
}

} // namespace
} // namespace Fen
