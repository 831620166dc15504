/*
 * Both fakes share one FakeClock: the window holds a reference to it and moves its microsecond
 * count forward in Present, so pacing by vertical blank shows up as elapsed clock time. Sleep
 * counts its calls in mSleeps. Tests push input into mPending for PumpEvents to hand over, and set
 * mLost to make Present fail until Rebuild runs, which is counted in mRebuilds. RecordingMusic
 * keeps the last volume set, starting at -1 so that a volume never set stays visible.
 */
#pragma once
// Fakes at the platform seam for driving the frame loop without wall time: a clock whose
// Sleep only advances its own time, and a window that presents instantly or, with a
// refresh rate set, blocks until the next vertical blank of that rate.
#include <cmath>
#include <deque>
#include <vector>

#include "framework/app/AppBase.h"
#include "framework/sound/MusicInterface.h"
#include "framework/sound/SoundManager.h"
#include "platform/Clock.h"
#include "platform/Window.h"

namespace Fen {

class FakeClock : public Clock {
public:
    // Time is kept in microseconds, and Ticks reports whole milliseconds by integer division, so
    // 1999 µs reads as 1 ms.
    uint32_t Ticks() override { return uint32_t(mNowUs / 1000); }
    // The counter is the microsecond count itself, which matches the frequency of one million a
    // second on the next line.
    int64_t Counter() override { return mNowUs; }
    int64_t CounterFrequency() override { return 1000000; }
    // Every call counts as a sleep, but a zero or negative wait leaves the time where it is.
    void Sleep(int ms) override {
        ++mSleeps;
        if (ms > 0) mNowUs += int64_t(ms) * 1000;
    }
    // The cast drops fractions of a microsecond; tests call this from inside an update to make a
    // stall.
    void AdvanceMs(double ms) { mNowUs += int64_t(ms * 1000); }
    double NowMs() const { return mNowUs / 1000.0; }

    int64_t mNowUs = 0;
    int mSleeps = 0;
};

class FakeWindow : public Window {
public:
    FakeWindow(FakeClock& clock, int refreshHz, bool presentWaitsForVBlank)
        : mClock(clock), mRefreshHz(refreshHz), mWaitsForVBlank(presentWaitsForVBlank) {}

    bool Create(const WindowSettings& s, std::string&) override {
        mSettings = s;
        mFullscreen = !s.windowed;
        return true;
    }
    void Destroy() override {}
    void Show(bool visible) override { mVisible = visible; }
    bool SetFullscreen(bool on) override {
        mFullscreen = on;
        return true;
    }
    bool IsFullscreen() const override { return mFullscreen; }
    bool IsMinimised() const override { return false; }
    void GetPosition(int& x, int& y) const override { x = mSettings.x; y = mSettings.y; }
    void PumpEvents(std::vector<InputEvent>& out) override {
        out.insert(out.end(), mPending.begin(), mPending.end());
        mPending.clear();
    }
    // While the display is lost, nothing is counted and the clock does not move; otherwise each
    // present is counted.
    bool Present(const uint32_t*, int, int) override {
        if (mLost) return false;
        ++mPresents;
        if (mWaitsForVBlank && mRefreshHz > 0) {
            // Block until the next vertical blank.
            int64_t period = 1000000 / mRefreshHz;
            // Rounds up to the next multiple of the period, always strictly later. At 60 Hz the
            // period is 16666 µs, so both 20000 µs and exactly 16666 µs jump to 33332 µs.
            mClock.mNowUs = (mClock.mNowUs / period + 1) * period;
        }
        return true;
    }
    // Clears the lost state so that the next Present succeeds again; each call is counted.
    bool Rebuild(std::string&) override {
        ++mRebuilds;
        mLost = false;
        return true;
    }
    WindowRect GetViewport() const override { return mViewport; }
    int GetRefreshRate() const override { return mRefreshHz; }
    void SetCursorImage(const uint32_t*, int, int, int, int) override {}
    void ShowHandCursor(bool on) override { mHand = on; }
    void CaptureMouse(bool) override {}

    FakeClock& mClock;
    int mRefreshHz;
    bool mWaitsForVBlank;
    bool mFullscreen = false;
    bool mVisible = false;
    bool mHand = false;
    int mPresents = 0;
    bool mLost = false;  // the display is lost until rebuilt
    int mRebuilds = 0;
    WindowSettings mSettings;
    // Matches the 1024×768 screen the tests sample pixels from.
    WindowRect mViewport{0, 0, 1024, 768};
    std::vector<InputEvent> mPending;
};

class RecordingMusic : public MusicInterface {
public:
    void SetVolume(double v) override { mVolume = v; }
    double mVolume = -1;
};

class RecordingSound : public SoundManager {};

} // namespace Fen
