// The boat: its kind file and a missing one, where it starts, where it may go and how fast,
// the shots fired while moving, the crane bookkeeping, the camera on it and its light.
#include <gtest/gtest.h>

#include "tests/game/objects/PlayWorld.h"

namespace Fen {
namespace {

using FenTest::WriteFile;

using FenTest::CountOf;
using FenTest::LogCapture;

// An empty fixture: each test builds its level through the Play helper and the listener of
// PlayWorldTest, and reaches the boat and cranes through TheBoat and Crane.
class BoatTest : public FenTest::PlayWorldTest {};

TEST_F(BoatTest, TheKindFileGivesPictureCranesAndSpeeds) {
    WriteFile("data/boat/testboat.ini", std::string(FenTest::kTestBoatIni) + "Parts=exhaust,10,5\n");
    // The fourth argument of Play becomes the boat's speed, as the check on mSpeed below shows.
    Play("", {}, "testboat", 150);
    Boat& boat = TheBoat();
    EXPECT_EQ(boat.mWidth, 200);
    EXPECT_EQ(boat.mHeight, 100);
    // ASSERT rather than EXPECT, so that Crane(1) below is never asked of a boat with fewer
    // cranes.
    ASSERT_EQ(boat.CraneCount(), 2);
    EXPECT_EQ(boat.mMoveSound, "motor");
    EXPECT_FLOAT_EQ(boat.mSpeed, 150);
    EXPECT_FLOAT_EQ(Crane(1).PivotX(), 150);
    EXPECT_FLOAT_EQ(Crane(1).PivotY(), -20);
    EXPECT_FLOAT_EQ(Crane(0).Speed(), 400);
    EXPECT_FLOAT_EQ(Crane(0).Radius(), 10);
    EXPECT_EQ(Crane(0).SoundFire(), "fire");
    // The level's hook speed multiplies every crane's speed.
    mLevel->SetBoatSettings("testboat", 150, 1.5f);
    // The 400 checked on crane 0 above, times the hook speed 1.5, gives 600. The value is read
    // through the level's own boat pointer.
    EXPECT_FLOAT_EQ(mLevel->GetBoat()->Crane(1)->Speed(), 600);
}

TEST_F(BoatTest, MissingKindFilesAreLoggedAndNothingBreaks) {
    LogCapture log;
    Play(Item(1, 442, 400), {}, "nosuchboat");
    ASSERT_NE(mLevel->GetBoat(), nullptr);
    EXPECT_EQ(TheBoat().CraneCount(), 0);
    // (500, 600) is below the water line. With no cranes there is nothing to fire, so the click is
    // not taken.
    EXPECT_FALSE(mLevel->MouseDown(500, 600, 0));
    Run(0.5f);
    mLevel->MoveBoatTo(900);
    Run(0.5f);

    // A crane kind with no file and a picture that is not there; the boat still counts the crane
    // and fires it.
    WriteFile("data/boat/testboat.ini", "[boat]\nImage=gone.png\nCraneCount=1\nCrane1=nocrane\nCrane1Pos=10,10\n");
    Play(Item(1, 442, 400), {}, "testboat");
    ASSERT_EQ(TheBoat().CraneCount(), 1);
    EXPECT_TRUE(mLevel->MouseDown(500, 600, 0));
    Run(3.0f);
    const std::string text = log.Text();
    // At least once rather than exactly once, so the check holds however often the load is tried.
    // The logged paths use backslashes.
    EXPECT_GE(CountOf(text, "Can't load file: \"data\\boat\\nosuchboat.ini\""), 1);
    EXPECT_GE(CountOf(text, "Can't load file: \"data\\boat\\nocrane.ini\""), 1);
    EXPECT_GE(CountOf(text, "gone.png"), 1);
}

TEST_F(BoatTest, WhereTheBoatStarts) {
    Play("", {}, "testboat");
    // 512 is half of the 1024-pixel screen and 100 is half of the 200-pixel boat width checked in
    // the first test.
    EXPECT_EQ(TheBoat().mX, 512 - 100) << "centred on the screen";
    EXPECT_EQ(TheBoat().mY, 230 - 60) << "its BaseY from the water line";
    // A fresh boat has its target where it stands, so it does not start moving.
    EXPECT_EQ(TheBoat().mTargetX, TheBoat().mX);

    WriteFile("data/boat/testboat.ini", "[boat]\nImage=boat.png\nCraneCount=0\n");
    Play("", {}, "testboat");
    EXPECT_EQ(TheBoat().mY, 126 - 50) << "without BaseY";

    // A level of its own rather than the fixture's, so the boat position can be set before
    // loading.
    WriteFile("data/levels/Test.xml", "<Level width=\"2048\" water_line=\"230\"/>");
    GameLevel level;
    level.SetBoatPos(700, 90);
    level.SetBoatSettings("testboat", 200, 1);
    ASSERT_TRUE(level.XMLLoadFromFile("Test"));
    // The position given before the load is applied only here, in place of the centring seen
    // above.
    level.StartObjects();
    EXPECT_EQ(level.GetBoat()->mX, 700);
    EXPECT_EQ(level.GetBoat()->mY, 90);
}

TEST_F(BoatTest, TheBoatGoesAtItsSpeedAndKeepsThirtyPixelsFromTheEnds) {
    Play("", {}, "testboat", 200);
    Boat& boat = TheBoat();
    // Pairs of (centre asked for, left edge expected): the centre minus half the width of 200,
    // kept between 30 and 2048 - 200 - 30. For example, 1000 gives 900, while 0 gives -100, which
    // is raised to 30.
    const std::pair<float, float> targets[] = {{0, 30}, {-500, 30}, {2048, 2048 - 200 - 30}, {1000, 900}};
    for (const auto& [centre, left] : targets) {
        mLevel->MoveBoatTo(centre);
        EXPECT_FLOAT_EQ(boat.mTargetX, left) << centre;
    }
    const float start = boat.mX;
    Run(0.5f);
    // The last target stays in force; at 200 pixels a second, 0.5 s carries the boat 100 pixels.
    EXPECT_NEAR(boat.mX, start + 100, 0.01f);
    EXPECT_TRUE(boat.mMoving);
    ASSERT_TRUE(RunUntil([&] { return boat.mX == 900; }, 10));
    // One more step after arrival, so the boat's update sees it has arrived before mMoving is
    // checked.
    Run(0.01f);
    EXPECT_FALSE(boat.mMoving);
    EXPECT_FLOAT_EQ(mLevel->mScroll, 1000 - 512) << "the camera keeps the boat in the middle";
    mLevel->MoveBoatTo(2048);
    ASSERT_TRUE(RunUntil([&] { return boat.mX == 2048 - 230; }, 10));
    // A centred camera would give 1818 + 100 - 512 = 1406, but the scroll stops at level width
    // minus screen width.
    EXPECT_FLOAT_EQ(mLevel->mScroll, 2048 - 1024) << "but not past the level's end";
}

TEST_F(BoatTest, ABoatAtAFixedPlaceOrWithoutSpeedNeverMoves) {
    for (bool fixed : {true, false}) {
        WriteFile("data/levels/Test.xml", "<Level width=\"2048\" water_line=\"230\"/>");
        // Play is not used here, so the level is rebuilt on each pass with its boat settings given
        // before the load.
        mLevel = std::make_unique<GameLevel>();
        mLevel->SetListener(&mListener);
        // The first pass pins the boat with a speed of 200; the second leaves it free with a speed
        // of 0. Neither may move.
        if (fixed) mLevel->SetBoatPos(300, 100);
        mLevel->SetBoatSettings("testboat", fixed ? 200.0f : 0.0f, 1);
        ASSERT_TRUE(mLevel->XMLLoadFromFile("Test"));
        mLevel->StartObjects();
        const float x = TheBoat().mX;
        EXPECT_TRUE(mLevel->MouseDown(900, 100, 0)) << "a click above the water";
        mLevel->MoveBoatTo(TheBoat().CentreX() + 1);  // the arrow keys
        Run(1.0f);
        EXPECT_EQ(TheBoat().mX, x);
        EXPECT_FALSE(TheBoat().IsMoving());
    }
}

TEST_F(BoatTest, AShotFiredWhileTheBoatMovesCountsAsMovingEvenIfItArrivesFirst) {
    // Limits of 0 and 0 keep both cranes hanging straight down.
    Play("", {}, "testboat,0,0", 200);
    mLevel->MoveBoatTo(TheBoat().CentreX() + 10);  // there in 0.05 s
    // One step, so the boat is under way when the shot is fired.
    mLevel->Update(0.01f);
    EXPECT_TRUE(mLevel->MouseDown(500, 600, 0));
    Run(0.01f);
    EXPECT_TRUE(TheBoat().IsMoving());
    EXPECT_FALSE(TheBoat().mMoving) << "the motor is off while a crane is out";
    Run(0.2f);
    EXPECT_FALSE(TheBoat().IsMoving());
    EXPECT_TRUE(mLevel->MouseDown(500, 600, 1));
    // Each pair is (boat moving when fired, crane index): the left button fired crane 0 while
    // moving, and the right button fired crane 1 after the boat had stopped.
    const std::vector<std::pair<bool, int>> fired{{true, 0}, {false, 1}};
    EXPECT_EQ(mListener.mFired, fired);
    EXPECT_EQ(TheBoat().mCranesOut, 2);
    EXPECT_EQ(TheBoat().mCranesDown, 2);
}

TEST_F(BoatTest, TheBoatsBandAndTheWaterTakeTheClicks) {
    Play("", {}, "testboat", 200);
    mListener.mCanMove = false;
    // 230 + 71 is still the boat's band, where the left button moves the boat rather than firing.
    EXPECT_FALSE(mLevel->MouseDown(900, 230 + 71, 0)) << "the listener keeps the boat";
    EXPECT_EQ(TheBoat().mTargetX, TheBoat().mX);
    mListener.mCanMove = true;
    EXPECT_TRUE(mLevel->MouseDown(900, 230 + 71, 0));
    // The click's x minus half the boat width of 200.
    EXPECT_FLOAT_EQ(TheBoat().mTargetX, 900 - 100);
    EXPECT_TRUE(mListener.mFired.empty());
    // One pixel lower is water, where the right button fires crane 1.
    EXPECT_TRUE(mLevel->MouseDown(900, 230 + 72, 1));
    EXPECT_EQ(mListener.mFired.size(), 1u);
    EXPECT_EQ(mListener.mFired[0].second, 1);

    WriteFile("data/boat/testboat.ini", "[boat]\nImage=boat.png\nCraneCount=1\nCrane1=testcrane\nCrane1Pos=50,40\n");
    Play("", {}, "testboat");
    EXPECT_FALSE(mLevel->MouseDown(500, 600, 1)) << "one crane: the right button does nothing";
    // Still the one shot from before: Play left the listener's record as it was.
    EXPECT_TRUE(mListener.mFired.size() == 1u);
}

TEST_F(BoatTest, TheSearchlightFollowsTheBoat) {
    Play("", {}, "testboat", 200);
    EXPECT_TRUE(TheBoat().HasLight());
    mLevel->MoveBoatTo(300);
    Run(0.3f);
    EXPECT_FLOAT_EQ(TheBoat().LightScreenX(), TheBoat().mX - mLevel->mScroll + 150);
    EXPECT_FLOAT_EQ(TheBoat().LightScreenY(), 170 + 20);
}

} // namespace
} // namespace Fen
