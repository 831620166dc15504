// AppBase: window input into the widget manager, and the automation read from the
// environment (input scripts, screenshots, a fixed run length, a fixed seed).
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "framework/app/AppBase.h"
#include "framework/app/Demo.h"
#include "framework/app/InputScript.h"
#include "framework/graphics/codecs/PngCodec.h"
#include "framework/sound/AudioBackends.h"
#include "framework/sound/AudioMixer.h"
#include "framework/sound/SilentAudioDevice.h"
#include "framework/util/Random.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/Window.h"

namespace Fen {

// Deferred messages take the same path as live input, recording included.
void AppBase::ProcessDeferredMessage(const InputEvent& e) { HandleInput(e); }

// Recording happens before dispatch, stamped with the current update count. While recording, a
// Pause press only adds a marker and is consumed. Its release is kept out of the file but still
// reaches the widget manager.
void AppBase::HandleInput(const InputEvent& e) {
    WidgetManager& wm = *mWidgetManager;
    if (mDemoRecorder && mDemoRecorder->IsRecording()) {
        // The Pause key sets a marker in the recording instead of reaching the game.
        if (e.type == InputType::KeyDown && e.key == KEYCODE_PAUSE) {
            mDemoRecorder->AddMarker(mUpdateCount);
            return;
        }
        if (!(e.type == InputType::KeyUp && e.key == KEYCODE_PAUSE)) mDemoRecorder->Record(mUpdateCount, e);
    }
    switch (e.type) {
    case InputType::MouseMove:
        if (mMouseButtons != 0) wm.OnMouseDrag(e.x, e.y);
        else wm.OnMouseMove(e.x, e.y);
        break;
    case InputType::MouseDown:
        // Button bits come from the click count. A count of 1 or 2 sets bit 1, a negative count
        // sets bit 2 and any other count sets bit 4, so ClickCountFor's right (-1) and middle (3)
        // land on bits 2 and 4.
        mMouseButtons |= e.clickCount > 0 && e.clickCount < 3 ? 1 : e.clickCount < 0 ? 2 : 4;
        // The mouse stays captured while any bit is set and is released when the last button goes
        // up.
        if (mWindow) mWindow->CaptureMouse(true);
        wm.OnMousePress(e.x, e.y, e.clickCount);
        break;
    case InputType::MouseUp:
        mMouseButtons &= ~(e.clickCount > 0 && e.clickCount < 3 ? 1 : e.clickCount < 0 ? 2 : 4);
        if (mMouseButtons == 0 && mWindow) mWindow->CaptureMouse(false);
        wm.OnMouseRelease(e.x, e.y, e.clickCount);
        break;
    case InputType::MouseWheel:
        wm.OnMouseWheel(e.wheel);
        break;
    case InputType::MouseLeave:
        wm.OnMouseOutside();
        break;
    case InputType::KeyDown: {
        bool ctrl = wm.IsKeyDown(KEYCODE_CONTROL), alt = wm.IsKeyDown(KEYCODE_MENU);
        // Alt+Return toggles full-screen and F12 takes a screenshot. Neither key reaches the hook
        // or the widgets, and key repeats do not trigger them.
        if (e.key == KEYCODE_RETURN && alt && !e.repeat) {
            SwitchScreenMode(!mWindowedMode);
            break;
        }
        if (e.key == KEYCODE_F12) {
            if (!e.repeat) TakeScreenshot();
            break;
        }
        // A hook returning true consumes the key; the default hook returns false.
        if (KeyDownHook(e.key, ctrl, alt)) break;
        wm.OnKeyPress(e.key);
        break;
    }
    case InputType::KeyUp:
        wm.OnKeyRelease(e.key);
        break;
    case InputType::Char:
        SysCharHook(e.ch);
        wm.OnChar(wchar_t(e.ch));
        break;
    case InputType::FocusGained:
        mActive = true;
        if (!mMinimised) GotFocus();
        break;
    case InputType::FocusLost:
        mActive = false;
        LostFocus();
        break;
    // The application has focus while it is active and not minimised: a minimised window
    // loses it even when the platform sends no focus event of its own.
    case InputType::Minimised:
        // The flag makes repeated minimise events mute and drop focus only once.
        if (!mMinimised) {
            mMinimised = true;
            MuteOn(true);
            LostFocus();
        }
        break;
    case InputType::Restored:
        // QueryRestoreHook can refuse the restore, which leaves the app minimised and muted. The
        // mouse mapping is refreshed either way.
        if (mMinimised && QueryRestoreHook()) {
            mMinimised = false;
            MuteOff(true);
            wm.InvalidateAll();
            if (mActive) GotFocus();
        }
        UpdateMouseMapping();
        break;
    case InputType::Maximised:
        // A window may not be maximised: that is what full-screen is for.
        if (mWindowedMode) SwitchScreenMode(false);
        break;
    case InputType::Exposed:
        UpdateMouseMapping();
        wm.InvalidateAll();
        mForceDraw = true;
        break;
    case InputType::Close:
        CloseRequest();
        ShutDownApp();
        break;
    }
}

bool AppBase::KeyDownHook(int /*key*/, bool /*ctrl*/, bool /*alt*/) { return false; }

// --- automation ----------------------------------------------------------------------

namespace {
// The clock of a fast run: it stands still while the program works and moves on by what
// the loop would have waited, so no time passes between two updates but their own.
class VirtualClock : public Clock {
public:
    // Time is held in microseconds from the given millisecond start, so Counter runs at 1 MHz and
    // Ticks truncates to whole milliseconds.
    explicit VirtualClock(uint32_t startMs) : mNowUs(int64_t(startMs) * 1000) {}
    uint32_t Ticks() override { return uint32_t(mNowUs / 1000); }
    int64_t Counter() override { return mNowUs; }
    int64_t CounterFrequency() override { return 1000000; }
    // Only Sleep moves time on, and only by positive amounts; the yield still lets other threads
    // run.
    void Sleep(int ms) override {
        if (ms > 0) mNowUs += int64_t(ms) * 1000;
        std::this_thread::yield();
    }

private:
    int64_t mNowUs;
};
} // namespace

// A second call does nothing. The virtual clock starts at the current ticks so that time stays
// continuous; mFastClock owns it while mClock points at it. If the silent mixer fails to open, it
// is dropped.
void AppBase::EnableFastRun() {
    if (mFastRun) return;
    mFastRun = true;
    mFastClock = std::make_unique<VirtualClock>(mClock->Ticks());
    mClock = mFastClock.get();
    // Sounds play in game time as well: on a silent output that the loop pulls.
    mFastMixer = SharedAudioMixer();
    std::string error;
    if (!mFastMixer->Open(std::make_unique<SilentAudioDevice>(false), error)) mFastMixer.reset();
}

void AppBase::DrawForShot() {
    // Only a fast run redraws the whole screen before a shot is written from mScreenImage.
    if (mFastRun && mWidgetManager) mWidgetManager->DrawScreen();
}

void AppBase::ApplyAutomation() {
    // The seed is read as decimal, and text that does not parse gives 0. The FPS and draw-check
    // switches need a leading 1.
    if (const char* seed = std::getenv("FEN_SEED"); seed && *seed) {
        mStartSeed = uint32_t(std::strtoul(seed, nullptr, 10));
        SeedRandom(mStartSeed);
    }
    if (const char* shot = std::getenv("FEN_SHOT"); shot && *shot) mShotPath = shot;
    if (const char* fps = std::getenv("FEN_SHOW_FPS"); fps && *fps == '1') mShowFps = true;
    if (const char* check = std::getenv("FEN_CHECK_DRAW"); check && *check == '1') mCheckDraws = true;
    // A fast run needs FEN_HEADLESS set to something other than empty or 0; otherwise a message is
    // printed and the run stays paced.
    if (const char* fast = std::getenv("FEN_FAST"); fast && *fast == '1') {
        const char* headless = std::getenv("FEN_HEADLESS");
        if (headless && *headless && std::string(headless) != "0") EnableFastRun();
        else std::fprintf(stderr, "FEN_FAST: only with FEN_HEADLESS=1; the run is paced\n");
    }
    if (const char* quit = std::getenv("FEN_QUIT_AFTER_MS"); quit && *quit)
        mQuitAfterMs = std::strtoll(quit, nullptr, 10);
    // The script is kept even when loading reports errors; each error is printed.
    if (const char* input = std::getenv("FEN_INPUT"); input && *input) {
        auto script = std::make_unique<InputScript>();
        std::vector<std::string> errors;
        script->Load(input, errors);
        for (const auto& e : errors) std::fprintf(stderr, "FEN_INPUT: %s\n", e.c_str());
        mInputScript = std::move(script);
    }
}

// Script coordinates are logical screen pixels; the events carry window pixels.
static void LogicalToWindow(const WindowRect& view, int logicalW, int logicalH, int& x, int& y) {
    // An empty viewport leaves the point unchanged. Otherwise the point is scaled with rounding
    // and offset: with logical width 800 and a viewport at x 40 that is 1200 wide, x 100 gives
    // (120000 + 600) / 800 = 150, which becomes 190.
    if (view.width <= 0 || view.height <= 0) return;
    x = view.x + int((int64_t(x) * view.width + view.width / 2) / logicalW);
    y = view.y + int((int64_t(y) * view.height + view.height / 2) / logicalH);
}

// Right gives -1 and middle gives 3, which HandleInput maps to bits 2 and 4. Any other name is a
// plain left click, for press and release alike.
static int ClickCountFor(const std::string& button, bool down) {
    if (button == "right") return -1;
    if (button == "middle") return 3;
    (void)down;
    return 1;
}

// Returns false for an unknown verb or key name, a shot without a path, or a PNG that cannot be
// written. Missing arguments read as 0. Points are scaled into window pixels, with the whole
// logical screen as the viewport when there is no window.
bool AppBase::RunScriptEntry(const ScriptEntry& entry) {
    auto argInt = [&](size_t i) { return i < entry.args.size() ? std::atoi(entry.args[i].c_str()) : 0; };
    auto point = [&](int& x, int& y) {
        x = argInt(0);
        y = argInt(1);
        WindowRect view{0, 0, mScreenWidth, mScreenHeight};
        if (mWindow) view = mWindow->GetViewport();
        LogicalToWindow(view, mScreenWidth, mScreenHeight, x, y);
    };
    const std::string& v = entry.verb;
    InputEvent e;
    if (v == "move") {
        e.type = InputType::MouseMove;
        point(e.x, e.y);
        QueueInput(e);
    } else if (v == "click" || v == "down" || v == "up") {
        std::string button = entry.args.size() > 2 ? entry.args[2] : "left";
        point(e.x, e.y);
        InputEvent move = e;
        move.type = InputType::MouseMove;
        QueueInput(move);
        if (v != "up") {
            e.type = InputType::MouseDown;
            e.clickCount = ClickCountFor(button, true);
            QueueInput(e);
        }
        if (v != "down") {
            e.type = InputType::MouseUp;
            e.clickCount = ClickCountFor(button, false);
            QueueInput(e);
        }
    } else if (v == "key") {
        // An unknown key name queues nothing. A known key gives a press, then the matching control
        // character for Backspace, Tab, Return and Escape, then a release.
        int key = entry.args.empty() ? 0 : KeyCodeFromName(entry.args[0].c_str());
        if (key == KEYCODE_UNKNOWN) return false;
        e.type = InputType::KeyDown;
        e.key = key;
        QueueInput(e);
        // As from the window: control keys also arrive as characters.
        uint32_t ch = key == KEYCODE_BACK ? 8 : key == KEYCODE_TAB ? 9
                    : key == KEYCODE_RETURN ? 13 : key == KEYCODE_ESCAPE ? 27 : 0;
        if (ch) {
            InputEvent c;
            c.type = InputType::Char;
            c.ch = ch;
            QueueInput(c);
        }
        e.type = InputType::KeyUp;
        QueueInput(e);
    } else if (v == "char") {
        // UTF-8 text, one Char event per code point.
        const std::string& s = entry.rest;
        for (size_t i = 0; i < s.size();) {
            unsigned char c = static_cast<unsigned char>(s[i]);
            uint32_t cp = c;
            // The lead byte sets how many continuation bytes follow and masks its own payload: for
            // C3 A9, 0xC3 & 0x1F is 3 and (3 << 6) | 0x29 is 0xE9. A sequence cut short by the end
            // of the text stops there.
            int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : 3;
            if (extra) cp = c & (0x3F >> extra);
            ++i;
            for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (s[i] & 0x3F);
            e.type = InputType::Char;
            e.ch = cp;
            QueueInput(e);
        }
    } else if (v == "shot") {
        if (entry.args.empty()) return false;
        DrawForShot();
        if (!WritePng(mScreenImage, entry.args[0])) return false;
    } else if (v == "quit") {
        ShutDownApp();
    } else {
        return false;
    }
    return true;
}

// Script entries that are due by the current logic time run in order, and any failure is reported
// with its script line. The run quits once logic time reaches mQuitAfterMs, unless that value is
// negative.
void AppBase::RunAutomation() {
    if (mInputScript) {
        for (const ScriptEntry& entry : mInputScript->TakeDue(LogicTimeMs())) {
            if (!RunScriptEntry(entry))
                std::fprintf(stderr, "FEN_INPUT: line %d: cannot do \"%s %s\"\n", entry.line,
                             entry.verb.c_str(), entry.rest.c_str());
        }
    }
    if (mQuitAfterMs >= 0 && LogicTimeMs() >= mQuitAfterMs) ShutDownApp();
}

void AppBase::WriteShotIfAsked() {
    // Writes the FEN_SHOT screenshot; a failed write is only reported.
    if (mShotPath.empty()) return;
    DrawForShot();
    if (!WritePng(mScreenImage, mShotPath))
        std::fprintf(stderr, "FEN_SHOT: cannot write \"%s\"\n", mShotPath.c_str());
}

} // namespace Fen
