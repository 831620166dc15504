#pragma once
// The application object of the framework: owns the window and display, the widget
// manager and the screen image, and runs the fixed-rate frame loop (one logic update per
// 10 ms, drawing at most once per display refresh). Knows nothing of the game; the game
// derives from it and overrides the hooks.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/graphics/DDImage.h"
#include "framework/graphics/Font.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/DialogListener.h"
#include "platform/InputEvent.h"

namespace Fen {

class AppBase;
class AudioMixer;
class Clock;
class MemoryImage;
class Widget;
class WidgetManager;
class Window;
class InputScript;
class ResourceManager;
class SoundManagerLoader;
class DemoRecorder;
class DemoPlayer;
class Dialog;
class EditWidget;
class SettingsStore;
struct ScriptEntry;
class MusicInterface;
class SoundManager;

// The one application object of the process.
extern AppBase* gAppBase;

enum class UpdateState { Idle, Ready, Updated, Done };

class AppBase : public ButtonListener, public DialogListener {
public:
    AppBase();
    ~AppBase() override;

    // --- timing core -----------------------------------------------------------------
    virtual bool TimedStep(bool allowSleep);
    virtual void UpdateLogic();
    virtual bool DoUpdateFrames();
    virtual void UpdateSmooth(float fraction);
    virtual bool CreateMainWindow();
    virtual void UpdateCursor();
    virtual void RecreateSurfaces();
    virtual void OnLoadingThreadDone();
    virtual void InitGame();
    virtual MusicInterface* MakeMusicInterface();
    virtual void OnShutdown() {}
    virtual void BeforeTerminate() {}
    virtual void LoadingThreadBody() {}
    virtual void SaveSettings();
    virtual void LoadSettings();
    // Values a derived application keeps beside the framework's, written last.
    virtual void SaveMoreSettings(SettingsStore&) {}
    virtual void BeforeWindowHook() {}
    virtual void EnterPlatformDialog();
    virtual void LeavePlatformDialog();
    virtual void ShowFatalError(const std::wstring& text);
    virtual void ShowFatalError(const std::string& text);
    virtual void AppendErrorLog(const std::string& text);
    virtual void DeleteWidgetLater(Widget* widget);
    virtual std::string GetCrashInfo();
    virtual void ShutDownApp();
    virtual void ParseCommandLine(int argc, char** argv);
    virtual void ParseCommandLineText(const std::string& text);
    virtual void HandleSwitch(const std::string& name, const std::string& value);
    virtual void OnAlreadyRunning() {}
    virtual void Run();
    virtual void Initialise();
    virtual bool OverrideWorkingDir(const std::string&) { return false; }
    virtual void ApplyMusicLevel(double level);
    virtual void ApplySoundLevel(double level);
    virtual void MuteOn(bool automatic);
    virtual void MuteOff(bool automatic);
    virtual void SetCustomCursors(bool on);
    virtual void ChangeScreenMode(bool windowed, bool is3D, bool force);
    void SwitchScreenMode(bool windowed) { ChangeScreenMode(windowed, false, false); }
    void ReapplyScreenMode() { ChangeScreenMode(mWindowedMode, false, true); }
    // The window options, applied at once and written to the settings at once.
    void SetScaling(bool keepAspect, bool integerScale);
    void SetMuteWhenInactive(bool on);
    // Writes one text value into the settings at once (nothing when they are off).
    void StoreSetting(const std::string& name, const std::string& value);
    virtual void OnGotFocus() {}
    virtual void OnLostFocus() {}
    virtual void SysCharHook(uint32_t) {}
    virtual void DebugKeyPressed(int) {}
    // True when it consumed the key.
    virtual bool KeyDownHook(int key, bool ctrl, bool alt);
    virtual void CloseRequest() {}
    virtual bool DrawDirtyStuff();
    virtual void Redraw(const Rect* rect);
    virtual void PreSettingsHook() {}
    virtual void RunLoop();
    virtual bool ProcessStep(bool& updated);
    virtual bool StepUntilUpdate();
    virtual bool QueryRestoreHook() { return true; }
    // F12, on every screen: the screen image as the next numbered PNG in the screenshot
    // folder, announced by a notice line. False when it could not be written.
    virtual bool TakeScreenshot();
    // The notice after a screenshot: the game gives its own wording.
    virtual std::wstring ScreenshotNotice(const std::string& path, bool written) const;

    // --- services --------------------------------------------------------------------
    // Text by key from the localisable table, or the built-in default.
    std::wstring LookupText(const std::string& key, const std::wstring& defaultText) const;
    void SetText(const std::string& key, const std::wstring& text) { mStringTable[key] = text; }

    // Starts the loading thread (running LoadingThreadBody) unless it runs already.
    void StartLoadingThread();
    void ResetLoadingFlags();
    bool IsLoadingCompleted() const { return mLoadingThreadCompleted; }
    bool IsLoadingThreadRunning() const { return mLoadingThreadStarted && !mLoadingThreadCompleted; }
    // Called from the loading thread when a resource group failed.
    void SetLoadingFailed() { mLoadingFailed = true; }
    bool LoadingFailed() const { return mLoadingFailed; }
    bool IsMainThread() const { return std::this_thread::get_id() == mPrimaryThread; }

    // Feeds one input event as if the window had delivered it (input scripts, demos).
    void QueueInput(const InputEvent& e) { mDeferredMessages.push_back(e); }
    // Handles one event at once (the loop calls this for each deferred message).
    virtual void HandleInput(const InputEvent& e);
    // Carries out one input-script line; false when the verb or its arguments are unknown.
    virtual bool RunScriptEntry(const ScriptEntry& entry);

    // The time base of the loop; tests give a fake clock.
    void SetClock(Clock* clock) { mClock = clock; }
    // A headless run without pacing (FEN_FAST): from now on the loop's clock is a virtual
    // one that moves only while the loop waits, so updates follow each other at once while
    // game time and everything timed by the clock stay as in a paced run. The screen is
    // drawn every kFastDrawEvery updates and whenever a screenshot is taken.
    void EnableFastRun();
    bool IsFastRun() const { return mFastRun; }
    static constexpr int kFastDrawEvery = 25;
    Clock& GetClock() const { return *mClock; }
    // Uses a window made elsewhere (tests); call before Initialise.
    void SetWindow(std::unique_ptr<Window> window);
    Window* GetWindow() const { return mWindow.get(); }

    WidgetManager* GetWidgetManager() const { return mWidgetManager.get(); }
    ResourceManager* GetResourceManager() const { return mResourceManager.get(); }
    // Cursor slot 0 is the pointer; the image is drawn by the system at the hot spot.
    void SetCursorImage(int slot, MemoryImage* image, int hotX = 0, int hotY = 0);
    MusicInterface* GetMusicInterface() const { return mMusicInterface.get(); }
    SoundManager* GetSoundManager() const { return mSoundManager.get(); }
    // Replaces the sound back-ends (tests); call before Initialise.
    void SetSoundManager(std::unique_ptr<SoundManager> m);
    void SetMusicInterface(std::unique_ptr<MusicInterface> m);
    DDImage* GetScreenImage() { return &mScreenImage; }
    bool IsMuted() const { return mMuteCount > 0; }
    bool IsShutdown() const { return mShutdown; }
    bool IsMinimised() const { return mMinimised; }
    bool HasFocus() const { return mActive && !mMinimised; }
    bool IsVSyncBroken() const { return mVSyncBroken; }
    int UpdateCount() const { return mUpdateCount; }
    int DrawCount() const { return mDrawCount; }
    int SleepCount() const { return mSleepCount; }
    // Elapsed logic time in ms (updates x step length).
    int64_t LogicTimeMs() const { return int64_t(mUpdateCount) * mUpdateStepMs; }
    const std::string& UserDataFolder() const { return mUserDataFolder; }

    // The settings store (registry stand-in) for this run, or null when disabled.
    SettingsStore* Settings() const { return mSettings.get(); }
    // The settings file: in FEN_USER_DIR when set, else the user's configuration folder
    // under the registry key's path.
    std::string SettingsFilePath(const std::string& key) const;
    // The registry key in force: "RegistryKey" from the string table overrides mRegistryKey.
    std::string RegistryKey() const;
    bool PreviousRunEndedNormally() const { return mPreviousRunEndedNormally; }

    bool IsPlayingDemo() const { return mPlayingDemo; }
    bool IsRecordingDemo() const { return mRecordingDemo; }
    void OnDialogButtonReleased(int dialogId, int buttonId) override;

    // A short line of text shown over every screen for `ms` milliseconds.
    void ShowNotice(const std::wstring& text, int ms = 2500);
    const std::wstring& NoticeText() const { return mNoticeText; }
    bool IsNoticeShown() const;
    // Where screenshots go: mScreenshotFolder when set, else the user's pictures folder
    // + "/" + mProductName.
    std::string ScreenshotFolder() const;
    std::string mScreenshotFolder;
    std::string mScreenshotPrefix = "screenshot";
    Font* mNoticeFont = nullptr;  // null: a system font

    // The summary written at the end of Run ("Seconds = ...").
    std::string DebugSummary(double seconds) const;

    // --- configuration (read by the rest of the system) ---------------------------------
    std::string mProductName = "Product";
    std::string mVersionText;
    std::wstring mWindowTitle = L"FenApp";
    std::string mRegistryKey;
    std::string mMakerName;
    int mScreenWidth = 640;
    int mScreenHeight = 480;
    int mScreenDepth = 16;
    int mUpdateStepMs = 10;
    double mSpeedFactor = 1.0;
    double mMusicLevel = 0.85;
    double mSoundLevel = 0.85;
    bool mWindowedMode = true;
    bool mPaceByRefresh = false;
    int mPacingRate = 100;
    bool mLoaderAutoStart = true;
    bool mAutoAcceleration = false;
    bool mMuteWhenInactive = true;
    bool mKeepAspect = true;     // black bars rather than a stretched picture
    bool mIntegerScale = false;  // whole multiples of the screen size only
    bool mWaitForRefresh = false;
    bool mTimedRefreshWait = true;
    uint32_t mStartSeed = 0;
    bool mIsScreenSaver = false;
    bool mShowFps = false;
    // FEN_CHECK_DRAW=1: every draw of a part of the screen is compared with a draw of the
    // whole screen; differences are logged ("draw check: ...") and counted in the summary.
    bool mCheckDraws = false;
    std::unique_ptr<MemoryImage> mCheckImage;
    bool mPaused = false;
    std::string mDemoFileName;
    std::string mUserDataFolder = ".";
    std::string mCommonDataFolder = ".";
    std::string mWorkingDirTarget;
    std::string mCommandLineError;
    bool mCommandLineParsed = false;
    int mPreferredX = -1;  // stored window position, -1 when none
    int mPreferredY = -1;

protected:
    friend class AppTestAccess;

    void DeleteWaitingWidgets();
    void ProcessDeferredMessage(const InputEvent& e);
    void GotFocus();
    void LostFocus();
    bool IsVSyncDriven() const;
    void AccumulateTime(uint32_t now);
    void RunVSyncBrokenTest();
    void PlaceWindow(struct WindowSettings& settings);
    // Writes the settings store; a failure is reported once per cause and the run goes on.
    void FlushSettings();
    void WriteWindowOptions();
    void SetRefreshRate(int hz);
    void UpdateMouseMapping();
    // Draws "FPS: N" at the bottom-right corner of the screen image.
    void DrawFps(uint32_t now);
    Rect FpsRect() const;
    void ApplyAutomation();
    // Demo recording and playback (AppDemo.cpp).
    void StartDemo();
    void PumpDemoPlayback();
    bool DemoFastForwardStep();
    void DemoPlaybackKey(uint32_t ch);
    void FastForwardTo(int update);
    void FinishDemo();
    std::string NumberedDemoFile(int number) const;
    void RunAutomation();
    void WriteShotIfAsked();

    Clock* mClock;
    std::unique_ptr<Window> mWindow;
    std::unique_ptr<WidgetManager> mWidgetManager;
    std::unique_ptr<SoundManager> mSoundManager;
    std::unique_ptr<SoundManagerLoader> mSoundLoader;
    std::unique_ptr<ResourceManager> mResourceManager;
    std::unique_ptr<MusicInterface> mMusicInterface;
    DDImage mScreenImage;
    std::map<std::string, std::wstring> mStringTable;

    std::thread::id mPrimaryThread;
    std::atomic<bool> mShutdown{false};
    bool mExitToTop = false;
    bool mInitialised = false;
    bool mRunning = false;
    bool mWindowedAllowed = true;
    UpdateState mUpdateState = UpdateState::Idle;

    int mUpdateCount = 0;
    int mDrawCount = 0;
    int mSleepCount = 0;
    int mPresentCount = 0;
    int64_t mDrawTimeMs = 0;
    int64_t mPresentTimeMs = 0;
    double mUpdateTimeAcc = 0;
    double mPendingUpdatesAcc = 0;
    int mNonDrawCount = 0;
    bool mHasPendingDraw = false;
    bool mLastDrawWasEmpty = false;
    bool mForceDraw = false;
    uint32_t mLastTimeCheck = 0;
    uint32_t mLastDrawTick = 0;
    uint32_t mNextDrawTick = 0;
    uint32_t mLastPresentTick = 0;
    double mRelaxBacklogMs = 0;
    double mRefreshPeriodMs = 10;

    bool mVSyncBroken = false;
    int mVSyncBrokenCount = 0;
    int mVSyncTestUpdates = 0;
    uint32_t mVSyncTestStart = 0;

    int mNestingDepth = 0;
    std::vector<std::pair<int, Widget*>> mDeleteLater;
    std::vector<InputEvent> mDeferredMessages;
    size_t mDeferredRead = 0;

    std::thread mLoadingThread;
    std::atomic<bool> mLoadingThreadStarted{false};
    std::atomic<bool> mLoadingThreadCompleted{false};
    std::atomic<bool> mLoadingCompletedHandled{false};
    std::atomic<bool> mYieldMainThread{false};
    std::atomic<bool> mLoadingFailed{false};

    bool mMinimised = false;
    bool mActive = true;
    bool mHasFocus = true;
    bool mPopupShowing = false;
    int mMouseButtons = 0;  // physically held: 1 left, 2 right, 4 middle
    int mMuteCount = 0;
    int mAutoMuteCount = 0;
    bool mCustomCursorsEnabled = true;
    bool mIsTablet = false;
    bool mScreenSaverRunning = false;
    uint32_t mLastScreenSaverCheck = 0;
    uint32_t mLastRebuildTick = 0;
    bool mDisplayNeedsRebuild = false;  // presenting failed; drawing waits for the rebuild
    bool mRebuildAtOnce = false;        // the application became active again
    // The frame-rate display (mShowFps): frames counted over the last second.
    std::unique_ptr<Font> mFpsFont;
    // Draws the notice over the screen image; true while one is shown.
    void DrawNotice();
    std::wstring mNoticeText;
    uint32_t mNoticeUntil = 0;
    bool mNoticeDrawn = false;  // drawn in the last frame: its place must be redrawn
    std::unique_ptr<Font> mNoticeSysFont;
    uint32_t mFpsSince = 0;
    int mFpsFrames = 0;
    int mFpsShown = 0;
    bool mSettingsRead = false;
    bool mPreviousRunEndedNormally = true;
    std::unique_ptr<SettingsStore> mSettings;

    bool mRecordingDemo = false;
    bool mPlayingDemo = false;
    int mRecordNumberLimit = 0;   // -recnum: numbered files 1..limit
    int mPlayNumber = 0;          // -playnum
    int mFastForwardTo = -1;      // demo playback runs unpaced up to this update
    bool mStepOnce = false;       // one update while paused
    bool mCrashRequested = false; // -crash: the first update crashes on purpose
    double mDemoSavedMusic = 0, mDemoSavedSound = 0;
    std::unique_ptr<DemoRecorder> mDemoRecorder;
    std::unique_ptr<DemoPlayer> mDemoPlayer;
    Dialog* mDemoDialog = nullptr;
    EditWidget* mDemoTimeEdit = nullptr;

    MemoryImage* mCursorImages[13] = {};
    Point mCursorHotSpots[13];
    int mCursorNum = 0;

    // Automation from the environment (tests, demos, screenshots).
    bool mFastRun = false;
    int mFastDrawnAt = -kFastDrawEvery;  // the update of the last real draw of a fast run
    std::unique_ptr<Clock> mFastClock;
    // The sound output of a fast run: silent, pulled by the loop 10 ms an update, so that
    // sounds end in game time.
    std::shared_ptr<AudioMixer> mFastMixer;
    std::vector<float> mFastAudio;
    // Draws what is dirty now (a fast run before a screenshot).
    void DrawForShot();
    std::unique_ptr<InputScript> mInputScript;
    std::string mShotPath;
    int64_t mQuitAfterMs = -1;

    uint32_t mRunStartTick = 0;
};

} // namespace Fen
