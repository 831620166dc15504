// A fast run (FEN_FAST): the loop on a virtual clock runs updates back to back without
// waiting for the real clock, yet game time, the loop's own timing and the random sequence
// come out as in a paced run; the screen is drawn now and then and for every screenshot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/app/InputScript.h"
#include "framework/graphics/ImageLoader.h"
#include "framework/util/Random.h"
#include "tests/app/TestApp.h"

namespace Fen {
namespace {

// What a run saw: one random number and the loop's clock at each of the first updates.
struct Trace {
    std::vector<int> mRandom;
    std::vector<uint32_t> mTicks;
};

Trace RunFor(bool fast, int updates, TestApp& app) {
    Trace t;
    app.Initialise();
    if (fast) app.EnableFastRun();
    SeedRandom(7);
    const uint32_t start = app.GetClock().Ticks();
    app.mScreen->mOnUpdate = [&] {
        t.mRandom.push_back(Rand());
        t.mTicks.push_back(app.GetClock().Ticks() - start);
    };
    int passes = 0;
    bool updated;
    while (app.UpdateCount() < updates) {
        app.ProcessStep(updated);
        if (++passes > 1000000) {
            ADD_FAILURE() << "the loop spins";
            break;
        }
    }
    return t;
}

TEST(FastRunTest, UpdatesRunBackToBackWithTheGameTimeOfAPacedRun) {
    for (bool vsync : {false, true}) {
        TestApp paced(vsync ? 60 : 0, vsync), fast(vsync ? 60 : 0, vsync);
        Trace p = RunFor(false, 500, paced);
        Trace f = RunFor(true, 500, fast);

        EXPECT_TRUE(fast.IsFastRun());
        EXPECT_EQ(fast.mFakeClock.mSleeps, 0) << "the loop never waits for the real clock";
        EXPECT_GT(paced.mFakeClock.mSleeps + paced.mFakeWindow->mPresents, 100);
        EXPECT_EQ(f.mRandom, p.mRandom) << "the same random sequence, update for update";
        EXPECT_EQ(fast.LogicTimeMs(), paced.LogicTimeMs());
        // The loop's clock advances as the real one did in the paced run: about 10 ms an update.
        ASSERT_EQ(f.mTicks.size(), p.mTicks.size());
        EXPECT_NEAR(double(f.mTicks.back()), double(p.mTicks.back()), 30.0) << "vsync " << vsync;
        // Drawn now and then, not after every update.
        EXPECT_LE(fast.DrawCount(), 500 / AppBase::kFastDrawEvery + 2);
        EXPECT_GE(fast.DrawCount(), 500 / AppBase::kFastDrawEvery - 2);
        EXPECT_GT(paced.DrawCount(), 200);
    }
}

TEST(FastRunTest, AScreenshotShowsTheScreenOfThatUpdate) {
    TestApp app(60, true);
    app.Initialise();
    app.EnableFastRun();
    // The screen's colour tells the update it was drawn at.
    struct Counter : Widget {
        int mUpdates = 0;
        void UpdateSelf() override {
            ++mUpdates;
            Invalidate();
        }
        void DrawSelf(Graphics& g) override {
            g.UseColour(Colour(mUpdates % 256, 0, 0));
            g.Fill(0, 0, mWidth, mHeight);
        }
    } counter;
    counter.SetBounds(0, 0, 1024, 768);
    app.GetWidgetManager()->AddChild(&counter);
    bool updated;
    while (app.UpdateCount() < 37) app.ProcessStep(updated);

    const std::string file = ::testing::TempDir() + "fast_run_shot.png";
    ScriptEntry shot;
    shot.verb = "shot";
    shot.args = {file};
    ASSERT_TRUE(app.RunScriptEntry(shot));
    std::unique_ptr<MemoryImage> image(LoadImageFile(file, false));
    ASSERT_TRUE(image);
    EXPECT_EQ((image->GetPixel(500, 400) >> 16) & 0xFF, uint32_t(counter.mUpdates % 256))
        << "not the screen of the last real draw";
    app.GetWidgetManager()->RemoveChild(&counter);
}

} // namespace
} // namespace Fen
