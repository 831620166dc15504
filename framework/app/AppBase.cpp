// AppBase: construction, start-up, the run, shutdown, texts, volumes and focus.
// The frame loop itself is in AppLoop.cpp, input and automation in AppInput.cpp.
#include "framework/app/AppBase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "framework/app/CrashReport.h"
#include "framework/app/Demo.h"
#include "framework/app/InputScript.h"
#include "framework/app/SoundManagerLoader.h"
#include "framework/files/PakStartup.h"
#include "framework/files/TextCodec.h"
#include "framework/resources/ResourceManager.h"
#include "framework/sound/AudioBackends.h"
#include "framework/sound/MusicInterface.h"
#include "framework/sound/SoundManager.h"
#include "framework/util/Random.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/SettingsStore.h"
#include "platform/Window.h"

namespace Fen {

// Set by the constructor to the newest AppBase; the destructor clears it only while it still
// points at that object.
AppBase* gAppBase = nullptr;

namespace {

// Each byte becomes one wide character on its own, so only ASCII text comes through unchanged.
std::wstring Widen(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// The rest of an instance lock's life: one per process.
InstanceLock gInstanceLock;

} // namespace

// The start seed and the run-start tick come from the system clock, because SetClock can only be
// called after construction; GetCrashInfo measures time loaded from mRunStartTick.
AppBase::AppBase() : mClock(&SystemClock()) {
    gAppBase = this;
    mPrimaryThread = std::this_thread::get_id();
    mStartSeed = mClock->Ticks();
    mRunStartTick = mClock->Ticks();
    mWidgetManager = std::make_unique<WidgetManager>(this);
    mResourceManager = std::make_unique<ResourceManager>();
    mWorkingDirTarget = GetExecutableFolder();
    mDemoFileName = "fenapp.dmo";

    // Dialogs label their buttons from this application's string table.
    Dialog::sLookupText = [this](const std::string& key, const std::wstring& fallback) {
        return LookupText(key, fallback);
    };
    // Built-in texts for the dialog keys; SetText replaces any of them under the same key.
    mStringTable["DIALOG_BUTTON_OK"] = L"OK";
    mStringTable["DIALOG_BUTTON_CANCEL"] = L"CANCEL";
    mStringTable["UPDATE_CHECK_TITLE"] = L"Update Check";
    mStringTable["UPDATE_CHECK_BODY"] =
        L"Checking if there are any updates available for this product ...";
    mStringTable["UP_TO_DATE_TITLE"] = L"Up to Date";
    mStringTable["UP_TO_DATE_BODY"] =
        L"There are no updates available for this product at this time.";
    mStringTable["NEW_VERSION_TITLE"] = L"New Version";
    mStringTable["NEW_VERSION_BODY"] =
        L"There is an update available for this product.  Would you like to visit the web "
        L"site to download it?";
}

// The crash handler forgets this object first, and the loading thread is joined before the widgets
// and resource manager it may still use are destroyed.
AppBase::~AppBase() {
    ForgetCrashApp(this);
    if (mLoadingThread.joinable()) mLoadingThread.join();
    DeleteWaitingWidgets();
    mNestingDepth = 0;
    DeleteWaitingWidgets();
    mWidgetManager.reset();
    mResourceManager.reset();  // hands its sounds back to the sound manager, so first
    // The window goes last, after everything that draws into it or plays through it.
    if (mWindow) mWindow->Destroy();
    mWindow.reset();
    if (gAppBase == this) gAppBase = nullptr;
}

void AppBase::SetWindow(std::unique_ptr<Window> window) { mWindow = std::move(window); }
void AppBase::SetSoundManager(std::unique_ptr<SoundManager> m) { mSoundManager = std::move(m); }
void AppBase::SetMusicInterface(std::unique_ptr<MusicInterface> m) { mMusicInterface = std::move(m); }

// An unknown key returns the caller's default unchanged, so every call site gives a usable text.
std::wstring AppBase::LookupText(const std::string& key, const std::wstring& defaultText) const {
    auto it = mStringTable.find(key);
    return it != mStringTable.end() ? it->second : defaultText;
}

// The primary thread is taken again here, so IsMainThread means the thread that initialises and
// runs the loop, which need not be the one that constructed the object.
void AppBase::Initialise() {
    mPrimaryThread = std::this_thread::get_id();
    if (mShutdown) return;
    InstallCrashHandler(this);

    // Without a display platform the game cannot run at all.
    bool injectedWindow = mWindow != nullptr;
    if (!injectedWindow) {
        const char* headless = std::getenv("FEN_HEADLESS");
        std::string error;
        // Headless when FEN_HEADLESS is set, not empty and not "0": "1" runs headless, while "0"
        // or "" needs a real display.
        if (!PlatformInit(headless && *headless && std::string(headless) != "0", error)) {
            ShowPlatformMessageBox(
                EncodeUtf8(LookupText("YOU_NEED_DIRECTX", L"You need DirectX")),
                EncodeUtf8(LookupText("APP_REQUIRES_DIRECTX",
                                  L"This application requires DirectX to run. Install the "
                                  L"SDL 2 library and start it on a desktop with a display.")) +
                    "\n" + error);
            std::exit(0);
        }
    }

    // Otherwise the folder is built from the common data folder, the maker and the product: with
    // no maker and the default product, that is "<common>/Product", or "./Product" when the
    // platform gives no common folder.
    if (const char* dir = std::getenv("FEN_USER_DIR"); dir && *dir) {
        mCommonDataFolder = dir;  // scratch runs keep everything in one folder
    } else {
        mCommonDataFolder = GetCommonAppDataFolder();
        if (mCommonDataFolder.empty()) mCommonDataFolder = ".";
        if (!mMakerName.empty()) mCommonDataFolder += "/" + mMakerName;
        mCommonDataFolder += "/" + mProductName;
    }
    CreateFolders(mCommonDataFolder);
    // A relative demo name is placed in the common data folder: the default "fenapp.dmo" becomes
    // mCommonDataFolder + "/fenapp.dmo".
    if (!mDemoFileName.empty() && mDemoFileName[0] != '/')
        mDemoFileName = mCommonDataFolder + "/" + mDemoFileName;

    // A command line not parsed before Initialise is parsed as empty text, so the defaults of the
    // switches still apply.
    if (!mCommandLineParsed) ParseCommandLineText("");

    // The base OverrideWorkingDir returns false, so the working folder is changed unless a derived
    // class handles it.
    if (!OverrideWorkingDir(mWorkingDirTarget)) ChangeWorkingFolder(mWorkingDirTarget);
    MountMainArchive();  // a missing main.pak is fine: loose files serve then

    // The hook runs before LoadSettings, so a derived class can change what the settings are read
    // into.
    PreSettingsHook();
    LoadSettings();

    // A second instance only calls OnAlreadyRunning, which does nothing in the base class, so the
    // run goes on.
    if (!gInstanceLock.Acquire(mUserDataFolder + "/" + mProductName + "Mutex.lock"))
        OnAlreadyRunning();

    SeedRandom(mClock->Ticks());
    ApplyAutomation();
    StartDemo();

    BeforeWindowHook();
    // Both mouse rectangles are the screen size, mapping one to one until UpdateMouseMapping uses
    // the real window viewport.
    mWidgetManager->SetScreenSize(mScreenWidth, mScreenHeight);
    mWidgetManager->SetMouseRects(Rect(0, 0, mScreenWidth, mScreenHeight),
                                  Rect(0, 0, mScreenWidth, mScreenHeight));
    mScreenImage.Create(mScreenWidth, mScreenHeight);
    mScreenImage.mIsScreen = true;
    mWidgetManager->SetImage(&mScreenImage);

    WindowRect desk = GetDesktopWorkArea();
    // A screen as large as the work area in either direction forces full screen and forbids
    // windowed mode; for example, 1024x768 on a 1920x1040 work area stays windowed, while on a
    // 1024x740 one it does not.
    if (!injectedWindow && (mScreenWidth >= desk.width || mScreenHeight >= desk.height)) {
        mWindowedMode = false;
        mWindowedAllowed = false;
    }

    // If a derived CreateMainWindow returns false, mInitialised stays false and no sound or game
    // is set up.
    if (!CreateMainWindow()) return;

    if (!mSoundManager) mSoundManager = CreateSoundManager();
    mSoundLoader = std::make_unique<SoundManagerLoader>(*mSoundManager);
    mResourceManager->SetSoundLoader(mSoundLoader.get());
    // The volumes are applied once the back-ends exist, so the stored levels and any mute take
    // effect at once.
    ApplySoundLevel(mSoundLevel);
    if (!mMusicInterface) mMusicInterface.reset(MakeMusicInterface());
    ApplyMusicLevel(mMusicLevel);

    InitGame();
    mInitialised = true;
}

// Ownership leaves as a raw pointer; Initialise takes it back with reset.
MusicInterface* AppBase::MakeMusicInterface() { return CreateMusicInterface().release(); }

void AppBase::InitGame() {}

void AppBase::PlaceWindow(WindowSettings& s) {
    WindowRect work = GetDesktopWorkArea();
    // If either coordinate is set, both are clamped; an unset one is treated as the position -1.
    if (mPreferredX != -1 || mPreferredY != -1) {
        // Keep at least 4 pixels of the window inside the work area on every side.
        s.x = std::clamp(mPreferredX, work.x + 4 - s.width, work.x + work.width - 4);
        s.y = std::clamp(mPreferredY, work.y + 4 - s.height, work.y + work.height - 4);
    } else {
        // Centred across; 38.2 % of the free height above the window (the golden section).
        s.x = work.x + (work.width - s.width) / 2;
        // With a work height of 1040 and a window height of 768, the free height is 272, so y =
        // int(103.9) = 103; x = (1920-1024)/2 = 448.
        s.y = work.y + int((work.height - s.height) * 0.382);
    }
    s.hasPosition = true;
}

bool AppBase::CreateMainWindow() {
    if (!mWindow) mWindow = CreatePlatformWindow();
    WindowSettings s;
    s.title = EncodeUtf8(mWindowTitle);
    s.width = mScreenWidth;
    s.height = mScreenHeight;
    s.windowed = mWindowedMode;
    s.allowMaximise = mWindowedAllowed;
    PlaceWindow(s);
    std::string error;
    // A window that cannot be made ends the process with code 1 after a message naming the size
    // and mode, such as "(640x480 windowed)".
    if (!mWindow->Create(s, error)) {
        ShowFatalError(LookupText("FAILED_INIT_DIRECTDRAW", L"Failed to initialize DirectDraw: ") +
                       Widen(error) + L" (" + std::to_wstring(mScreenWidth) + L"x" +
                       std::to_wstring(mScreenHeight) + (mWindowedMode ? L" windowed)" : L" full-screen)"));
        std::exit(1);
    }
    SetRefreshRate(mWindow->GetRefreshRate());
    mWindow->SetScaling(mKeepAspect, mIntegerScale);
    // The mouse is mapped only now, when the window's viewport is known.
    UpdateMouseMapping();
    mWidgetManager->mOnHandCursor = [this](bool on) {
        if (mWindow) mWindow->ShowHandCursor(on);
    };
    // Modal loops run one ProcessStep per call and stop as soon as a step fails or shutdown has
    // begun.
    mWidgetManager->mModalStep = [this] {
        bool updated;
        return ProcessStep(updated) && !mShutdown;
    };
    return true;
}

void AppBase::SetRefreshRate(int hz) {
    // Pacing below 60 Hz or above 100 Hz would not keep 100 updates a second smooth:
    // such displays are paced as 60 or 100 Hz and vsync pacing is given up.
    if (hz < 60) {
        hz = 60;
        mVSyncBroken = true;
    } else if (hz > 100) {
        hz = 100;
        mVSyncBroken = true;
    }
    // 144 Hz is paced as 100 Hz, a 10 ms period; 50 Hz as 60 Hz, 16.67 ms; 75 Hz stays 75 Hz,
    // 13.33 ms, with vsync kept.
    mPacingRate = hz;
    mRefreshPeriodMs = 1000.0 / hz;
}

void AppBase::UpdateMouseMapping() {
    if (!mWindow) return;
    WindowRect v = mWindow->GetViewport();
    // An empty viewport, for example while minimised, keeps the previous mapping.
    if (v.width <= 0 || v.height <= 0) return;
    mWidgetManager->SetMouseRects(Rect(v.x, v.y, v.width, v.height),
                                  Rect(0, 0, mScreenWidth, mScreenHeight));
}

void AppBase::SetCursorImage(int slot, MemoryImage* image, int hotX, int hotY) {
    // Slots 0 to 12 match the 13-entry arrays; other slots are ignored. The image is kept by
    // pointer and read again by each UpdateCursor.
    if (slot < 0 || slot >= 13) return;
    mCursorImages[slot] = image;
    mCursorHotSpots[slot] = Point(hotX, hotY);
    UpdateCursor();
}

void AppBase::UpdateCursor() {
    if (!mWindow) return;
    // The system cursor is used when custom cursors are off, the slot is empty, or the image has
    // no bits.
    MemoryImage* img = mCustomCursorsEnabled ? mCursorImages[mCursorNum] : nullptr;
    if (img && img->GetBits())
        mWindow->SetCursorImage(img->GetBits(), img->GetWidth(), img->GetHeight(),
                                mCursorHotSpots[mCursorNum].mX, mCursorHotSpots[mCursorNum].mY);
    else
        mWindow->SetCursorImage(nullptr, 0, 0, 0, 0);
}
void AppBase::RecreateSurfaces() {}

void AppBase::SetCustomCursors(bool on) {
    // A tablet never gets custom cursors, whatever is asked.
    mCustomCursorsEnabled = on && !mIsTablet;
    UpdateCursor();
}

void AppBase::ChangeScreenMode(bool windowed, bool /*is3D*/, bool force) {
    if (!mWindowedAllowed) windowed = false;
    // Without force, asking for the current mode does nothing; ReapplyScreenMode forces it.
    if (!force && windowed == mWindowedMode) return;
    mWindowedMode = windowed;
    if (mWindow) {
        mWindow->SetFullscreen(!windowed);
        UpdateMouseMapping();
    }
    // The whole screen is marked for redrawing after a mode change.
    mWidgetManager->InvalidateAll();
}

void AppBase::Run() {
    if (mShutdown) return;
    if (mLoaderAutoStart) StartLoadingThread();
    if (mWindow) mWindow->Show(true);

    uint32_t start = mClock->Ticks();
    mLastTimeCheck = start;
    mRunning = true;
    RunLoop();

    DeleteWaitingWidgets();
    mRunning = false;
    while (IsLoadingThreadRunning()) mClock->Sleep(20);
    if (mLoadingThread.joinable()) mLoadingThread.join();

    FinishDemo();
    WriteShotIfAsked();
    // The summary's seconds are measured from the start of Run, so the loading before the loop is
    // included.
    std::fputs(DebugSummary((mClock->Ticks() - start) / 1000.0).c_str(), stderr);
    BeforeTerminate();
    SaveSettings();
}

std::string AppBase::DebugSummary(double seconds) const {
    char buf[512];
    int n = std::snprintf(buf, sizeof buf,
                          "Seconds       = %g\r\nSleep Count   = %d\r\nUpdate Count  = %d\r\n"
                          "Draw Count    = %d\r\nDraw Time     = %d\r\nScreen Blt    = %d\r\n",
                          seconds, mSleepCount, mUpdateCount, mDrawCount, int(mDrawTimeMs),
                          int(mPresentTimeMs));
    std::string out(buf, size_t(n));
    if (mCheckDraws && mWidgetManager) {
        std::snprintf(buf, sizeof buf, "Draw Checks   = %lld, pixels differing %lld\r\n",
                      (long long)mWidgetManager->CheckedDraws(),
                      (long long)mWidgetManager->CheckMismatches());
        out += buf;
    }
    // For example, 600 draws over 4000 ms of drawing and 1000 ms of presenting give 600*1000/5000
    // = 120; with no time measured, the line is left out.
    if (mDrawTimeMs + mPresentTimeMs > 0) {
        std::snprintf(buf, sizeof buf, "Avg FPS       = %d\r\n",
                      int(mDrawCount * 1000 / (mDrawTimeMs + mPresentTimeMs)));
        out += buf;
    }
    return out;
}

void AppBase::ShutDownApp() {
    if (!IsMainThread()) {
        // Another thread cannot stop the loop safely; the main thread does at its next pass.
        mLoadingFailed = true;
        return;
    }
    // The atomic flag makes repeated calls do nothing after the first.
    if (mShutdown) return;
    mShutdown = true;
    mExitToTop = true;
    OnShutdown();
    // The saved levels are restored before SaveSettings below, so a demo's volume changes are not
    // written.
    if (mPlayingDemo || mDemoPlayer) {
        // A demo may have moved the sliders; the player's own levels come back.
        mMusicLevel = mDemoSavedMusic;
        mSoundLevel = mDemoSavedSound;
    }
    if (mMusicInterface) mMusicInterface->StopAllMusic();
    if (mWindow) {
        if (!mWindowedMode) mWindow->SetFullscreen(false);
        mWindow->Show(false);
    }
    // Settings never read are not written, so a run that failed before LoadSettings cannot
    // overwrite them with defaults.
    if (mSettingsRead) SaveSettings();
}

void AppBase::StartLoadingThread() {
    if (mLoadingThreadStarted) return;
    // A finished earlier thread is joined before the handle is reused, since assigning to a
    // joinable std::thread terminates the process.
    if (mLoadingThread.joinable()) mLoadingThread.join();
    mYieldMainThread = true;
    mLoadingThreadStarted = true;
    mLoadingThread = std::thread([this] {
        LoadingThreadBody();
        // Completion is set only after the body returns, so IsLoadingThreadRunning stays true
        // throughout the body.
        mLoadingThreadCompleted = true;
    });
}

void AppBase::ResetLoadingFlags() {
    // Blocks until a running loader finishes; afterwards StartLoadingThread can start a new one.
    if (mLoadingThread.joinable()) mLoadingThread.join();
    mLoadingThreadStarted = false;
    mLoadingThreadCompleted = false;
    mLoadingCompletedHandled = false;
    mYieldMainThread = false;
}

void AppBase::OnLoadingThreadDone() {}

void AppBase::EnterPlatformDialog() {
    mPopupShowing = true;
    if (mWindow) mWindow->CaptureMouse(false);
}

void AppBase::LeavePlatformDialog() {
    mPopupShowing = false;
    // The next draw repaints the whole screen after the platform dialog closes.
    mWidgetManager->InvalidateAll();
}

void AppBase::ShowFatalError(const std::string& text) { ShowFatalError(Widen(text)); }

void AppBase::ShowFatalError(const std::wstring& text) {
    if (mIsScreenSaver) {
        // ScrError.txt is truncated on the first error in the process, and later errors are
        // appended.
        static bool firstWrite = true;
        FILE* f = std::fopen("ScrError.txt", firstWrite ? "w" : "a");
        firstWrite = false;
        if (f) {
            std::time_t t = std::time(nullptr);
            char when[64];
            std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", std::localtime(&t));
            std::fprintf(f, "%s %s %u\n", EncodeUtf8(text).c_str(), when, mClock->Ticks());
            std::fclose(f);
        }
        return;
    }
    if (mShutdown) return;
    EnterPlatformDialog();
    ShowPlatformMessageBox(EncodeUtf8(LookupText("FATAL_ERROR", L"FATAL ERROR")), EncodeUtf8(text));
    LeavePlatformDialog();
}

void AppBase::AppendErrorLog(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

std::string AppBase::GetCrashInfo() {
    uint32_t secs = (mClock->Ticks() - mRunStartTick) / 1000;
    char time[32];
    // For example, 3725 seconds gives "01:02:05".
    std::snprintf(time, sizeof time, "%02u:%02u:%02u", secs / 3600, (secs / 60) % 60, secs % 60);
    char thread[32];
    std::snprintf(thread, sizeof thread, "%zx", std::hash<std::thread::id>()(mPrimaryThread));
    return "Product: " + mProductName + "\r\nVersion: " + mVersionText + "\r\nTime Loaded: " +
           time + "\r\nFullscreen: " + (mWindowedMode ? "no" : "yes") +
           "\r\nPrimary ThreadId: " + thread + "\r\n";
}

// --- volumes -------------------------------------------------------------------------

void AppBase::ApplyMusicLevel(double level) {
    mMusicLevel = level;
    // While muted, the volume is 0, but the stored level is kept, so unmuting restores it.
    if (mMusicInterface) mMusicInterface->SetVolume(mMuteCount > 0 ? 0.0 : level);
}

void AppBase::ApplySoundLevel(double level) {
    mSoundLevel = level;
    if (mSoundManager) mSoundManager->SetVolume(mMuteCount > 0 ? 0.0 : level);
}

void AppBase::MuteOn(bool automatic) {
    // Mutes nest: two MuteOn calls need two MuteOff calls, and automatic ones are counted
    // separately as well.
    ++mMuteCount;
    if (automatic) ++mAutoMuteCount;
    ApplyMusicLevel(mMusicLevel);
    ApplySoundLevel(mSoundLevel);
}

void AppBase::MuteOff(bool automatic) {
    // The counts never drop below zero, so an extra MuteOff does nothing.
    if (mMuteCount > 0) --mMuteCount;
    if (automatic && mAutoMuteCount > 0) --mAutoMuteCount;
    ApplyMusicLevel(mMusicLevel);
    ApplySoundLevel(mSoundLevel);
}

// --- focus ---------------------------------------------------------------------------

void AppBase::GotFocus() {
    if (mHasFocus) return;
    mHasFocus = true;
    mRebuildAtOnce = true;
    // Pairs with the automatic MuteOn in LostFocus, so a mute the player set stays on.
    if (mMuteWhenInactive) MuteOff(true);
    mWidgetManager->OnFocusGained();
    OnGotFocus();
}

void AppBase::LostFocus() {
    if (!mHasFocus) return;
    mHasFocus = false;
    if (mMuteWhenInactive) MuteOn(true);
    mWidgetManager->OnFocusLost();
    OnLostFocus();
    if (mWindow) mWindow->CaptureMouse(false);
    // A widget held pressed when focus left is released, so it does not stay pressed without a
    // mouse release.
    mWidgetManager->ReleasePressedWidget();
}

} // namespace Fen
