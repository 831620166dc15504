// The frame loop: one logic update per mUpdateStepMs, drawing at most once per display
// refresh, catching up after stalls only up to a cap, and never spinning: the loop
// sleeps for the time left to the next update.
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "framework/app/AppBase.h"
#include "framework/app/InputScript.h"
#include "framework/graphics/Graphics.h"
#include "framework/resources/SysFont.h"
#include "framework/sound/AudioMixer.h"
#include "framework/sound/MusicInterface.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/Clock.h"
#include "platform/Window.h"

namespace Fen {

namespace {
constexpr double kMaxAccumulatedMs = 200.0;  // a stalled machine drops time beyond this
}

void AppBase::RunLoop() {
    while (!mShutdown) {
        mExitToTop = false;
        StepUntilUpdate();
    }
}

bool AppBase::StepUntilUpdate() {
    bool updated = false;
    while (ProcessStep(updated)) {
        if (updated) return true;
    }
    return false;
}

bool AppBase::ProcessStep(bool& updated) {
    updated = false;
    if (mExitToTop) return false;
    if (mUpdateState == UpdateState::Done) mUpdateState = UpdateState::Idle;

    ++mNestingDepth;
    if (mUpdateState == UpdateState::Idle) {
        if (mPlayingDemo) {
            PumpDemoPlayback();
        } else if (mWindow) {
            std::vector<InputEvent> events;
            mWindow->PumpEvents(events);
            mDeferredMessages.insert(mDeferredMessages.end(), events.begin(), events.end());
        }
        if (mDeferredRead < mDeferredMessages.size()) {
            InputEvent e = mDeferredMessages[mDeferredRead++];
            if (mDeferredRead == mDeferredMessages.size()) {
                mDeferredMessages.clear();
                mDeferredRead = 0;
            }
            ProcessDeferredMessage(e);
        } else {
            mUpdateState = UpdateState::Ready;
        }
    } else if (mPopupShowing) {
        mClock->Sleep(int(1000 / mPacingRate));
    } else {
        int before = mUpdateCount;
        TimedStep(true);
        updated = mUpdateCount != before;
    }
    --mNestingDepth;
    return true;
}

bool AppBase::IsVSyncDriven() const {
    bool fullscreen = !mWindowedMode;
    // A fast run paces itself by its virtual clock: presenting takes no game time there.
    return mPaceByRefresh && !mPlayingDemo && !mFastRun && !mLastDrawWasEmpty && !mVSyncBroken &&
           (fullscreen || (mWaitForRefresh && !mTimedRefreshWait));
}

void AppBase::AccumulateTime(uint32_t now) {
    double elapsed = double(uint32_t(now - mLastTimeCheck));
    mLastTimeCheck = now;
    mUpdateTimeAcc = std::min(mUpdateTimeAcc + elapsed, kMaxAccumulatedMs);
    mRelaxBacklogMs = std::max(0.0, mRelaxBacklogMs - elapsed);
}

void AppBase::RunVSyncBrokenTest() {
    // A display that delivers 100 updates' worth of frames in at most 800 ms runs at
    // least 25 % faster than it claims; three such seconds in a row and vsync pacing
    // is given up for the rest of the run.
    int perSecond = (1000 + mUpdateStepMs - 1) / mUpdateStepMs;
    uint32_t now = mClock->Ticks();
    if (mVSyncTestUpdates == 0) mVSyncTestStart = now;
    if (++mVSyncTestUpdates < perSecond) return;
    if (uint32_t(now - mVSyncTestStart) <= 800) {
        if (++mVSyncBrokenCount >= 3) mVSyncBroken = true;
    } else {
        mVSyncBrokenCount = 0;
    }
    mVSyncTestUpdates = 0;
}

bool AppBase::TimedStep(bool allowSleep) {
    if (mLoadingFailed) ShutDownApp();
    if (mFastRun && IsLoadingThreadRunning()) {
        // The loading thread takes what real time it needs; game time waits for it, so
        // that a fast run reaches every screen at the same update whatever the machine.
        SystemClock().Sleep(1);
        return true;
    }

    uint32_t passStart = mClock->Ticks();
    int slept = 0;
    bool vsyncDriven = IsVSyncDriven();

    float frameTime, updatesPerStep;
    if (mPaceByRefresh) {
        frameTime = (1000.0f / float(mPacingRate)) / float(mSpeedFactor);
        updatesPerStep = 1000.0f / float(mUpdateStepMs * mPacingRate);
    } else {
        frameTime = float(mUpdateStepMs) / float(mSpeedFactor);
        updatesPerStep = 1.0f;
    }

    if (mPlayingDemo && DemoFastForwardStep()) return true;

    if (mPaused && mStepOnce && mUpdateState == UpdateState::Ready) {
        // Playback paused: exactly one update, then wait again.
        mStepOnce = false;
        DoUpdateFrames();
        mHasPendingDraw = true;
        mForceDraw = true;
    }

    if (!mPaused && mSpeedFactor > 0) {
        if (!vsyncDriven || mUpdateState == UpdateState::Ready) AccumulateTime(mClock->Ticks());

        bool updated = false;
        if (mUpdateState == UpdateState::Ready) {
            ++mNonDrawCount;
            bool loadingPending = mLoadingThreadStarted && !mLoadingThreadCompleted;
            if (mNonDrawCount < int(std::ceil(10 * mSpeedFactor)) || loadingPending) {
                bool doUpdate = vsyncDriven
                    ? (!mHasPendingDraw || mUpdateTimeAcc >= int(frameTime * 0.75f))
                    : mUpdateTimeAcc >= frameTime;
                if (doUpdate) {
                    if (mSpeedFactor == 1.0 && !mPlayingDemo) RunVSyncBrokenTest();
                    bool real = DoUpdateFrames();
                    mHasPendingDraw = true;
                    if (real) {
                        mUpdateState = UpdateState::Updated;
                        updated = true;
                    }
                }
            }
        } else if (mUpdateState == UpdateState::Updated) {
            mUpdateState = UpdateState::Done;
            mPendingUpdatesAcc += updatesPerStep - 1.0f;
            DeleteWaitingWidgets();
            while (mPendingUpdatesAcc >= 1.0) {
                ++mNonDrawCount;
                if (!DoUpdateFrames()) break;
                DeleteWaitingWidgets();
                mPendingUpdatesAcc -= 1.0;
            }
            UpdateSmooth(updatesPerStep);
            DeleteWaitingWidgets();
            if (vsyncDriven)
                mUpdateTimeAcc = std::max(0.0, mUpdateTimeAcc - (frameTime + 0.2));
            else
                mUpdateTimeAcc -= frameTime;
            if (mRelaxBacklogMs > 0) mUpdateTimeAcc = 0;
            updated = true;
        }

        if (!updated) {
            mUpdateState = UpdateState::Done;
            mNonDrawCount = 0;
            if (mHasPendingDraw) {
                DrawDirtyStuff();
            } else {
                // Rounded up: a fraction of a millisecond left would otherwise spin the
                // loop until the clock ticks over.
                int wait = int(std::ceil(frameTime - mUpdateTimeAcc));
                if (wait > 0) {
                    if (!allowSleep) return false;
                    ++mSleepCount;
                    mClock->Sleep(wait);
                    slept += wait;
                }
            }
        }
    } else {
        mUpdateState = UpdateState::Done;
        // Paused: nothing to update, but the screen still answers and the loop sleeps.
        if (mHasPendingDraw || mForceDraw) {
            DrawDirtyStuff();
        } else if (allowSleep) {
            ++mSleepCount;
            mClock->Sleep(mUpdateStepMs);
            slept += mUpdateStepMs;
        }
        mLastTimeCheck = mClock->Ticks();
    }

    if (mYieldMainThread) {
        // While loading, the main thread keeps to about a third of the processor.
        int elapsed = int(uint32_t(mClock->Ticks() - passStart)) - slept;
        int wait = std::min(250, 2 * elapsed - slept);
        if (wait >= 0) {
            if (!allowSleep) return false;
            mClock->Sleep(wait);
        }
    }

    DeleteWaitingWidgets();
    return true;
}

bool AppBase::DoUpdateFrames() {
    if (mScreenSaverRunning) return false;
    if (mLoadingThreadCompleted && !mLoadingCompletedHandled) {
        mLoadingCompletedHandled = true;
        mYieldMainThread = false;
        OnLoadingThreadDone();
    }
    UpdateLogic();
    return true;
}

void AppBase::UpdateLogic() {
    ++mUpdateCount;
    if (mCrashRequested) {
        // Exercises the crash report: nothing is saved on the way down.
        mCrashRequested = false;
        std::raise(SIGSEGV);
    }
    if (mInputScript || mQuitAfterMs >= 0) RunAutomation();
    if (!mMinimised) mWidgetManager->UpdateFrame();
    if (mMusicInterface) mMusicInterface->Update();
    if (mFastMixer) {
        const int frames = AudioMixer::kRate * mUpdateStepMs / 1000;
        mFastAudio.resize(size_t(frames) * 2);
        mFastMixer->Mix(mFastAudio.data(), frames);
    }
}

void AppBase::UpdateSmooth(float fraction) {
    if (mPaceByRefresh && !mMinimised) mWidgetManager->UpdateFrameSmooth(fraction);
}

bool AppBase::DrawDirtyStuff() {
    if (mDisplayNeedsRebuild) {
        // Nothing can be shown until the display is back; the rebuild marks every widget
        // dirty, so the next draw redraws the whole screen. Until then the loop waits for
        // the next update instead of trying again at once.
        Redraw(nullptr);
        mHasPendingDraw = false;
        return false;
    }
    if (mFastRun && mUpdateCount - mFastDrawnAt < kFastDrawEvery && !mShutdown) {
        // Nobody watches a fast run: the screen is drawn now and then (and for every
        // screenshot); what changed meanwhile stays marked and is drawn then.
        mHasPendingDraw = false;
        mForceDraw = false;
        mLastDrawWasEmpty = false;
        return true;
    }
    mFastDrawnAt = mUpdateCount;
    uint32_t now = mClock->Ticks();
    if (mWindow && uint32_t(now - mLastScreenSaverCheck) >= 1000) {
        mLastScreenSaverCheck = now;
        bool running = mWindow->IsScreenSaverRunning();
        if (mScreenSaverRunning && !running) mWidgetManager->InvalidateAll();
        mScreenSaverRunning = running;
    }
    if (mScreenSaverRunning) return false;

    // The frame-rate display is drawn over the screen: what lies under it is redrawn.
    if (mShowFps) mWidgetManager->InvalidateScreenRect(FpsRect());
    // So is the notice line, and its place once more after it went.
    if (mNoticeDrawn || IsNoticeShown()) mWidgetManager->InvalidateAll();
    if (mCheckDraws && !mCheckImage) {
        mCheckImage = std::make_unique<MemoryImage>(mScreenImage.GetWidth(), mScreenImage.GetHeight());
        mWidgetManager->SetCheckImage(mCheckImage.get());
    }
    const int64_t mismatchesBefore = mWidgetManager->CheckMismatches();
    uint32_t drawStart = mClock->Ticks();
    bool drew = mWidgetManager->DrawScreen();
    uint32_t drawEnd = mClock->Ticks();
    if (mWidgetManager->CheckMismatches() != mismatchesBefore) {
        const Rect r = mWidgetManager->LastMismatch();
        std::fprintf(stderr, "draw check: %lld pixels differ from a full draw at update %d, in %d,%d %dx%d\n",
                     (long long)(mWidgetManager->CheckMismatches() - mismatchesBefore), mUpdateCount,
                     r.mX, r.mY, r.mWidth, r.mHeight);
    }
    bool tooSoon = int32_t(drawEnd - mNextDrawTick) < 0;
    if ((!drew && uint32_t(drawEnd - mLastDrawTick) < 1000 && !mForceDraw) || tooSoon) {
        mHasPendingDraw = false;
        mLastDrawWasEmpty = true;
        return false;
    }
    mLastDrawWasEmpty = false;

    ++mDrawCount;
    uint32_t drawTime = drawEnd - drawStart;
    mDrawTimeMs += drawTime;
    if (mShowFps) DrawFps(drawEnd);
    DrawNotice();

    if (mWindowedMode && mWaitForRefresh && mTimedRefreshWait) {
        // Pace windowed drawing by the refresh period ourselves.
        int wait = int(mRefreshPeriodMs) - int(uint32_t(mClock->Ticks() - mLastPresentTick));
        if (wait > 0) mClock->Sleep(wait);
    }

    uint32_t presentStart = mClock->Ticks();
    Redraw(nullptr);
    uint32_t presentEnd = mClock->Ticks();
    mPresentTimeMs += presentEnd - presentStart;
    mLastPresentTick = presentEnd;
    AccumulateTime(presentEnd);

    if (IsLoadingThreadRunning()) {
        uint32_t base = int32_t(mNextDrawTick - presentEnd) < 0 ? presentEnd : mNextDrawTick;
        mNextDrawTick = base + std::max<uint32_t>(drawTime, 15) + 35;
    } else {
        mNextDrawTick = presentEnd;
    }
    mLastDrawTick = presentEnd;
    mHasPendingDraw = false;
    mForceDraw = false;
    return true;
}

void AppBase::Redraw(const Rect* /*rect*/) {
    if (mShutdown || !mWindow) return;
    ++mPresentCount;
    mScreenImage.DisplayCopyMade();
    // Only the areas the widgets drew (and the frame rate) changed since the last frame:
    // the window compares those alone. With none known it compares everything.
    std::vector<Rect> drawn = mWidgetManager->TakeDrawnRects();
    if (!drawn.empty() && !mDisplayNeedsRebuild) {
        if (mShowFps) drawn.push_back(FpsRect());
        std::vector<WindowRect> areas;
        areas.reserve(drawn.size());
        for (const Rect& r : drawn) areas.push_back(WindowRect{r.mX, r.mY, r.mWidth, r.mHeight});
        mWindow->HintChangedAreas(areas);
    }
    if (!mDisplayNeedsRebuild &&
        mWindow->Present(mScreenImage.GetBits(), mScreenImage.GetWidth(), mScreenImage.GetHeight()))
        return;

    // The display was lost: rebuild it at most once a second (at once after the application
    // became active), never while minimised.
    mDisplayNeedsRebuild = true;
    uint32_t now = mClock->Ticks();
    if (mMinimised || (!mRebuildAtOnce && uint32_t(now - mLastRebuildTick) < 1000)) return;
    mLastRebuildTick = now;
    mRebuildAtOnce = false;
    std::string error;
    if (!mWindow->Rebuild(error)) return;
    mDisplayNeedsRebuild = false;
    RecreateSurfaces();
    UpdateMouseMapping();
    mWidgetManager->InvalidateAll();
}

void AppBase::DrawFps(uint32_t now) {
    ++mFpsFrames;
    if (uint32_t(now - mFpsSince) >= 1000) {
        mFpsShown = int(uint64_t(mFpsFrames) * 1000 / std::max<uint32_t>(1, now - mFpsSince));
        mFpsFrames = 0;
        mFpsSince = now;
    }
    if (!mFpsFont) mFpsFont = std::make_unique<SysFont>("DejaVu Sans", 10, true);
    char text[32];
    std::snprintf(text, sizeof text, "FPS: %d", mFpsShown);
    const std::wstring wide(text, text + std::strlen(text));
    Graphics g(&mScreenImage);
    g.SetBaseClip(FpsRect());
    g.UseFont(mFpsFont.get());
    g.UseColour(Colour(255, 255, 255));
    g.Text(wide, mScreenWidth - 10 - mFpsFont->StringWidth(wide), mScreenHeight - 10);
}

// Where the frame rate is written: the text is right-aligned 10 pixels from the corner.
Rect AppBase::FpsRect() const { return Rect(mScreenWidth - 130, mScreenHeight - 34, 130, 34); }

void AppBase::DeleteWidgetLater(Widget* widget) {
    if (!widget) return;
    for (const auto& entry : mDeleteLater)
        if (entry.second == widget) return;
    mDeleteLater.emplace_back(mNestingDepth, widget);
}

void AppBase::DeleteWaitingWidgets() {
    // Widgets queued by an outer, still running step wait until that step has returned.
    std::vector<Widget*> doomed;
    auto keep = std::stable_partition(mDeleteLater.begin(), mDeleteLater.end(),
                                      [&](const auto& e) { return e.first < mNestingDepth; });
    for (auto it = keep; it != mDeleteLater.end(); ++it) doomed.push_back(it->second);
    mDeleteLater.erase(keep, mDeleteLater.end());
    for (Widget* w : doomed) {
        if (w->mParent) w->mParent->RemoveChild(w);
        delete w;
    }
}

} // namespace Fen
