// AppBase: recording every handled input event into a demo file, and playing it back
// with the playback keys (speed, pause, single steps, jumps and markers).
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>

#include "framework/app/AppBase.h"
#include "framework/app/Demo.h"
#include "framework/util/Random.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/Window.h"

namespace Fen {

namespace {
// Ids of the two playback dialogs; OnDialogButtonReleased compares the open dialog's id against
// them.
enum { DIALOG_JUMP_TO_TIME = 0x7D01, DIALOG_MARKER_LIST = 0x7D02 };

// Turns an update count into minutes and seconds of game time, and the 64-bit product keeps long
// runs from overflowing. With a 10 ms step, 9000 updates make 90000 ms, which is 90 s and is shown
// as 1:30.
std::wstring TimeText(int updates, int stepMs) {
    int secs = int(int64_t(updates) * stepMs / 1000);
    wchar_t buf[32];
    std::swprintf(buf, 32, L"%d:%02d", secs / 60, secs % 60);
    return buf;
}
} // namespace

// Number 3 gives the common data folder plus /3.dmo.
std::string AppBase::NumberedDemoFile(int number) const {
    char name[32];
    std::snprintf(name, sizeof name, "%d.dmo", number);
    return mCommonDataFolder + "/" + name;
}

// Turns the numbered switches into a file name, then starts either playback or recording. When
// both are asked for, playback wins and recording is switched off.
void AppBase::StartDemo() {
    if (mPlayNumber > 0) {
        mPlayingDemo = true;
        mDemoFileName = NumberedDemoFile(mPlayNumber);
    }
    if (mRecordNumberLimit > 0) {
        // Record into the first free number, or over the oldest of 1..limit.
        mRecordingDemo = true;
        // With a limit of 3, where 1.dmo and 2.dmo exist but 3.dmo does not, stat fails on 3 and 3
        // is picked. When every file exists, the strict comparison keeps the lowest number among
        // equally old files.
        int pick = 1;
        time_t oldest = 0;
        for (int i = 1; i <= mRecordNumberLimit; ++i) {
            struct stat st;
            if (stat(NumberedDemoFile(i).c_str(), &st) != 0) {
                pick = i;
                break;
            }
            if (i == 1 || st.st_mtime < oldest) {
                oldest = st.st_mtime;
                pick = i;
            }
        }
        mDemoFileName = NumberedDemoFile(pick);
    }

    if (mPlayingDemo) {
        mDemoPlayer = std::make_unique<DemoPlayer>();
        std::string error;
        // A demo that cannot be opened is fatal: the message is shown and the program exits.
        if (!mDemoPlayer->Open(mDemoFileName, mProductName, error)) {
            mDemoPlayer.reset();
            mPlayingDemo = false;
            ShowFatalError(error);
            std::exit(0);
        }
        // Reseeding with the recorded seed and taking the recorded window mode makes the replayed
        // events meet the same random sequence and screen mode as when they were recorded.
        SeedRandom(mDemoPlayer->Header().seed);
        mWindowedMode = mDemoPlayer->Header().windowed;
        mDemoSavedMusic = mMusicLevel;
        mDemoSavedSound = mSoundLevel;
        mRecordingDemo = false;
    } else if (mRecordingDemo) {
        // The seed comes from the clock and is handed to the recorder, so that playback can reseed
        // with it.
        uint32_t seed = mClock->Ticks();
        SeedRandom(seed);
        mDemoRecorder = std::make_unique<DemoRecorder>();
        mDemoRecorder->Start(mDemoFileName, mProductName, seed, mWindowedMode);
    }
}

// Live window events are mostly dropped: Close shuts down and characters go to the playback keys.
// Mouse and key events reach HandleInput only while a playback dialog is open. The recorded events
// whose update has come are then appended to mDeferredMessages.
void AppBase::PumpDemoPlayback() {
    // The window's own input is not the game's during playback: only closing the window
    // and the playback keys count.
    if (mWindow) {
        std::vector<InputEvent> live;
        mWindow->PumpEvents(live);
        for (const InputEvent& e : live) {
            if (e.type == InputType::Close) ShutDownApp();
            else if (e.type == InputType::Char) DemoPlaybackKey(e.ch);
            else if (mDemoDialog && (e.type == InputType::MouseMove || e.type == InputType::MouseDown ||
                                     e.type == InputType::MouseUp || e.type == InputType::KeyDown ||
                                     e.type == InputType::KeyUp))
                HandleInput(e);  // the playback's own dialogs take live input
        }
    }
    if (!mDemoPlayer) return;
    for (const InputEvent& e : mDemoPlayer->TakeDue(mUpdateCount)) mDeferredMessages.push_back(e);
    // Playback ends once the player has nothing left and the update count has reached its
    // reference update. Clearing fast-forward, speed and pause hands normal timing back.
    if (mDemoPlayer->Finished() && mUpdateCount >= mDemoPlayer->ReferenceUpdate()) {
        // The recording is over: the player has the game back.
        mPlayingDemo = false;
        mFastForwardTo = -1;
        mSpeedFactor = 1.0;
        mPaused = false;
    }
}

// Only forward jumps are taken: a target at or before the current update is ignored.
void AppBase::FastForwardTo(int update) {
    if (update > mUpdateCount) mFastForwardTo = update;
}

// Returns true while a fast-forward runs, after calling DoUpdateFrames when the state is Ready and
// then marking the step Done. On reaching the target, or once playback has stopped, it clears the
// target. It also restarts the time accounting from now, so the skipped real time is not caught
// up, and redraws every widget.
bool AppBase::DemoFastForwardStep() {
    if (mFastForwardTo < 0) return false;
    if (mUpdateCount >= mFastForwardTo || !mPlayingDemo) {
        mFastForwardTo = -1;
        mUpdateTimeAcc = 0;
        mLastTimeCheck = mClock->Ticks();
        mWidgetManager->InvalidateAll();
        return false;
    }
    if (mUpdateState == UpdateState::Ready) {
        DoUpdateFrames();
        DeleteWaitingWidgets();
        // Show a frame now and then so that the player sees the run go by.
        if (mUpdateCount % 50 == 0) {
            mHasPendingDraw = true;
            mForceDraw = true;
            DrawDirtyStuff();
        }
    }
    mUpdateState = UpdateState::Done;
    return true;
}

void AppBase::DemoPlaybackKey(uint32_t ch) {
    if (mDemoDialog) {
        // The playback's own dialog is open: keys type into it.
        mWidgetManager->OnChar(wchar_t(ch));
        return;
    }
    const int perSecond = 1000 / mUpdateStepMs;
    const int reference = mDemoPlayer ? mDemoPlayer->ReferenceUpdate() : mUpdateCount;
    switch (ch) {
    // Speed changes multiply, so two presses of + give 2.25.
    case '+': mSpeedFactor *= 1.5; break;
    case '-': mSpeedFactor /= 1.5; break;
    case '=': mSpeedFactor = 1.0; break;
    // These keys jump to the reference update or to a fixed number of seconds before it. With
    // reference 30000 and a 10 ms step (100 per second), key 4 targets 18000, which is ignored if
    // already passed.
    case '0': FastForwardTo(reference); break;
    case '4': FastForwardTo(reference - 120 * perSecond); break;
    case '5': FastForwardTo(reference - 90 * perSecond); break;
    case '6': FastForwardTo(reference - 60 * perSecond); break;
    case '7': FastForwardTo(reference - 30 * perSecond); break;
    case '8': FastForwardTo(reference - 10 * perSecond); break;
    case '9': FastForwardTo(reference - 5 * perSecond); break;
    case 'm': case 'M':
        if (mDemoPlayer) FastForwardTo(mDemoPlayer->NextMarker(mUpdateCount));
        break;
    case 'n': case 'N':
        mStepOnce = true;
        break;
    case 'p': case 'P':
        // Restarting the time check on both pause and resume keeps the time before the toggle from
        // counting as elapsed.
        mPaused = !mPaused;
        mUpdateTimeAcc = 0;
        mLastTimeCheck = mClock->Ticks();
        break;
    case 'j': case 'J':
    case 'l': case 'L': {
        if (mDemoDialog) break;
        bool jump = ch == 'j' || ch == 'J';
        std::wstring lines;
        if (!jump && mDemoPlayer) {
            for (int m : mDemoPlayer->Header().markers)
                lines += TimeText(m, mUpdateStepMs) + L"\n";
            if (lines.empty()) lines = L"(none)";
        }
        mDemoDialog = new Dialog(nullptr, nullptr, jump ? DIALOG_JUMP_TO_TIME : DIALOG_MARKER_LIST,
                                 true, jump ? L"Jump To Time" : L"Marker List",
                                 jump ? L"Seconds from the start:" : lines, L"",
                                 jump ? Dialog::BUTTONS_OK_CANCEL : Dialog::BUTTONS_FOOTER);
        if (!jump) mDemoDialog->mFooter = L"OK";
        mDemoDialog->mDialogListener = this;
        // The dialog is a centred 360 by 240 box. The jump dialog adds an edit field for the
        // seconds, and that field takes the focus so that typed keys go into it.
        mDemoDialog->SetBounds(mScreenWidth / 2 - 180, mScreenHeight / 2 - 120, 360, 240);
        if (jump) {
            mDemoTimeEdit = new EditWidget(0, nullptr);
            mDemoTimeEdit->SetBounds(40, 110, 280, 26);
            mDemoDialog->AddChild(mDemoTimeEdit);
        }
        mWidgetManager->AddChild(mDemoDialog);
        if (mDemoTimeEdit) mWidgetManager->FocusOn(mDemoTimeEdit);
        break;
    }
    default:
        break;
    }
}

// Dialogs other than the open playback one are ignored. For a jump confirmed with OK, seconds
// become updates: 90 at a 10 ms step gives 9000. Zero, a negative number or unparsable text gives
// no jump. The dialog is then removed, deleted later, and both pointers are cleared so that
// another can open.
void AppBase::OnDialogButtonReleased(int dialogId, int buttonId) {
    if (!mDemoDialog || dialogId != mDemoDialog->mDialogId) return;
    if (dialogId == DIALOG_JUMP_TO_TIME && buttonId == Dialog::ID_OK && mDemoTimeEdit) {
        long secs = std::wcstol(mDemoTimeEdit->GetText().c_str(), nullptr, 10);
        if (secs > 0) FastForwardTo(int(secs) * (1000 / mUpdateStepMs));
    }
    mWidgetManager->RemoveChild(mDemoDialog);
    DeleteWidgetLater(mDemoDialog);
    mDemoDialog = nullptr;
    mDemoTimeEdit = nullptr;
}

// Writes the recording with the final update count; a failed write is only reported on stderr.
void AppBase::FinishDemo() {
    if (mDemoRecorder && mDemoRecorder->IsRecording() && !mDemoRecorder->Finish(mUpdateCount))
        std::fprintf(stderr, "Can't write demo file: \"%s\"\n", mDemoFileName.c_str());
}

} // namespace Fen
