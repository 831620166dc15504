/*
 * Runs a full-screen board that plays res\<name>.dat in a centred FlashWidget and reacts to the
 * movie's commands. "next" loads a subtitle from the Movie section and starts a countdown sized by
 * the game.ini timing. UpdateF runs that countdown, and when it runs out sets "myPlay" to 1 so the
 * waiting movie continues. "sound" plays an effect. "end" and Escape both call Finish, which runs
 * once and picks the next screen from the movie name and the current profile. ExitTo then switches
 * screens, or calls mOnExit instead when it is set.
 */
#include "src/movie/Movie.h"

#include <cstdio>
#include <cstdlib>

#include "framework/files/GameIni.h"
#include "framework/files/IniTable.h"
#include "framework/files/ProcessLog.h"
#include "framework/graphics/Graphics.h"
#include "src/ui/GameResources.h"
#include "platform/KeyCodes.h"
#include "framework/app/AppBase.h"
#include "src/ui/ScreenFlow.h"
#include "src/ui/Lang.h"
#include "src/progress/Profiles.h"
#include "src/audio/Sounds.h"

namespace Fen {

namespace {

// One logic update of the application.
constexpr float kStepSeconds = 0.01f;

// Shared by all Movie boards; each constructor overwrites it.
Rect sTextRect;

} // namespace

Movie::Timing Movie::Timing::Read(IniTable& gameIni) {
    Timing t;
    t.mPerString = gameIni.GetFloat("Game", "TimePerStringAdd", t.mPerString);
    t.mPerChar = gameIni.GetFloat("Game", "TimePerChar", t.mPerChar);
    return t;
}

const Movie::Timing& Movie::SubtitleTiming() {
    // Read once, on the first call; later changes to game.ini are not seen.
    static const Timing timing = Timing::Read(GameIniTable());
    return timing;
}

const Rect& Movie::TextRect() { return sTextRect; }

Movie::Movie(const std::string& name, Profiles* profiles, Lang* lang)
    : mName(name), mMoviePath("res\\" + name + ".dat"), mProfiles(profiles), mLang(lang) {
    mNeedsLoading = false;
    mHasOverlay = true;  // the subtitle is drawn over the movie
    if (gAppBase) SetBounds(0, 0, gAppBase->mScreenWidth, gAppBase->mScreenHeight);
    // All four numbers default to 0 when the key is missing.
    auto r = GameIniTable().GetIntQuad("Game", name == "end" ? "MovieTextRect2" : "MovieTextRect",
                                       {0, 0, 0, 0});
    sTextRect = Rect(r[0], r[1], r[2], r[3]);
}

Movie::~Movie() {
    // The widget is detached from the board before it is deleted.
    if (mFlash) {
        RemoveChild(mFlash);
        delete mFlash;
    }
}

void Movie::PrepareBoard() {
    // Calling PrepareBoard again does nothing. On a 1024×768 board the movie is placed at (0, 96).
    if (mFlash) return;
    mFlash = new FlashWidget(0, this);
    mFlash->SetBounds((mWidth - kMovieWidth) / 2, (mHeight - kMovieHeight) / 2, kMovieWidth,
                      kMovieHeight);
    AddChild(mFlash);
    // A movie that does not open leaves the board black; Escape still leads on.
    if (!mFlash->OpenMovie(mMoviePath))
        FEN_LOG_ERROR("Can't play the movie \"%s\"", mMoviePath.c_str());
}

void Movie::UpdateSelf() {
    BaseBoard::UpdateSelf();
    UpdateF(kStepSeconds);
}

void Movie::UpdateF(float dt) {
    // The countdown counts as reached when less than one step is left. For example, 0.005 s left
    // with dt = 0.01 clears it to 0. "myPlay" is set only once per subtitle, because mWaiting is
    // cleared at the same time.
    bool reached = mSubtitleTime <= 0 || mSubtitleTime < dt;
    if (reached) {
        if (mSubtitleTime > 0) Invalidate();  // the subtitle goes away
        mSubtitleTime = 0;
    } else {
        mSubtitleTime -= dt;
    }
    if (reached && mWaiting) {
        mWaiting = false;
        if (mFlash) mFlash->SetMovieVariable("myPlay", "1");
    }
}

void Movie::DrawSelf(Graphics& g) {
    g.UseColour(Colour(0, 0, 0, 255));
    g.Fill(0, 0, mWidth, mHeight);
}

void Movie::DrawOnTop(Graphics& g) {
    // Nothing is drawn once the countdown is over, or when the font is missing.
    if (mSubtitleTime <= 0 || !FONT_CORBEL) return;
    g.UseFont(FONT_CORBEL);
    g.UseColour(Colour(255, 255, 255, 255));
    g.TextWrapped(sTextRect, mSubtitleText, -1, JUSTIFY_CENTRE);
}

void Movie::OnKeyPress(int key) {
    if (key == KEYCODE_ESCAPE) Finish();
}

// The board stays when the movie stops by itself; only Escape or the "end" command lead on.
void Movie::OnMovieStopped(int) {}

void Movie::OnMovieCommand(int, const std::string& command, const std::string& argument) {
    if (mFinished) return;
    if (command == "next") {
        // atoi turns a non-numeric argument into 0. The lookup key is the movie name followed by
        // ".text" and that number. With the default timing, a 20-character subtitle stays 1 +
        // 0.1·20 = 3 s, which is 300 updates.
        mSubtitleNumber = std::atoi(argument.c_str());
        char key[128];
        std::snprintf(key, sizeof key, "%s.text%d", mName.c_str(), mSubtitleNumber);
        mSubtitleText = (mLang ? *mLang : Lang::Instance())(key, "Movie");
        mSubtitleTime = SubtitleTiming().For(mSubtitleText);
        mWaiting = true;
        Invalidate();
    } else if (command == "sound") {
        // The player's effects level is applied by Sounds itself.
        Sounds::Instance().Play(argument);
    } else if (command == "end") {
        Finish();
    }
}

void Movie::Finish() {
    if (mFinished) return;
    mFinished = true;
    // The "end" movie goes straight to the main menu and writes no profile value.
    if (mName != "end") {
        Profiles& profiles = mProfiles ? *mProfiles : Profiles::Instance();
        if (profiles.GetCurrentProfileName().empty()) {
            FEN_LOG_MESSAGE("Movie \"%s\" finished: on to the profile screen", mName.c_str());
            ExitTo(Exit::Profiles);
            return;
        }
        profiles.SetProfileValue("Main", "IsWasMovie", "1");
    }
    FEN_LOG_MESSAGE("Movie \"%s\" finished: on to the main menu", mName.c_str());
    ExitTo(Exit::MainMenu);
}

void Movie::ExitTo(Exit exit) {
    // When mOnExit is set, it alone decides where to go.
    if (mOnExit) mOnExit(exit);
    else if (theScreens && exit == Exit::Profiles) theScreens->ShowProfiles();
    else if (theScreens) theScreens->ShowMainMenu();
}

} // namespace Fen
