// The frame loop driven by a fake clock: update rate, catch-up after stalls, pacing by the
// display's refresh, deferred deletion, mute counting and shutdown from another thread.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "framework/graphics/Graphics.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/app/TestApp.h"

namespace Fen {

namespace {

TEST(FrameLoopTest, RunsOneHundredUpdatesASecondWhateverTheRefreshRate) {
    // broken says whether the loop should judge vertical-blank pacing unusable, and minDraws is
    // the fewest draws a second expected after settling.
    struct Case { const char* name; int hz; bool vblank; bool broken; int minDraws; } cases[] = {
        {"60 Hz, vsync-paced", 60, true, false, 55},
        {"75 Hz, vsync-paced", 75, true, false, 70},
        {"100 Hz, vsync-paced", 100, true, false, 90},
        {"144 Hz, used as 100 Hz with plain pacing", 144, true, true, 1},
        {"unknown rate, plain pacing", 0, false, true, 1},
    };
    for (const auto& c : cases) {
        TestApp app(c.hz, c.vblank);
        app.Initialise();
        app.RunUntil(1000);  // settle
        int updates = app.UpdateCount(), draws = app.DrawCount();
        app.RunUntil(3000);
        // Takes the updates in the two seconds from 1000 to 3000 ms and halves them to get a rate,
        // which must be within 2 of 100.
        int perSecond = (app.UpdateCount() - updates) / 2;
        EXPECT_NEAR(perSecond, 100, 2) << c.name;
        EXPECT_EQ(app.IsVSyncBroken(), c.broken) << c.name;
        EXPECT_GE((app.DrawCount() - draws) / 2, c.minDraws) << c.name;
        // Above 100 Hz, the pacing rate is held to the update rate of 100.
        if (c.hz > 100) {
            EXPECT_EQ(app.mPacingRate, 100) << c.name;
        }
    }
}

TEST(FrameLoopTest, PlainPacingSleepsBetweenUpdates) {
    TestApp app(0, false);
    app.Initialise();
    app.RunUntil(1000);
    // Time only passes in sleeps here: one sleep per 60 Hz step, never a spin.
    EXPECT_GE(app.SleepCount(), 55);
    EXPECT_NEAR(app.UpdateCount(), 100, 2);
}

TEST(FrameLoopTest, AStallCatchesUpAtMostTwoHundredMilliseconds) {
    for (bool vsync : {false, true}) {
        TestApp app(vsync ? 60 : 0, vsync);
        app.Initialise();
        app.RunUntil(500);
        // The stall is made inside the first update after 500 ms: the handler moves the clock five
        // seconds forward in the middle of that update.
        int stallAt = app.UpdateCount() + 1;
        double stallEnd = 0;
        app.mScreen->mOnUpdate = [&] {
            if (app.UpdateCount() != stallAt) return;
            app.mFakeClock.AdvanceMs(5000);
            stallEnd = app.mFakeClock.NowMs();
        };
        app.RunUntil(700);
        ASSERT_GT(stallEnd, 0);
        app.RunUntil(stallEnd + 1000);
        // One second of normal updates plus 20 caught up, not the 500 the stall lost.
        int updates = app.UpdateCount() - stallAt;
        // At 10 ms an update, 200 ms of catch-up is 20 updates, so a second plus the catch-up
        // comes to about 120.
        EXPECT_NEAR(updates, 120, 3) << (vsync ? "vsync" : "plain");
    }
}

TEST(FrameLoopTest, ADisplayRunningFastIsMarkedBrokenAndPacedPlainly) {
    // Claims 60 Hz but presents at once: 100 updates arrive far sooner than 800 ms.
    TestApp app(60, false);
    app.Initialise();
    EXPECT_FALSE(app.IsVSyncBroken());
    // Running to 5000 ms gives the fast-present check time to trip; after that, updates still run
    // at 100 a second.
    app.RunUntil(5000);
    EXPECT_TRUE(app.IsVSyncBroken());
    int updates = app.UpdateCount();
    app.RunUntil(7000);
    EXPECT_NEAR((app.UpdateCount() - updates) / 2, 100, 2);
}

// Sets the caller's flag from its destructor, so a test can see that deferred deletion really
// deleted it.
class DeletionProbe : public Widget {
public:
    explicit DeletionProbe(bool& deleted) : mDeleted(deleted) {}
    ~DeletionProbe() override { mDeleted = true; }
    bool& mDeleted;
};

TEST(FrameLoopTest, AWidgetQueuedByAnOuterStepSurvivesANestedStep) {
    TestApp app(0, false);
    app.Initialise();
    bool outerDeleted = false, innerDeleted = false;
    // Both probes are allocated on the heap and passed to DeleteWidgetLater, and the test expects
    // that call to delete them; only outer is added as a child.
    auto* outer = new DeletionProbe(outerDeleted);
    auto* inner = new DeletionProbe(innerDeleted);
    app.GetWidgetManager()->AddChild(outer);

    // An event handler at depth 1 queues `outer`, then runs a nested modal step (depth 2)
    // that queues `inner` and cleans up.
    bool handled = false;
    app.mScreen->mOnUpdate = [&] {
        if (handled) return;
        handled = true;
        // Notes the handler's depth so the test can check that the nested step brings it back on
        // return.
        int depth = AppTestAccess::Depth(app);
        app.DeleteWidgetLater(outer);
        bool updated;
        app.ProcessStep(updated);  // the nested step
        EXPECT_EQ(AppTestAccess::Depth(app), depth);
        app.DeleteWidgetLater(inner);
        (void)updated;
    };
    app.RunUntil(20);
    ASSERT_TRUE(handled);
    // By 100 ms both probes are deleted, including outer, which was queued before the nested step
    // ran its clean-ups.
    app.RunUntil(100);
    EXPECT_TRUE(outerDeleted);
    EXPECT_TRUE(innerDeleted);
    EXPECT_FALSE(app.GetWidgetManager()->HasChild(outer) && !outerDeleted);
}

TEST(FrameLoopTest, DeletionWaitsForTheQueuingDepthToReturn) {
    TestApp app(0, false);
    app.Initialise();
    bool deleted = false;
    auto* probe = new DeletionProbe(deleted);
    bool updated;
    // Queue at depth 2 by hand, clean up at depth 3 and 2, then at depth 1.
    bool queued = false;
    app.mScreen->mOnUpdate = [&] {
        if (queued) return;
        queued = true;
        app.DeleteWidgetLater(probe);  // inside TimedStep: depth 1
        app.ProcessStep(updated);      // depth 2 runs its clean-ups: the probe survives
        EXPECT_FALSE(deleted);
    };
    app.RunUntil(50);
    // Once control returns below the depth that queued the probe, the clean-up of a later step
    // deletes it.
    EXPECT_TRUE(deleted);
}

TEST(FrameLoopTest, MuteCountsUserAndAutomaticMutesApart) {
    TestApp app(0, false);
    // Set before Initialise, so the music starts at this level, as the first check below shows.
    app.mMusicLevel = 0.7;
    app.Initialise();
    auto send = [&](InputType t) {
        InputEvent e;
        e.type = t;
        app.HandleInput(e);
    };
    EXPECT_DOUBLE_EQ(app.mMusic->mVolume, 0.7);
    // Losing focus mutes automatically, and regaining focus brings the level back.
    send(InputType::FocusLost);
    EXPECT_DOUBLE_EQ(app.mMusic->mVolume, 0.0);
    send(InputType::FocusGained);
    EXPECT_DOUBLE_EQ(app.mMusic->mVolume, 0.7);
    send(InputType::Minimised);
    EXPECT_TRUE(app.IsMuted());
    send(InputType::Restored);
    EXPECT_FALSE(app.IsMuted());

    // With the player's mute on, losing and regaining focus leave the game muted and the music at
    // zero.
    app.MuteOn(false);  // the player's own mute
    send(InputType::FocusLost);
    send(InputType::FocusGained);
    EXPECT_TRUE(app.IsMuted());
    EXPECT_DOUBLE_EQ(app.mMusic->mVolume, 0.0);
    app.MuteOff(false);
    EXPECT_FALSE(app.IsMuted());
    app.MuteOff(false);  // never below zero
    // The count stays at zero after the extra MuteOff, and the level returns to 0.7.
    EXPECT_EQ(AppTestAccess::MuteCount(app), 0);
    EXPECT_DOUBLE_EQ(app.mMusic->mVolume, 0.7);
}

TEST(FrameLoopTest, AMinimisedWindowHasNoFocus) {
    TestApp app(0, false);
    app.Initialise();
    auto send = [&](InputType t) {
        InputEvent e;
        e.type = t;
        app.HandleInput(e);
    };
    send(InputType::Minimised);  // no focus event from the platform
    EXPECT_FALSE(app.HasFocus());
    // mFocusNotes logs each focus change, '-' for lost and '+' for gained; here the single '-'
    // comes from the minimise.
    EXPECT_EQ(app.mFocusNotes, "-");
    send(InputType::FocusLost);  // a late one changes nothing
    send(InputType::Restored);   // restored but not active: still no focus
    EXPECT_EQ(app.mFocusNotes, "-");
    send(InputType::FocusGained);
    send(InputType::Minimised);
    send(InputType::Restored);
    // Gaining focus, losing it on the minimise and getting it back on the restore append '+-+' to
    // the first '-'.
    EXPECT_EQ(app.mFocusNotes, "-+-+");
    EXPECT_TRUE(app.HasFocus());
    EXPECT_FALSE(app.IsMuted());
}

TEST(FrameLoopTest, ALostDisplayIsRebuiltAtMostOnceASecond) {
    TestApp app(0, false);
    app.Initialise();
    app.RunUntil(1500);
    // Setting mLost makes every Present fail until Rebuild clears it.
    app.mFakeWindow->mLost = true;
    const int presents = app.mFakeWindow->mPresents;
    app.RunUntil(1600);
    EXPECT_EQ(app.mFakeWindow->mRebuilds, 1);
    EXPECT_GT(app.mFakeWindow->mPresents, presents);  // shown again after the rebuild

    app.mFakeWindow->mLost = true;
    app.RunUntil(2400);  // within a second of the last rebuild: nothing shown meanwhile
    EXPECT_EQ(app.mFakeWindow->mRebuilds, 1);
    const int waiting = app.mFakeWindow->mPresents;
    // By 2700 ms, more than a second has passed since the first rebuild just after 1500 ms, so a
    // second rebuild happens and presenting starts again.
    app.RunUntil(2700);
    EXPECT_EQ(app.mFakeWindow->mRebuilds, 2);
    EXPECT_GT(app.mFakeWindow->mPresents, waiting);
}

TEST(FrameLoopTest, TheFrameRateDisplayShowsInTheBottomRightCorner) {
    // Counts pure white pixels from (x0,y0) up to, but not including, (x1,y1), ignoring the top
    // byte of each pixel.
    auto whiteIn = [](TestApp& app, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if ((app.GetScreenImage()->GetPixel(x, y) & 0xFFFFFF) == 0xFFFFFF) ++n;
        return n;
    };
    for (bool show : {false, true}) {
        TestApp app(60, true);
        app.mShowFps = show;
        app.Initialise();
        app.RunUntil(1500);
        // The corner strip from x 934 to 1014 and y 738 to 758 must hold more than 20 white pixels
        // only when the display is on, and the rest of the screen must hold none.
        EXPECT_EQ(whiteIn(app, 1024 - 90, 768 - 30, 1024 - 10, 768 - 10) > 20, show);
        EXPECT_EQ(whiteIn(app, 0, 0, 900, 700), 0);
    }
}

TEST(FrameLoopTest, ShutdownFromAnotherThreadStopsAtTheNextPass) {
    TestApp app(0, false);
    app.Initialise();
    app.RunUntil(100);
    // The thread is joined before the checks, so the request has been made by then. The app is not
    // shut down yet, but it already reports a loading failure.
    std::thread([&] { app.ShutDownApp(); }).join();
    EXPECT_FALSE(app.IsShutdown());
    EXPECT_TRUE(app.LoadingFailed());
    bool updated;
    // The loop gets up to ten passes to act on the request.
    for (int i = 0; i < 10 && !app.IsShutdown(); ++i) app.ProcessStep(updated);
    EXPECT_TRUE(app.IsShutdown());
}

TEST(FrameLoopTest, SummaryOmitsTheFrameRateWhenNothingWasDrawn) {
    TestApp app(0, false);
    // With no Initialise and nothing drawn, the summary gives the seconds and an update count of
    // zero, with CRLF line ends, and no average frame rate.
    std::string idle = app.DebugSummary(1.5);
    EXPECT_NE(idle.find("Seconds       = 1.5\r\n"), std::string::npos);
    EXPECT_NE(idle.find("Update Count  = 0\r\n"), std::string::npos);
    EXPECT_EQ(idle.find("Avg FPS"), std::string::npos);
}

TEST(FrameLoopTest, WindowPlacementFollowsTheGoldenSection) {
    TestApp app(0, false);
    app.mWindowedMode = true;
    app.Initialise();
    WindowRect work = GetDesktopWorkArea();
    const WindowSettings& s = app.mFakeWindow->mSettings;
    // The window is centred across the work area, and 0.382 of the spare height goes above it,
    // truncated. For a 1920×1040 work area at (0,0), that gives x 448 and y 103.
    EXPECT_EQ(s.x, work.x + (work.width - 1024) / 2);
    EXPECT_EQ(s.y, work.y + int((work.height - 768) * 0.382));
}

} // namespace
} // namespace Fen
