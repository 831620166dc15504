#pragma once
// An application for loop tests: a fake clock and window, a screen that changes every
// update, and a loop runner that fails on a spinning loop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "framework/graphics/Graphics.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/app/AppFakes.h"

namespace Fen {

// Reaches the application's private state for the checks of the tests.
class AppTestAccess {
public:
    static int Depth(AppBase& a) { return a.mNestingDepth; }
    static size_t Waiting(AppBase& a) { return a.mDeleteLater.size(); }
    static void DeleteWaiting(AppBase& a) { a.DeleteWaitingWidgets(); }
    static int MuteCount(AppBase& a) { return a.mMuteCount; }
    static void FinishDemo(AppBase& a) { a.FinishDemo(); }
    static void Record(AppBase& a, const std::string& file) {
        a.mRecordingDemo = true;
        a.mDemoFileName = file;
    }
    static void Play(AppBase& a, const std::string& file) {
        a.mPlayingDemo = true;
        a.mDemoFileName = file;
    }
    static void PlaybackKey(AppBase& a, uint32_t ch) { a.DemoPlaybackKey(ch); }
    static int FastForwardTarget(AppBase& a) { return a.mFastForwardTo; }
};

// A screen that changes every update, as a game screen does.
class BusyWidget : public Widget {
public:
    void UpdateSelf() override {
        Widget::UpdateSelf();
        if (mOnUpdate) mOnUpdate();
        Invalidate();
    }
    void DrawSelf(Graphics& g) override {
        g.UseColour(Colour(10, 80, 120));
        g.Fill(0, 0, mWidth, mHeight);
    }
    std::function<void()> mOnUpdate;
};

class TestApp : public AppBase {
public:
    TestApp(int refreshHz, bool vblank, bool paceByRefresh = true) {
        // Whatever the application writes goes to a scratch folder.
        static const std::string scratch = ::testing::TempDir() + "fen_app_tests";
        setenv("FEN_USER_DIR", scratch.c_str(), 1);
        mScreenWidth = 1024;
        mScreenHeight = 768;
        mPaceByRefresh = paceByRefresh;
        mWindowedMode = false;
        mLoaderAutoStart = false;
        SetClock(&mFakeClock);
        auto window = std::make_unique<FakeWindow>(mFakeClock, refreshHz, vblank);
        mFakeWindow = window.get();
        SetWindow(std::move(window));
        auto music = std::make_unique<RecordingMusic>();
        mMusic = music.get();
        SetMusicInterface(std::move(music));
        SetSoundManager(std::make_unique<RecordingSound>());
    }
    ~TestApp() override {
        if (mScreen) {
            GetWidgetManager()->RemoveChild(mScreen);
            delete mScreen;
        }
    }
    void InitGame() override {
        mScreen = new BusyWidget();
        mScreen->SetBounds(0, 0, mScreenWidth, mScreenHeight);
        GetWidgetManager()->AddChild(mScreen);
    }
    // Runs the loop until the fake clock reaches `ms`; fails on a busy loop.
    void RunUntil(double ms) {
        bool updated;
        int passes = 0;
        while (mFakeClock.NowMs() < ms && !IsShutdown()) {
            ProcessStep(updated);
            ASSERT_LT(++passes, 1000000) << "the loop spins without letting time pass";
        }
    }
    void OnGotFocus() override { mFocusNotes += "+"; }
    void OnLostFocus() override { mFocusNotes += "-"; }

    FakeClock mFakeClock;
    std::string mFocusNotes;  // "+" for every focus gained, "-" for every focus lost
    FakeWindow* mFakeWindow = nullptr;
    RecordingMusic* mMusic = nullptr;
    BusyWidget* mScreen = nullptr;
};

} // namespace Fen
