// The crane: firing and its log lines, paying out, the edges, what the hook does to each
// kind of item with and without the net and the claw, reeling in by weight and with two
// cranes, the two-crane load that one crane cannot lift, the boost click and the hit test.
#include <gtest/gtest.h>

#include <cmath>

#include "src/game/objects/DragableDataBlock.h"
#include "tests/game/objects/PlayWorld.h"

namespace Fen {
namespace {

using FenTest::CountOf;
using FenTest::LogCapture;
using FenTest::With;

// Kind numbers passed as Item's first argument; each name says what that item plays in the tests
// below.
constexpr int kCan = 1, kAnvil = 2, kDrum = 3, kPerch = 4, kRock = 5, kWeed = 6, kCup = 7;

// Crane 0 hangs straight down from (462, 150): its hook at (462, 170 + rope length); crane
// 1 the same at x 562. An item at level x 442 is right under crane 0.
class BoatWeaponTest : public FenTest::PlayWorldTest {};

TEST_F(BoatWeaponTest, FiringABusyCraneOrSettingItsStateAgainOnlyWritesTheLog) {
    Play("");
    LogCapture log;
    // The second Fire finds the crane already going down, so it only logs.
    Crane(0).Fire();
    Crane(0).Fire();
    // STATE_GOING_DOWN is the state the first Fire already set, so this too only logs.
    Crane(0).SetState(BoatWeapon::STATE_GOING_DOWN);
    const std::string text = log.Text();
    EXPECT_EQ(CountOf(text, "Try fire when weapon is not ready"), 1);
    EXPECT_EQ(CountOf(text, "Try to set the same state"), 1);
    EXPECT_EQ(mListener.mFired.size(), 1u);
    EXPECT_EQ(TheBoat().mCranesOut, 1);
    EXPECT_EQ(TheBoat().mCranesDown, 1);
}

TEST_F(BoatWeaponTest, AReadyCraneSwingsBetweenItsLimits) {
    Play("", {}, "testboat");
    // The starting values are outside any swing, so the first angle read replaces both.
    float low = 1, high = -1;
    for (int i = 0; i < 700; ++i) {
        mLevel->Update(0.01f);
        low = std::min(low, Crane(0).Angle()), high = std::max(high, Crane(0).Angle());
    }
    // 0.5235988 radians is 30 degrees each way, the limits when the level gives none.
    EXPECT_NEAR(low, -0.5235988f, 0.02f);
    EXPECT_NEAR(high, 0.5235988f, 0.02f);
    // The limits of the level's boat setting ("kind,min,max" in degrees).
    Play("", {}, "testboat,-45,10");
    // -45 and 10 degrees turned into radians.
    EXPECT_NEAR(Crane(1).MinAngle(), -0.785398f, 1e-5f);
    EXPECT_NEAR(Crane(1).MaxAngle(), 0.174533f, 1e-5f);
}

TEST_F(BoatWeaponTest, AnEmptyHookTurnsAtTheBottomEdgeAndComesBackEmpty) {
    Play("");
    Crane(0).Fire();
    Run(0.5f);
    // The rope starts at 80 and pays out at 400 pixels a second: 80 + 200 = 280 after 0.5 s.
    EXPECT_NEAR(Crane(0).Length(), 80 + 400 * 0.5f, 0.5f);
    ASSERT_TRUE(RunUntil([&] { return !Crane(0).IsGoingDown(); }));
    // HookBox()[3] is the hook's lower edge; it turns within 5 pixels of 20 above the 768-pixel
    // screen bottom.
    EXPECT_GE(Crane(0).HookBox()[3], 768 - 20);
    EXPECT_LT(Crane(0).HookBox()[3], 768 - 20 + 5);
    // A crane that has turned is no longer down, but it stays out until it is ready again.
    EXPECT_EQ(TheBoat().mCranesDown, 0);
    EXPECT_EQ(TheBoat().mCranesOut, 1);
    ASSERT_TRUE(RunUntil([&] { return Crane(0).IsReady(); }));
    EXPECT_FLOAT_EQ(Crane(0).Length(), 80);
    // An empty return is reported once, with the crane's index.
    EXPECT_EQ(mListener.mEmpty, std::vector<int>{0});
    EXPECT_EQ(TheBoat().mCranesOut, 0);
}

TEST_F(BoatWeaponTest, TheHookTurnsAtTheScreensSides) {
    // Both limits at -45 degrees pin the angle. By the atan2(dx, dy) convention of AimCrane1At, a
    // negative angle leans left, so the hook runs into the left side of the screen.
    Play("", {}, "testboat,-45,-45");
    Crane(0).Fire();
    ASSERT_TRUE(RunUntil([&] { return !Crane(0).IsGoingDown(); }));
    EXPECT_LE(Crane(0).HookBox()[0], 20);
    EXPECT_GT(Crane(0).HookBox()[0], 15);
}

struct CatchCase {
    int kind;
    Equipment equipment;
    bool hooked;        // the crane comes back with it
    bool stopped;       // the crane stops going down at it
    // How many creature hits the listener should record for the case.
    int creatureHits;
};

TEST_F(BoatWeaponTest, WhatTheHookDoesToEachKindOfItem) {
    // A rock stops the hook without being caught, unless the claw takes the hook through it. A
    // perch is caught only with the net; otherwise it is hit once. Weed neither stops nor is
    // caught.
    const CatchCase cases[] = {
        {kCan, {}, true, true, 0},
        {kRock, {}, false, true, 0},
        {kRock, With({TitanClaw}), false, false, 0},
        {kPerch, With({SafeNet}), true, true, 0},
        {kPerch, {}, false, true, 1},
        {kWeed, {}, false, false, 0},
    };
    for (const CatchCase& c : cases) {
        SCOPED_TRACE(c.kind);
        // Play does not clear the listener, so each case starts from a fresh one.
        mListener = FenTest::RecordingListener();
        Play(Item(c.kind, 442, 400), c.equipment);
        Dragable* item = ItemAt(0);
        Crane(0).Fire();
        RunUntil([&] { return !Crane(0).IsGoingDown(); });
        // Going on past the item means reaching the bottom.
        EXPECT_EQ(Crane(0).TurnLength() < 300, c.stopped) << Crane(0).TurnLength();
        EXPECT_EQ(Crane(0).Item() == item, c.hooked);
        EXPECT_EQ(item->mHeld, c.hooked);
        EXPECT_EQ(mListener.mCreatureHits, c.creatureHits);
        // A creature hit frightens the boat.
        EXPECT_EQ(TheBoat().IsScared(), c.creatureHits > 0);
    }
}

TEST_F(BoatWeaponTest, WithTheTitanClawAnObstacleNeverStopsTheHook) {
    Play(Item(kRock, 442, 300) + Item(kRock, 442, 450) + Item(kRock, 442, 600), With({TitanClaw}));
    Crane(0).Fire();
    RunUntil([&] { return !Crane(0).IsGoingDown(); });
    // 748 is the bottom turn of the empty hook (768 - 20), reached past all three rocks.
    EXPECT_GE(Crane(0).HookBox()[3], 748);
}

TEST_F(BoatWeaponTest, ACatchIsReportedWhenTheCraneIsBackAndThenTheItemIsAboard) {
    Play(Item(kCan, 442, 400));
    Dragable* can = ItemAt(0);
    Crane(0).Fire();
    RunUntil([&] { return !Crane(0).IsGoingDown(); });
    // Saved to compare with the rope length the catch report gives.
    const float turn = Crane(0).Length();
    // The can rides on the hook, as far from it as when it was caught.
    const float dx = can->mScreenRect[0] - Crane(0).HookX(), dy = can->mScreenRect[1] - Crane(0).HookY();
    Run(0.2f);
    EXPECT_NEAR(can->mScreenRect[0] - Crane(0).HookX(), dx, 0.01f);
    EXPECT_NEAR(can->mScreenRect[1] - Crane(0).HookY(), dy, 0.01f);
    ASSERT_TRUE(RunUntil([&] { return Crane(0).IsReady(); }));
    ASSERT_EQ(mListener.mCatches.size(), 1u);
    const auto& c = mListener.mCatches[0];
    EXPECT_EQ(c.mItem, can);
    EXPECT_FLOAT_EQ(c.mRope, turn);
    EXPECT_FALSE(c.mTwoCranes);
    EXPECT_EQ(c.mCrane, 0);
    // The report gives the hook's place once back: x 462, and y 170 + the ready rope of 80 = 250.
    EXPECT_NEAR(c.mX, 462, 0.01f);
    EXPECT_NEAR(c.mY, 250, 0.01f);
    // The listener notes the item's mCollected flag at the moment it is told; it was still false
    // then.
    EXPECT_FALSE(mListener.mCollectedFlagWhenTold) << "reported first, then marked aboard";
    EXPECT_TRUE(can->mCollected);
    EXPECT_FALSE(can->mHeld);
    EXPECT_TRUE(mListener.mEmpty.empty());
    EXPECT_EQ(mLevel->GarbageRemaining(), 0);
}

TEST_F(BoatWeaponTest, HeavyItemsComeUpSlower) {
    // The factor is 0.3 from weight 100 up, 0.65 at 50 and 1 at 0; the three points fit 1 - 0.007
    // × weight up to 100.
    EXPECT_FLOAT_EQ(BoatWeapon::WeightFactorOf(100), 0.3f);
    EXPECT_FLOAT_EQ(BoatWeapon::WeightFactorOf(250), 0.3f);
    EXPECT_FLOAT_EQ(BoatWeapon::WeightFactorOf(50), 0.65f);
    EXPECT_FLOAT_EQ(BoatWeapon::WeightFactorOf(0), 1.0f);
    // The anvil weighs 100, the drum 50 (its materials together): reeled at 0.3 and 0.65.
    const std::pair<int, float> cases[] = {{kAnvil, 0.3f}, {kDrum, 0.65f}, {kCan, 1.0f - 0.7f * 0.00015f}};
    for (const auto& [kind, factor] : cases) {
        Play(Item(kind, 442, 400));
        Crane(0).Fire();
        RunUntil([&] { return !Crane(0).IsGoingDown(); });
        EXPECT_NEAR(Crane(0).WeightFactor(), factor, 1e-5f) << kind;
        const float before = Crane(0).Length();
        Run(0.1f);
        // Reeling runs at 400 × factor pixels a second; for the anvil, 400 × 0.1 × 0.3 = 12 pixels
        // in 0.1 s.
        EXPECT_NEAR(before - Crane(0).Length(), 400 * 0.1f * factor, 0.01f) << kind;
    }
}

// Sends crane 1 down with its hook right on the item's middle.
void AimCrane1At(BoatWeapon& crane, Dragable& item) {
    // Crane 1's pivot is (562, 150). The angle, from atan2(dx, dy), is measured from straight down
    // toward positive x. The rope is the distance less the 20 between rope end and hook.
    const float dx = item.ScreenCentreX() - 562, dy = item.ScreenCentreY() - 150;
    // Fired first so the crane is going down when Pose places its hook on the item.
    crane.Fire();
    crane.Pose(std::atan2(dx, dy), std::sqrt(dx * dx + dy * dy) - 20);
}

TEST_F(BoatWeaponTest, AnItemHeldByBothCranesIsReeledInOneAndAHalfTimesAsFast) {
    Play(Item(kCan, 442, 400), {}, "testboat,-60,60");
    Dragable* can = ItemAt(0);
    // Pinned straight down at the ready length, crane 0's hook falls onto the can at x 442.
    Crane(0).SetLimits(0, 0);
    Crane(0).Pose(0, 80);
    Crane(0).Fire();
    ASSERT_TRUE(RunUntil([&] { return Crane(0).Item() == can; }));
    AimCrane1At(Crane(1), *can);
    Run(0.01f);
    ASSERT_EQ(Crane(1).Item(), can);
    // Crane 1 joined a load crane 0 already had, so it is the second holder, and crane 0 has a
    // partner.
    EXPECT_TRUE(Crane(1).IsSecondHolder());
    EXPECT_TRUE(Crane(0).HasPartner());
    EXPECT_EQ(can->mHolders, 2);
    const float dx = can->mScreenRect[0] - Crane(1).HookX(), dy = can->mScreenRect[1] - Crane(1).HookY();
    const float before = Crane(0).Length();
    Run(0.1f);
    // With both holding, reeling is 1.5 × 400 × factor: about 60 pixels in 0.1 s for the almost
    // weightless can.
    EXPECT_NEAR(before - Crane(0).Length(), 1.5f * 400 * 0.1f * Crane(0).WeightFactor(), 0.05f);
    // The second crane's hook goes up with the can, where it took hold of it.
    EXPECT_NEAR(can->mScreenRect[0] - Crane(1).HookX(), dx, 0.05f);
    EXPECT_NEAR(can->mScreenRect[1] - Crane(1).HookY(), dy, 0.05f);

    ASSERT_TRUE(RunUntil([&] { return Crane(0).IsReady() && Crane(1).IsReady(); }));
    ASSERT_EQ(mListener.mCatches.size(), 1u);
    EXPECT_TRUE(mListener.mCatches[0].mTwoCranes);
    // One report only, under crane 0, the crane that hooked first.
    EXPECT_EQ(mListener.mCatches[0].mCrane, 0);
    EXPECT_TRUE(mListener.mEmpty.empty()) << "the helping crane did not miss";
    EXPECT_FALSE(Crane(0).HasPartner());
    EXPECT_EQ(TheBoat().mCranesOut, 0);
}

TEST_F(BoatWeaponTest, ATwoCraneLoadHookedByOneCraneIsFollowedAndDroppedAtTheLimits) {
    // Dropped when the rope would leave its swing limits...
    Play(Item(kDrum, 442, 400, "dragged_by_2=\"1\""), {}, "testboat,-60,60");
    Dragable* drum = ItemAt(0);
    Crane(0).SetLimits(0, 0);
    Crane(0).Pose(0, 80);
    Crane(0).Fire();
    RunUntil([&] { return !Crane(0).IsGoingDown(); });
    ASSERT_EQ(Crane(0).Item(), drum);
    // The limits are widened to 30 degrees each way after the catch; the later step past them is
    // made by moving the boat.
    Crane(0).SetLimits(-0.5235988f, 0.5235988f);
    const float y = drum->mY, length = Crane(0).Length();
    Run(0.5f);
    // One crane alone neither lifts the two-crane drum nor shortens its rope, though the crane is
    // coming back.
    EXPECT_EQ(drum->mY, y) << "never lifted";
    EXPECT_FLOAT_EQ(Crane(0).Length(), length);
    EXPECT_EQ(Crane(0).GetState(), BoatWeapon::STATE_COMING_BACK);
    // Both values are set so the boat does not steer back to its old target.
    TheBoat().mTargetX = TheBoat().mX = 900;  // the boat leaves it behind
    Run(0.02f);
    EXPECT_EQ(Crane(0).Item(), nullptr);
    EXPECT_FALSE(drum->mHeld);
    EXPECT_EQ(drum->mHolders, 0);
    ASSERT_TRUE(RunUntil([&] { return Crane(0).IsReady(); }));
    // A dropped load counts as an empty return and never as a catch.
    EXPECT_EQ(mListener.mEmpty, std::vector<int>{0});
    EXPECT_TRUE(mListener.mCatches.empty());

    // ...or grow to 800 pixels.
    Play(Item(kDrum, 442, 400, "dragged_by_2=\"1\""), {}, "testboat,-60,60");
    drum = ItemAt(0);
    Crane(0).SetLimits(0, 0);
    Crane(0).Pose(0, 80);
    Crane(0).Fire();
    RunUntil([&] { return !Crane(0).IsGoingDown(); });
    Crane(0).SetLimits(-1.0f, 1.0f);
    // Moving the drum 300 right and 300 down gives an angle of atan2(300, 540), about 0.51
    // radians, inside ±1, and a rope near 618.
    drum->PlaceOnScreen(drum->mScreenRect[0] + 300, drum->mScreenRect[1] + 300);
    Run(0.02f);
    EXPECT_EQ(Crane(0).Item(), drum) << "within the limits, the rope shorter than 800";
    EXPECT_NEAR(Crane(0).Angle(), std::atan2(300.0f, 540.0f), 0.02f);
    // Another 300 down gives about 892 of rope but an angle of only atan2(300, 840), about 0.34,
    // so it is the 800 limit alone that drops it.
    drum->PlaceOnScreen(drum->mScreenRect[0], drum->mScreenRect[1] + 300);
    Run(0.02f);
    EXPECT_EQ(Crane(0).Item(), nullptr);
}

TEST_F(BoatWeaponTest, TheSecondCraneLiftsATwoCraneLoadTogetherWithTheFirst) {
    Play(Item(kDrum, 442, 400, "dragged_by_2=\"1\""), {}, "testboat,-60,60");
    Dragable* drum = ItemAt(0);
    Crane(0).SetLimits(0, 0);
    Crane(0).Pose(0, 80);
    Crane(0).Fire();
    RunUntil([&] { return !Crane(0).IsGoingDown(); });
    // Wide limits, so crane 0 keeps its hold while crane 1 comes.
    Crane(0).SetLimits(-1.0f, 1.0f);
    const float y = drum->mY;
    AimCrane1At(Crane(1), *drum);
    Run(0.01f);
    ASSERT_EQ(Crane(1).Item(), drum);
    Run(0.3f);
    // Only with the second crane holding does the drum rise more than 20 pixels in 0.3 s.
    EXPECT_LT(drum->mY, y - 20) << "lifted now";
    ASSERT_TRUE(RunUntil([&] { return Crane(0).IsReady(); }));
    ASSERT_EQ(mListener.mCatches.size(), 1u);
    EXPECT_TRUE(mListener.mCatches[0].mTwoCranes);
    EXPECT_EQ(mListener.mCatches[0].mItem, drum);
}

TEST_F(BoatWeaponTest, AClickOnTheArmOfACraneComingBackReelsItInTwiceAsFast) {
    Play("");
    const float armX = 462 - 10 + 10, armY = 150 + 30;  // the middle of the arm picture
    // A boost click is taken only from a crane coming back.
    EXPECT_FALSE(mLevel->CraneClick(int(armX), int(armY))) << "ready: nothing to boost";
    Crane(0).Fire();
    Run(0.2f);
    EXPECT_FALSE(mLevel->CraneClick(int(armX), int(armY))) << "going down: nothing to boost";
    // Forced into coming back, so the boost can be tried without waiting for the turn.
    Crane(0).SetState(BoatWeapon::STATE_COMING_BACK);
    mLevel->OnMouseMove(armX, armY);
    EXPECT_TRUE(Crane(0).IsHover());
    Run(0.1f);
    // Hovering makes the glow rise; after 0.1 s it is above 0.4.
    EXPECT_GT(Crane(0).Glow(), 0.4f);
    EXPECT_FALSE(mLevel->CraneClick(500, 600)) << "not over the arm";
    EXPECT_TRUE(mLevel->CraneClick(int(armX), int(armY)));
    EXPECT_FLOAT_EQ(Crane(0).Boost(), 2);
    EXPECT_FALSE(mLevel->CraneClick(int(armX), int(armY))) << "once";
    const float before = Crane(0).Length();
    Run(0.05f);
    // An empty hook with the boost of 2: 2 × 400 × 0.05 = 40 pixels.
    EXPECT_NEAR(before - Crane(0).Length(), 2 * 400 * 0.05f, 0.01f);
    mLevel->OnMouseLeave();
    EXPECT_FALSE(Crane(0).IsHover());
    ASSERT_TRUE(RunUntil([&] { return Crane(0).IsReady(); }));
    // The boost lasts only until the crane is ready.
    EXPECT_FLOAT_EQ(Crane(0).Boost(), 1);
}

TEST_F(BoatWeaponTest, TheHookCatchesOnlyWhereTheItemIsOpaque) {
    // The cup is open at the top: the hook goes into it and catches on its bottom.
    Play(Item(kCup, 442, 400));
    Dragable* cup = ItemAt(0);
    Crane(0).Fire();
    RunUntil([&] { return !Crane(0).IsGoingDown(); });
    EXPECT_EQ(Crane(0).Item(), cup);
    // HookY() + 10 is taken as the hook's lower edge; it stops within 5 pixels of the cup's bottom
    // at 400 + 32.
    EXPECT_GE(Crane(0).HookY() + 10, 400 + 32) << "down to the bottom";
    EXPECT_LT(Crane(0).HookY() + 10, 400 + 32 + 5);
    float x, y;
    // HitTest gives the contact point, and the item's picture there is more than half opaque.
    EXPECT_TRUE(Crane(0).HitTest(*cup, &x, &y));
    EXPECT_GT(cup->GetAlphaAt(int(std::floor(x)), int(std::floor(y))), 128);
}

TEST_F(BoatWeaponTest, AFrightenedBoatLowersItsHooksAtHalfSpeedForFiveSeconds) {
    // The perch at 300 stops crane 0's hook without the net, which hits it and frightens the boat.
    Play(Item(kPerch, 442, 300));
    Crane(0).Fire();
    RunUntil([&] { return !Crane(0).IsGoingDown(); });
    EXPECT_FLOAT_EQ(TheBoat().mScareTime, 5.0f);
    Crane(1).Fire();
    Run(0.1f);
    // Half the lowering speed: 80 + 0.5 × 400 × 0.1 = 100.
    EXPECT_NEAR(Crane(1).Length(), 80 + 0.5f * 400 * 0.1f, 0.5f);
    Run(5.0f);
    EXPECT_FALSE(TheBoat().IsScared());
}

} // namespace
} // namespace Fen
