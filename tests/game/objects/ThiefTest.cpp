// Trash thieves: which items a thief may hunt, the end of the river where it stops hunting,
// swimming up beside its victim either way and grabbing it with its front, carrying it off
// the level, leaving without it, and the player's ways of spoiling a theft.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "src/game/objects/DragableDataBlock.h"
#include "src/game/objects/TrashThief.h"
#include "tests/game/objects/PlayWorld.h"

namespace Fen {
namespace {

using FenTest::With;
using FenTest::WriteFile;

constexpr int kCan = 1, kPerch = 4, kRock = 5, kCup = 7;
// A thief picture is a 40 x 40 square. The gull grabs with a circle of radius 6 round
// (36, 30): its rightmost point reaches 2 pixels past its front. The blind thief's circle
// hangs 100 pixels above its picture and never touches anything.
constexpr int kGull = 11, kBlind = 12;

const char* kThievesXml = R"(<DataBlocks>
  <Dragable id="66127325-2C65-4532-AFDF-54717C56E988" guid="00000000-0000-0000-0000-000000000011"
      name="gull" image="data\images\t\square" tag="bird" score="20" type="living" slow_down="1"
      base_x_vel="50" base_amplitude="0" is_trash_thief="1" thief_time_min="1" thief_time_max="1"
      thief_coll_radius="6" thief_coll_ofs_x="36" thief_coll_ofs_y="30">
    <Material name="organic" weight="0.9"/>
  </Dragable>
  <Dragable id="66127325-2C65-4532-AFDF-54717C56E988" guid="00000000-0000-0000-0000-000000000012"
      name="blind" image="data\images\t\square" tag="raft" score="0" type="obstacle" slow_down="1"
      base_x_vel="50" base_amplitude="0" is_trash_thief="1" thief_time_min="1" thief_time_max="1"
      thief_coll_radius="4" thief_coll_ofs_x="20" thief_coll_ofs_y="-100">
    <Material name="wood" weight="140"/>
  </Dragable>
</DataBlocks>)";

class ThiefTest : public FenTest::PlayWorldTest {
protected:
    void SetUp() override {
        PlayWorldTest::SetUp();
        WriteFile("data/properties/Thieves.xml", kThievesXml);
        ASSERT_TRUE(LoadDataBlocks(DataBlocks::Instance(), "data/properties/Thieves.xml"));
    }
    // The item that the level file put at level x (items are found by place, not by order).
    Dragable* At(float x) {
        for (Dragable* item : mLevel->Items())
            if (item->mX == x) return item;
        ADD_FAILURE() << "no item at " << x;
        return nullptr;
    }
};

TEST_F(ThiefTest, AThiefHuntsOnlyGarbageInPlayAheadOfItOnItsOwnLayer) {
    Play(Item(kGull, 300, 400) + Item(kGull, 1500, 400, R"(vel_x="-50" is_flip="1")") +
             Item(kCan, 600, 400) + Item(kCan, 900, 400) + Item(kCan, 100, 400) + Item(kCan, 320, 400) +
             Item(kCan, 700, 400, R"(z_order="2")") + Item(kRock, 800, 400) + Item(kPerch, 850, 400) +
             Item(kCan, 1000, 400, R"(is_generator="1" gen_time_min="100" gen_time_max="100")") +
             Item(kCan, 1100, 400) + Item(kCan, 1200, 400) + Item(kCan, 1300, 400) + Item(kGull, 1900, 400),
         {}, "");
    Dragable* right = At(300);
    Dragable* left = At(1500);
    At(1100)->mHeld = true;
    At(1200)->mCollected = true;
    Dragable* other = At(1900);
    other->mTarget = At(1300), At(1300)->mTargetedBy = other;
    const auto xs = [](const std::vector<Dragable*>& items) {
        std::set<float> out;
        for (Dragable* item : items) out.insert(item->mX);
        return out;
    };
    EXPECT_EQ(xs(ThiefCandidates(*right, *mLevel)), (std::set<float>{600, 900}))
        << "the can it overlaps, the one behind it, another layer's, not garbage, a generator, one on a "
           "hook, one aboard and one another thief picked are not for it";
    EXPECT_EQ(xs(ThiefCandidates(*left, *mLevel)), (std::set<float>{100, 320, 600, 900}));

    // Either candidate may be picked, and the picked one is marked as its victim.
    std::set<float> picked;
    for (int i = 0; i < 200; ++i) {
        right->ChooseTarget(*mLevel);
        ASSERT_NE(right->mTarget, nullptr);
        EXPECT_EQ(right->mTarget->mTargetedBy, right);
        picked.insert(right->mTarget->mX);
        right->DropTarget();
    }
    EXPECT_EQ(picked, (std::set<float>{600, 900}));
}

TEST_F(ThiefTest, AThiefWithoutGarbageNeverGetsATargetAndKeepsDrifting) {
    Play(Item(kGull, 300, 400) + Item(kRock, 600, 400) + Item(kPerch, 700, 400, R"(vel_x="0")"), {}, "");
    Dragable* thief = At(300);
    for (int i = 0; i < 500; ++i) {
        mLevel->Update(kStep);
        ASSERT_EQ(thief->mTarget, nullptr);
    }
    EXPECT_NEAR(thief->mX, 300 + 50 * 5.0f, 0.05f);
    EXPECT_EQ(thief->mY, 400);
}

TEST_F(ThiefTest, NoHuntWithinFourTenthsOfAScreenOfTheEndItSwimsTo) {
    // A 2048 level on a 1024 screen: a right-swimmer's right edge must stay at or before
    // 2048 - 409.6, a left-swimmer's left edge at or after 409.6.
    struct Case {
        const char* name;
        float thiefX, velX, canX;
        bool hunts;
    };
    const Case cases[] = {
        {"right, just in time", 1598, 50, 1800, true},
        {"right, too late", 1599, 50, 1800, false},
        {"left, just in time", 410, -50, 100, true},
        {"left, too late", 409, -50, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char more[64];
        std::snprintf(more, sizeof more, "vel_x=\"%g\"", double(c.velX));
        Play(Item(kGull, c.thiefX, 400, more) + Item(kCan, c.canX, 400), {}, "");
        Dragable* thief = At(c.thiefX);
        mLevel->Update(kStep);
        EXPECT_EQ(thief->mTarget != nullptr, c.hunts);
        EXPECT_EQ(thief->mThiefTimer, 1.0f) << "the wait starts over whether it found a victim or not";
    }
}

TEST_F(ThiefTest, AThiefSwimsUpBesideItsVictimGrabsItWithItsFrontAndCarriesItOff) {
    // The cup is opaque only in its walls and bottom: a grabbing circle in the wrong place
    // would miss the near wall on arrival and catch the cup later, deeper inside it.
    struct Case {
        const char* name;
        float thiefX, velX;
        const char* more;
        float scale;
    };
    const Case cases[] = {
        {"right", 300, 50, "", 1},
        {"left, flipped", 1200, -50, R"(is_flip="1")", 1},
        {"right, half size", 300, 50, R"(scale="0.5")", 0.5f},
        {"left, flipped, half size", 1200, -50, R"(is_flip="1" scale="0.5")", 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mListener = FenTest::RecordingListener();
        char more[96];
        std::snprintf(more, sizeof more, "vel_x=\"%g\" %s", double(c.velX), c.more);
        Play(Item(kGull, c.thiefX, 400, more) + Item(kCup, 700, 460), {}, "");
        Dragable* thief = At(c.thiefX);
        Dragable* cup = At(700);
        const float size = 40 * c.scale;
        const bool right = c.velX > 0;
        const float goalX = right ? 700 - size : 740;
        const float goalY = 480 - size / 2;
        const float distance = std::hypot(goalX - c.thiefX, goalY - 400);

        float seconds = 0;
        while (!thief->mArrived && seconds < 30) mLevel->Update(kStep), seconds += kStep;
        ASSERT_TRUE(thief->mArrived);
        EXPECT_NEAR(seconds, distance / 50, 2 * kStep) << "straight there at its own speed";
        EXPECT_NEAR(thief->mX, goalX, 0.01f);
        EXPECT_NEAR(thief->mY, goalY, 0.01f) << "centres level";
        ASSERT_TRUE(thief->mCarrying) << "grabbed on arrival, with its front";
        EXPECT_NEAR(thief->mCarryX, right ? size : -40, 0.01f);

        // Carried: the cup keeps its place in front of the thief, whatever its own drift
        // would be, and leaves with it.
        cup->mVelX = 2 * c.velX;
        Run(1.0f);
        EXPECT_NEAR(cup->mX - thief->mX, thief->mCarryX, 0.01f);
        EXPECT_NEAR(cup->mY - thief->mY, thief->mCarryY, 0.01f);
        ASSERT_TRUE(RunUntil([&] { return !mListener.mStolen.empty(); }, 60));
        Run(1.0f);
        EXPECT_EQ(mListener.mStolen, std::vector<Dragable*>{cup}) << "told once";
        EXPECT_TRUE(cup->mCollected);
        EXPECT_EQ(mLevel->GarbageRemaining(), 0);
        EXPECT_EQ(thief->mTarget, nullptr);
        EXPECT_FALSE(thief->mCarrying);
    }
}

TEST_F(ThiefTest, AThiefLeavingWithoutItsVictimTakesItOnlyWhenItIsPastTheEnd) {
    // The blind thief arrives but never grabs, swims on and goes round the right end.
    struct Case {
        const char* name;
        float canX;
        bool taken;
    };
    const Case cases[] = {
        {"still in the river", 1000, false},
        {"its middle past the end", 2030, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mListener = FenTest::RecordingListener();
        Play(Item(kBlind, 300, 400) + Item(kCan, c.canX, 400), {}, "");
        Dragable* thief = At(300);
        Dragable* can = At(c.canX);
        ASSERT_TRUE(RunUntil([&] { return thief->mArrived; }, 60));
        ASSERT_TRUE(RunUntil([&] { return thief->mTarget == nullptr; }, 60));
        EXPECT_LT(thief->mX, 0) << "it let go when it went round";
        EXPECT_EQ(can->mCollected, c.taken);
        EXPECT_EQ(mListener.mStolen.size(), c.taken ? 1u : 0u);
        EXPECT_EQ(can->mTargetedBy, nullptr);
        EXPECT_FALSE(can->mSinking) << "never carried, so it floats on";
        EXPECT_EQ(can->mX, c.canX);
    }
}

TEST_F(ThiefTest, AVictimDroppedFromTheThiefsGripSinks) {
    // The gull picks the can up at x 160 and carries it towards the cranes, which hang
    // straight down at x 462 and 562 with their hooks at y 250.
    struct Case {
        const char* name;
        Equipment equipment;
        bool fire;           // crane 0 goes down onto the gull
        bool gullHooked;     // with the net the gull is caught
        int creatureHits;
    };
    const Case cases[] = {
        {"scared off by the IntelliClaw", With({IntelliClaw}), false, false, 0},
        {"hit by a hook", {}, true, false, 1},
        {"netted", With({SafeNet}), true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mListener = FenTest::RecordingListener();
        Play(Item(kGull, 0, 400) + Item(kCan, 200, 400), c.equipment);
        Dragable* gull = At(0);
        Dragable* can = At(200);
        ASSERT_TRUE(RunUntil([&] { return gull->mCarrying; }));
        if (c.fire) {
            // The hook meets the gull's middle 0.35 s later.
            ASSERT_TRUE(RunUntil([&] { return gull->mX >= 424; }));
            Crane(0).Fire();
        }
        ASSERT_TRUE(RunUntil([&] { return can->mSinking; }));
        EXPECT_EQ(gull->mTarget, nullptr);
        EXPECT_EQ(can->mTargetedBy, nullptr);
        EXPECT_EQ(gull->mHeld, c.gullHooked);
        EXPECT_EQ(mListener.mCreatureHits, c.creatureHits);
        const float y = can->mY;
        Run(0.5f);
        EXPECT_NEAR(can->mY, y + 40, 0.01f);
        ASSERT_TRUE(RunUntil([&] { return !can->mSinking; }));
        EXPECT_FLOAT_EQ(can->mY + can->mHeight, 768 - 40);
        EXPECT_FALSE(can->mCollected);
        EXPECT_TRUE(mListener.mStolen.empty());
    }
}

TEST_F(ThiefTest, AnItemHookedWhileAThiefSwimsToItStaysWithTheCraneAndTheThiefDriftsOn) {
    // The can hangs under crane 0; the gull sets off for it from x 100.
    Play(Item(kGull, 100, 300) + Item(kCan, 442, 400));
    Dragable* gull = At(100);
    Dragable* can = At(442);
    Run(0.1f);
    ASSERT_EQ(gull->mTarget, can);
    Crane(0).Fire();
    ASSERT_TRUE(RunUntil([&] { return can->mHeld; }));
    EXPECT_EQ(gull->mTarget, nullptr);
    EXPECT_EQ(can->mTargetedBy, nullptr);
    EXPECT_FALSE(gull->mArrived);

    // It drifts on from where it was, at its own speed and height.
    const float x = gull->mX, y = gull->mY;
    Run(1.0f);
    EXPECT_NEAR(gull->mX, x + 50, 0.01f);
    EXPECT_NEAR(gull->mY, y, 0.01f);
    ASSERT_TRUE(RunUntil([&] { return Crane(0).IsReady(); }));
    ASSERT_EQ(mListener.mCatches.size(), 1u);
    EXPECT_EQ(mListener.mCatches[0].mItem, can) << "aboard, not stolen";
    EXPECT_TRUE(mListener.mStolen.empty());
}

TEST_F(ThiefTest, AThiefGivesUpAVictimThatWentRoundTheEndBeforeItGotThere) {
    // The can outruns the gull and comes in again at the left end, behind it.
    Play(Item(kGull, 300, 400) + Item(kCan, 1500, 400, R"(vel_x="80")"), {}, "");
    Dragable* gull = At(300);
    Dragable* can = ItemAt(1);
    mLevel->Update(kStep);
    ASSERT_EQ(gull->mTarget, can);
    ASSERT_TRUE(RunUntil([&] { return can->mX < 0; }, 20));
    EXPECT_EQ(gull->mTarget, nullptr);
    EXPECT_EQ(can->mTargetedBy, nullptr);
    const float x = gull->mX;
    Run(0.5f);
    EXPECT_NEAR(gull->mX, x + 25, 0.01f) << "it swims on its way, not back across the river";
}

} // namespace
} // namespace Fen
