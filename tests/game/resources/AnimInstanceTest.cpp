/*
 * Checks how AnimInstance plays an animation from a small .anm file that the fixture writes.
 * Update turns elapsed time, scaled by mSpeed, into frame steps and keeps the leftover time in
 * mTimer. At the ends it loops or stops, and it calls the end and frame-event callbacks. The tests
 * also cover an instance made before its resource loads, frames with no duration and an empty
 * animation.
 */
#include <gtest/gtest.h>

#include "src/resources/AnimInstance.h"
#include "src/resources/AnimResRegistry.h"
#include "tests/game/game/WorldTestSupport.h"

namespace Fen {
namespace {

using FenTest::WriteFile;

// Three frames without pictures are enough to play: frame times and events are in the file.
class AnimInstanceTest : public FenTest::WorldTest {
protected:
    // Writes animation "a" with three frames of 0.1 s each, then appends the extra keys to that
    // section.
    AnimRes* Res(const std::string& keys) {
        WriteFile("data/t.anm", "[a]\nframe_count=3\nframe_step=1\nmask=f\nframe_delay=0.1\n" + keys);
        FenTest::LogCapture quiet;  // the missing pictures
        return GetAnimRes("data\\t.anm", true);
    }
};

// At 0.1 s a frame, 0.35 s passes frames 0, 1 and 2 (0.3 s), wraps to 0 and keeps 0.05 s in
// mTimer. At speed 0.5, 0.2 s counts as 0.1 s, which is exactly one frame.
TEST_F(AnimInstanceTest, OneLongStepPassesSeveralFramesAndKeepsTheRest) {
    AnimInstance anim(Res("loop=1\n"));
    anim.mPlaying = true;
    anim.Update(0.35f);
    EXPECT_EQ(anim.mFrame, 0);  // 0 1 2 and round again
    EXPECT_NEAR(anim.mTimer, 0.05f, 1e-5);
    anim.mTimer = 0;
    anim.mSpeed = 0.5f;
    anim.Update(0.2f);  // half speed: one frame's time
    EXPECT_EQ(anim.mFrame, 1);
    EXPECT_NEAR(anim.mTimer, 0.0f, 1e-5);
}

// Without loop, 0.25 s passes frames 0 and 1 and leaves 0.05 s on frame 2. Another 0.1 s uses up
// frame 2, so playback stops on frame 2 and mOnEnd runs once. In reverse, starting on frame 2,
// 0.35 s passes frames 2 and 1 and stops on frame 0.
TEST_F(AnimInstanceTest, WithoutLoopItStopsOnTheLastFrameOrTheFirstInReverse) {
    AnimRes* res = Res("");
    int ends = 0;
    AnimInstance forward(res);
    forward.mPlaying = forward.mReportEnd = true;
    forward.mOnEnd = [&](const std::string& name, const Animation&, AnimInstance&) {
        EXPECT_EQ(name, "a");
        ++ends;
    };
    forward.Update(0.25f);
    EXPECT_TRUE(forward.mPlaying);
    forward.Update(0.1f);
    EXPECT_FALSE(forward.mPlaying);
    EXPECT_EQ(forward.mFrame, 2);
    EXPECT_EQ(ends, 1);

    AnimInstance back(res);
    back.mPlaying = back.mReverse = true;
    back.mFrame = 2;
    back.Update(0.35f);
    EXPECT_FALSE(back.mPlaying);
    EXPECT_EQ(back.mFrame, 0);
}

// Frame 1 lasts 0.2 s and carries "splash". Step one: with only mEventsEnabled set, 0.35 s uses up
// frames 0 and 1 silently and leaves 0.05 s. Step two: 0.05 + 0.3 passes frames 2 and 0 and leaves
// 0.15 s on frame 1. Step three: the added 0.1 s completes frame 1, and the callback still sees
// frame 1 before the advance to frame 2.
TEST_F(AnimInstanceTest, FrameEventsNeedBothFlagsAndComeWhenTheFrameIsUsedUp) {
    AnimRes* res = Res("f1=0.2 splash\nloop=1\n");
    std::vector<std::string> events;
    AnimInstance anim(res);
    anim.mPlaying = true;
    anim.mOnEvent = [&](const std::string&, const Animation&, const std::string& e, AnimInstance& i) {
        events.push_back(e + "@" + std::to_string(i.mFrame));
    };
    anim.mEventsEnabled = true;
    anim.Update(0.35f);  // frames 0 and 1 pass
    EXPECT_TRUE(events.empty()) << "only one flag set";
    EXPECT_EQ(anim.mFrame, 2);
    anim.mEventsWanted = true;
    anim.Update(0.3f);  // frames 2 and 0 pass; frame 1 has 0.15 of its 0.2
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(anim.mFrame, 1);
    anim.Update(0.1f);  // now frame 1 is used up
    EXPECT_EQ(events, std::vector<std::string>{"splash@1"});
    EXPECT_EQ(anim.mFrame, 2);
}

// Before Load the instance has no animation. After Load it takes "idle", which comes first by name
// even though "walk" is first in the file.
TEST_F(AnimInstanceTest, InstancesMadeBeforeLoadingGetTheFirstAnimationThen) {
    WriteFile("data/two.anm", "[walk]\nframe_count=1\nmask=w\n[idle]\nframe_count=2\nmask=i\n");
    AnimRes* res = GetAnimRes("data\\two.anm", false);
    AnimInstance waiting(res);
    EXPECT_EQ(waiting.CurrentAnimation(), nullptr);
    {
        FenTest::LogCapture quiet;
        res->Load();
    }
    EXPECT_EQ(waiting.AnimationName(), "idle");  // name order
    EXPECT_TRUE(waiting.SetAnimation("walk"));
    EXPECT_FALSE(waiting.SetAnimation("run"));
}

// Four frames with no frame_delay must not make Update(1.0) loop forever. The instance keeps
// playing. An animation of zero frames gives no current frame.
TEST_F(AnimInstanceTest, FramesWithoutDurationCannotHoldAStepForever) {
    WriteFile("data/z.anm", "[a]\nframe_count=4\nmask=z\nloop=1\n");
    AnimRes* res;
    {
        FenTest::LogCapture quiet;
        res = GetAnimRes("data\\z.anm", true);
    }
    AnimInstance anim(res);
    anim.mPlaying = true;
    anim.Update(1.0f);
    EXPECT_TRUE(anim.mPlaying);
    WriteFile("data/empty.anm", "[a]\nframe_count=0\n");
    AnimInstance none(GetAnimRes("data\\empty.anm", true));
    none.mPlaying = true;
    none.Update(1.0f);
    EXPECT_EQ(none.CurrentFrame(), nullptr);
}

} // namespace
} // namespace Fen
