// Floating items in play: drifting and bobbing, the level's ends (wrapping, escaping),
// sinking, generators, fleeing from hooks, the price label and the transitions.
#include <gtest/gtest.h>

#include <cmath>

#include "src/game/objects/DragableDataBlock.h"
#include "src/resources/AnimInstance.h"
#include "tests/game/objects/PlayWorld.h"

namespace Fen {
namespace {

using FenTest::WriteFile;

using FenTest::With;

// Kind numbers passed as Item's first argument, the same ones used by the crane tests.
constexpr int kCan = 1, kPerch = 4, kRock = 5;

// An empty fixture over PlayWorldTest; most tests call Play with an empty boat setting.
class DragableTest : public FenTest::PlayWorldTest {};

TEST_F(DragableTest, AnItemDriftsAndBobsAboutItsRestHeight) {
    Play(Item(kCan, 300, 400, R"(vel_x="20" amplitude="10")") +
         Item(kCan, 600, 400, R"(vel_x="0" amplitude="10")"), {}, "");
    Dragable* drifting = ItemAt(0);
    Dragable* still = ItemAt(1);
    Run(2.0f);
    // 20 pixels a second for 2 s: 300 + 40.
    EXPECT_NEAR(drifting->mX, 340, 0.01f);
    // The bob is amplitude × sin(phase / 5), with the phase here the 2 s that have run.
    EXPECT_NEAR(drifting->mY, 400 + 10 * std::sin(2.0f / 5), 0.01f);
    EXPECT_EQ(still->mX, 600);
    EXPECT_EQ(still->mY, 400) << "an item that does not drift does not bob either";
}

struct EndCase {
    const char* name;
    float x, velX;
    bool reversed, generated;
    // Moving 50 pixels a second, 0.01 s carries the 40-pixel item from 2048 just past the end.
    // Unturned, the item comes in fully outside the other end; turned round, it stays at the end
    // it reached.
    float expectX;      // after one step past the end
    // Whether the picture's flip is changed, which happens only for a turned item going back to
    // its own way.
    bool flipToggled;
};

TEST_F(DragableTest, AtTheLevelsEndsItemsComeRoundAgainOrEscape) {
    // The level is 2048 wide, the items 40: one step of 0.01 s carries them past the end.
    const EndCase cases[] = {
        {"right, comes in on the left", 2048, 50, false, false, -40, false},
        {"left, comes in on the right", -40, -50, false, false, 2048, false},
        {"turned round, leaves left, back to its way", -40, 50, true, false, -40, true},
        {"turned round, leaves right, back to its way", 2048, -50, true, false, 2048, true},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        Play(Item(kPerch, c.x, 400, "vel_x=\"" + std::to_string(int(c.velX)) + "\""), {}, "");
        Dragable* fish = ItemAt(0);
        fish->mReversed = c.reversed;
        // Both flags set by hand, to show that crossing an end clears them.
        fish->mFleeing = true;
        Run(0.01f);
        EXPECT_FLOAT_EQ(fish->mX, c.expectX);
        EXPECT_FALSE(fish->mReversed);
        EXPECT_FALSE(fish->mFleeing);
        EXPECT_EQ(fish->mFlipped != 0, c.flipToggled);
    }
    // A generated copy is reported and removed instead.
    Play(Item(kCan, 2048, 400, R"(vel_x="50")"), {}, "");
    // Set by hand, as generated copies have it, so this can is reported and removed instead of
    // wrapping.
    ItemAt(0)->mEscapes = true;
    Dragable* escaping = ItemAt(0);
    Run(0.01f);
    EXPECT_EQ(mListener.mEscaped, std::vector<Dragable*>{escaping});
    EXPECT_TRUE(mLevel->Items().empty());
}

TEST_F(DragableTest, ADroppedItemSinksAndRestsFortyPixelsAboveTheBottom) {
    Play(Item(kCan, 300, 400, R"(vel_x="20" amplitude="10")"), {}, "");
    Dragable* can = ItemAt(0);
    can->mSinking = true;
    Run(1.0f);
    // Sinking is 80 pixels a second, and x is left alone meanwhile.
    EXPECT_NEAR(can->mY, 480, 0.01f);
    EXPECT_EQ(can->mX, 300) << "it sinks instead of drifting";
    ASSERT_TRUE(RunUntil([&] { return !can->mSinking; }));
    // The rest height puts the item's lower edge 40 above the 768-pixel bottom; the base height
    // moves there too, so the bob starts from it.
    EXPECT_FLOAT_EQ(can->mY + can->mHeight, 768 - 40);
    EXPECT_FLOAT_EQ(can->mBaseY, can->mY);
    Run(1.0f);
    EXPECT_FLOAT_EQ(can->mBaseY + can->mHeight, 768 - 40);
    EXPECT_NEAR(can->mY, can->mBaseY + 10 * std::sin(can->mPhase / 5), 0.01f) << "and bobs from there";
    // 300 + 20 × 1 s: the drift picks up from where sinking left x.
    EXPECT_NEAR(can->mX, 320, 0.01f) << "drifting on along the bottom";
}

TEST_F(DragableTest, AGeneratorStaysWhereItIsAndSendsOutCopiesThatEscape) {
    Play(Item(kCan, -60, 300,
              R"(vel_x="30" amplitude="5" tag_ex="loot" is_generator="1" gen_time_min="1" gen_time_max="1" )"
              R"(y_gen_range="20" is_flip="1" z_order="3")"),
         {}, "");
    Dragable* generator = ItemAt(0);
    EXPECT_TRUE(mLevel->HasGenerator());
    // The generator itself is not counted; the copy it sends out is, as the count of 1 below
    // shows.
    EXPECT_EQ(mLevel->CountableTotal(), 0) << "a generator is not garbage to clear";
    // The first copy is due at 0.5 s, so it has not come after 0.49 s and has after 0.51 s.
    generator->mNextGen = 0.5f;
    Run(0.49f);
    ASSERT_EQ(mLevel->Items().size(), 1u);
    Run(0.02f);
    ASSERT_EQ(mLevel->Items().size(), 2u);
    Dragable* copy = mLevel->Items()[0] == generator ? mLevel->Items()[1] : mLevel->Items()[0];
    EXPECT_EQ(generator->mX, -60);
    // The timer restarts at gen_time (1) and is already 0.01 s into it, hence the 0.011 tolerance.
    EXPECT_NEAR(generator->mNextGen, 1.0f, 0.011f);
    EXPECT_EQ(copy->mBlock, generator->mBlock);
    EXPECT_EQ(copy->mVelX, 30);
    EXPECT_EQ(copy->mAmplitude, 5);
    EXPECT_EQ(copy->mTagEx, "loot");
    EXPECT_EQ(copy->mFlipped, 1);
    EXPECT_EQ(copy->mZOrder, 3);
    EXPECT_TRUE(copy->mEscapes);
    EXPECT_FALSE(copy->mIsGenerator);
    EXPECT_EQ(copy->mGenerator, generator);
    // y_gen_range lets the copy's rest height lie up to 20 from the generator's 300.
    EXPECT_NEAR(copy->mBaseY, 300, 20);
    EXPECT_GT(copy->mWidth, 0) << "it has its picture";
    EXPECT_EQ(mLevel->CountableTotal(), 1);
    Run(1.05f);
    // With the one-second period, a further 1.05 s brings a second copy.
    EXPECT_EQ(mLevel->Items().size(), 3u);
}

TEST_F(DragableTest, WithTheIntelliClawACreatureNearAHookTurnsAndFleesUntilItComesRound) {
    // The perch swims left towards crane 1's hook (562, 250): 150 pixels from it it turns.
    const std::string perch = Item(kPerch, 692, 230, R"(vel_x="-40")");
    Play(perch + Item(kCan, 692, 400, R"(vel_x="-40")"), With({IntelliClaw}));
    Dragable* fish = ItemAt(0);
    Dragable* can = ItemAt(1);
    Run(0.01f);
    EXPECT_TRUE(fish->mFleeing);
    EXPECT_TRUE(fish->mReversed);
    EXPECT_EQ(fish->mFlipped, 1);
    EXPECT_FALSE(can->mFleeing) << "only creatures flee";
    const float x = fish->mX;
    Run(1.0f);
    // Away from the hook at three times its own 40 pixels a second: 120 pixels in 1 s.
    EXPECT_NEAR(fish->mX, x + 3 * 40, 0.01f) << "away, three times as fast";
    // From about 812 to the right end at 120 pixels a second takes about 10 s, within the 20
    // allowed.
    ASSERT_TRUE(RunUntil([&] { return !fish->mFleeing; }, 20));
    EXPECT_FALSE(fish->mReversed);
    EXPECT_EQ(fish->mFlipped, 0);
    // It leaves at the right end while turned, so, as in the end cases, it stays at 2048 with its
    // own way and flip back.
    EXPECT_EQ(fish->mX, 2048) << "came back in where it left, swimming its own way";

    // Without the claw nothing flees.
    Play(perch, {});
    Run(0.5f);
    EXPECT_FALSE(ItemAt(0)->mFleeing);
}

TEST_F(DragableTest, WithTheEcoAnalyzerGarbageShowsWhatItPays) {
    Play(Item(kCan, 300, 400) + Item(kRock, 400, 400), With({EcoAnalyzer}));
    EXPECT_TRUE(ItemAt(0)->mShowPrice);
    EXPECT_FALSE(ItemAt(1)->mShowPrice);
    // The price is ten times the item's score.
    EXPECT_EQ(ItemAt(0)->PriceText(), "$300") << "score 30 pays 300";
    Play(Item(kCan, 300, 400), {});
    EXPECT_FALSE(ItemAt(0)->mShowPrice);
}

TEST_F(DragableTest, HookedReleasedCollectedAndTakenAway) {
    Play(Item(kCan, 300, 400, R"(vel_x="20" dragged_by_2="1")") + Item(kPerch, 600, 400, R"(vel_x="30")"), {}, "");
    Dragable* can = ItemAt(0);
    Dragable* thief = ItemAt(1);
    // The thief has reached the can; Hooked must undo both links.
    thief->mTarget = can, can->mTargetedBy = thief, thief->mArrived = true;
    // Set so that Hooked can be seen to stop the sinking.
    can->mSinking = true;
    can->Hooked();
    EXPECT_TRUE(can->mHeld);
    EXPECT_EQ(can->mHolders, 1);
    EXPECT_FALSE(can->mSinking);
    EXPECT_EQ(thief->mTarget, nullptr) << "a hooked item is free of its thief";
    EXPECT_EQ(can->mTargetedBy, nullptr);
    ASSERT_NE(can->Animation(), nullptr);
    EXPECT_TRUE(can->Animation()->mPlaying);
    // The can is a two-crane load, so the second Hooked brings it to two holders, and only then
    // does its animation stop.
    can->Hooked();
    EXPECT_FALSE(can->Animation()->mPlaying) << "a two-crane load holds still once both hold it";
    const float x = can->mX;
    Run(0.5f);
    EXPECT_EQ(can->mX, x) << "a held item is moved by its cranes only";
    can->PlaceOnScreen(320, 350);
    can->Released();
    EXPECT_FALSE(can->mHeld);
    EXPECT_EQ(can->mHolders, 0);
    Run(0.5f);
    // Released at (320, 350), it drifts 20 × 0.5 = 10 pixels and keeps its new height.
    EXPECT_NEAR(can->mX, 330, 0.01f);
    EXPECT_NEAR(can->mY, 350, 0.01f) << "it floats on from where it was let go";

    // A thief carrying its victim away: the listener hears of it once, the victim is out.
    can->TakenAway();
    // The second call does nothing: the listener hears only once.
    can->TakenAway();
    EXPECT_EQ(mListener.mStolen, std::vector<Dragable*>{can});
    EXPECT_TRUE(can->mCollected);
    EXPECT_EQ(mLevel->GarbageRemaining(), 0);
    const float collectedX = can->mX;
    Run(0.5f);
    EXPECT_EQ(can->mX, collectedX) << "out of play";

    // A thief that gives up the victim it carried lets it sink.
    Play(Item(kCan, 300, 400) + Item(kPerch, 600, 400), {}, "");
    can = ItemAt(0), thief = ItemAt(1);
    // Carrying, so dropping the target is what makes the can sink.
    thief->mTarget = can, can->mTargetedBy = thief, thief->mCarrying = true;
    thief->DropTarget();
    EXPECT_TRUE(can->mSinking);
    EXPECT_EQ(can->mTargetedBy, nullptr);
}

TEST_F(DragableTest, AThiefComingRoundTakesAwayWhatItCarriesOrWhatIsAlreadyPastTheEnd) {
    struct Case {
        const char* name;
        float targetX;
        bool carrying, takenAway;
    };
    const Case cases[] = {
        {"carried", 1900, true, true},
        {"past the end it swims to", 2040, false, true},
        {"still in the level", 1900, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mListener = FenTest::RecordingListener();
        // The thief at 2048 moving right wraps on the first step, which is when it must settle
        // with its target.
        Play(Item(kPerch, 2048, 400, R"(vel_x="50")") + Item(kCan, c.targetX, 400), {}, "");
        Dragable* thief = ItemAt(0);
        Dragable* can = ItemAt(1);
        thief->mTarget = can, can->mTargetedBy = thief, thief->mCarrying = c.carrying;
        Run(0.01f);
        // In every case the thief and the can let go of each other, and the can is not left
        // sinking.
        EXPECT_EQ(thief->mTarget, nullptr);
        EXPECT_EQ(can->mTargetedBy, nullptr);
        EXPECT_EQ(can->mCollected, c.takenAway);
        EXPECT_EQ(mListener.mStolen.size(), c.takenAway ? 1u : 0u);
        EXPECT_FALSE(can->mSinking);
    }
}

TEST_F(DragableTest, AnItemsEffectStartsWhenTheLevelStartsNotWhileItLoads) {
    cGlobalParticles& overlay = cGlobalParticles::Instance();
    // The overlay is a single instance shared across tests, so its effects are cleared first.
    overlay.ClearEffects();
    WriteFile("data/levels/Test.xml", "<Level width=\"2048\" water_line=\"230\">" +
                                          Item(kCan, 300, 400, R"(parts_type="sparkle" parts_x="20" parts_y="5")") +
                                          Item(kCan, 400, 400) + "</Level>");
    // A level of its own, so the effects can be counted between loading and starting.
    GameLevel level;
    ASSERT_TRUE(level.XMLLoadFromFile("Test"));
    EXPECT_EQ(overlay.LiveCount(), 0u) << "not while loading";
    level.StartObjects();
    EXPECT_EQ(overlay.LiveCount(), 1u) << "the first can's; the second has none";
}

} // namespace
} // namespace Fen
