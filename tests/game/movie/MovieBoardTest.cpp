// The movie board and its movie widget, driven through a widget manager over small movie
// files: subtitle timing and "myPlay", finishing with and without a player, the layout,
// and the widget's pauses, end and mouse.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/files/GameIni.h"
#include "framework/files/IniTable.h"
#include "framework/files/TextCodec.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/codecs/PngCodec.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/KeyCodes.h"
#include "src/movie/FlashWidget.h"
#include "src/ui/Lang.h"
#include "src/movie/Movie.h"
#include "tests/support/ProfileTestFolder.h"

namespace Fen {
namespace {

namespace fs = std::filesystem;

// kTwenty has exactly 20 characters, so the default timing gives 1.0 + 20 * 0.1 = 3.0 s. kLonger
// has 46 characters.
const std::wstring kTwenty = L"Twenty characters!!!";
const std::wstring kLonger = L"A longer line of text for the second subtitle.";

// Fills the whole picture with one ARGB colour and writes it as a PNG.
void WritePicture(const std::string& path, int w, int h, uint32_t argb) {
    MemoryImage img(w, h);
    img.Clear(argb);
    ASSERT_TRUE(WritePng(img, path));
}

// SetUp writes lang.ini with start.text1 and start.text2, then makes the scratch root the working
// directory.
class MovieBoardTest : public FenTest::ProfileFolderTest {
protected:
    void SetUp() override {
        ProfileFolderTest::SetUp();
        char cwd[PATH_MAX];
        ASSERT_TRUE(::getcwd(cwd, sizeof cwd));
        mOldCwd = cwd;
        fs::create_directories(mRoot + "/res");
        // The file starts with "\xFF\xFE", the UTF-16 little-endian byte order mark, followed by
        // the text encoded to match it.
        FenTest::WriteBytes(mRoot + "/lang.ini",
                            "\xFF\xFE" + EncodeUtf16LE(L"[Movie]\r\nstart.text1=" + kTwenty +
                                                       L"\r\nstart.text2=" + kLonger + L"\r\n"));
        ASSERT_EQ(::chdir(mRoot.c_str()), 0);  // the board plays "res\\<name>.dat"
    }
    void TearDown() override {
        if (mMovie) mManager.RemoveChild(mMovie.get());
        mMovie.reset();
        ASSERT_EQ(::chdir(mOldCwd.c_str()), 0);
        ProfileFolderTest::TearDown();
    }

    void WriteMovie(const std::string& name, const std::string& text) {
        FenTest::WriteBytes(mRoot + "/res/" + name + ".dat", text);
    }
    // Shows the board as the application does; with `player` a current player exists.
    void Enter(const std::string& name, bool player = false) {
        // With `player`, Ann is created and selected before the board is built. The board is
        // prepared, loaded and given ResLoaded before the manager receives it.
        mProfiles = Open();
        if (player) {
            ASSERT_TRUE(mProfiles->CreateProfile(L"Ann"));
            mProfiles->SelectProfile(L"Ann");
        }
        mLang = std::make_unique<Lang>(mRoot + "/lang.ini");
        mMovie = std::make_unique<Movie>(name, mProfiles.get(), mLang.get());
        mMovie->mOnExit = [this](Movie::Exit e) { mExits.push_back(e); };
        mMovie->SetBounds(0, 0, 1024, 768);
        mMovie->PrepareBoard();
        mMovie->LoadResources();
        mMovie->ResLoaded();
        mManager.AddChild(mMovie.get());
        mManager.FocusOn(mMovie.get());
    }
    // Logic updates of 10 ms.
    void Run(double seconds) {
        // The step count is rounded: Run(0.05) makes 5 updates and Run(1.01) makes 101.
        for (int i = 0; i < int(seconds * 100 + 0.5); ++i) mManager.UpdateFrame();
    }
    std::string MyPlay() { return mMovie->GetFlashWidget()->Player().GetVariable("myPlay"); }

    std::string mOldCwd;
    WidgetManager mManager;
    std::unique_ptr<Profiles> mProfiles;
    std::unique_ptr<Lang> mLang;
    std::unique_ptr<Movie> mMovie;
    std::vector<Movie::Exit> mExits;
};

// The third case gives 1.5 + 100 * 0.06 = 7.5 s. The second gives 1.0 + 3 * 0.1 = 1.3 s.
TEST(MovieTiming, ASubtitleStaysAFixedTimePlusATimePerCharacter) {
    struct Case {
        const char* ini;
        size_t chars;
        float seconds;
    } cases[] = {
        {"", 20, 3.0f},  // the defaults: 1.0 + 0.1 per character
        {"", 3, 1.3f},   // "???"
        {"[Game]\r\nTimePerStringAdd=1.5\r\nTimePerChar=0.06\r\n", 100, 7.5f},
    };
    for (const Case& c : cases) {
        IniTable ini;
        ini.LoadFromBytes(c.ini, std::strlen(c.ini));
        EXPECT_NEAR(Movie::Timing::Read(ini).For(std::wstring(c.chars, L'x')), c.seconds, 1e-5)
            << c.ini << " " << c.chars;
    }
}

TEST_F(MovieBoardTest, ASubtitleShowsForItsTimeThenMyPlayIsSetOnce) {
    // Issues "next 1" at time 0, which shows start.text1 as subtitle 1 and waits.
    WriteMovie("start", "fenmovie 1\nscene s 30\nat 0 command next 1\n");
    Enter("start");
    Run(0.05);
    EXPECT_EQ(mMovie->SubtitleText(), kTwenty);
    EXPECT_EQ(mMovie->SubtitleNumber(), 1);
    EXPECT_TRUE(mMovie->IsWaiting());
    const float shown = Movie::SubtitleTiming().For(kTwenty);  // 3.0 s with the defaults

    // 3.0 - 0.07 gives 293 updates, so after 5 + 293 = 298 updates (2.98 s) time remains. Four
    // more updates reach 3.02 s.
    Run(shown - 0.05 - 0.02);
    EXPECT_GT(mMovie->SubtitleTimeLeft(), 0);
    EXPECT_EQ(MyPlay(), "");
    Run(0.04);
    EXPECT_EQ(mMovie->SubtitleTimeLeft(), 0);
    EXPECT_FALSE(mMovie->IsWaiting());
    EXPECT_EQ(MyPlay(), "1");

    // Clears myPlay and runs 5 s more; a second setting would show up as "1".
    mMovie->GetFlashWidget()->SetMovieVariable("myPlay", "");
    Run(5);
    EXPECT_EQ(MyPlay(), "") << "set only once";
}

TEST_F(MovieBoardTest, ANextWhileWaitingReplacesTheTextAndRestartsItsTime) {
    // The second "next" comes at 1 s while subtitle 1 is still showing. Its full time counts from
    // there, so the first subtitle's 3.0 s deadline passes without setting myPlay.
    WriteMovie("start", "fenmovie 1\nscene s 30\nat 0 command next 1\nat 1 command next 2\n");
    Enter("start");
    Run(1.01);
    EXPECT_EQ(mMovie->SubtitleText(), kLonger);
    EXPECT_EQ(mMovie->SubtitleNumber(), 2);
    const float shown = Movie::SubtitleTiming().For(kLonger);
    EXPECT_NEAR(mMovie->SubtitleTimeLeft(), shown, 0.02);
    Run(shown - 0.03);
    EXPECT_EQ(MyPlay(), "") << "the first subtitle's time no longer counts";
    Run(0.05);
    EXPECT_EQ(MyPlay(), "1");
    mMovie->GetFlashWidget()->SetMovieVariable("myPlay", "");
    Run(3);
    EXPECT_EQ(MyPlay(), "");
}

TEST_F(MovieBoardTest, TheMovieGoesOnInTheUpdateTheSubtitleGoes) {
    WriteMovie("start", "fenmovie 1\nscene s 30\nat 0 command next 1\nat 0 wait myPlay\n"
                        "at 0 command next 2\nat 0 wait myPlay\n");
    Enter("start");
    MoviePlayer& player = mMovie->GetFlashWidget()->Player();
    float before = 0;
    // Stops at the first update that shows subtitle 2. `before` holds the time left as that update
    // began, and the guard caps the loop at 20 s.
    for (int guard = 0; mMovie->SubtitleNumber() != 2 && guard < 2000; ++guard) {
        before = mMovie->SubtitleTimeLeft();
        mManager.UpdateFrame();
    }
    ASSERT_EQ(mMovie->SubtitleNumber(), 2);
    EXPECT_GT(before, 0.0f);
    EXPECT_LE(before, 0.0101f) << "the movie went on in the update in which subtitle 1 ran out";
    EXPECT_TRUE(player.IsWaiting());
    EXPECT_EQ(mMovie->SubtitleText(), kLonger);
}

TEST_F(MovieBoardTest, FinishingLeadsOnAndRecordsTheIntroductionForThePlayer) {
    // Without a player, "start" leads to Profiles; otherwise the exit is MainMenu. IsWasMovie is
    // recorded only for "start" with a player.
    enum How { ESCAPE, END_COMMAND };
    struct Case {
        const char* name;
        bool player;
        How how;
        Movie::Exit exit;
        bool recorded;
    } cases[] = {
        {"start", false, ESCAPE, Movie::Exit::Profiles, false},
        {"start", false, END_COMMAND, Movie::Exit::Profiles, false},
        {"start", true, ESCAPE, Movie::Exit::MainMenu, true},
        {"start", true, END_COMMAND, Movie::Exit::MainMenu, true},
        {"end", true, ESCAPE, Movie::Exit::MainMenu, false},
        {"end", false, END_COMMAND, Movie::Exit::MainMenu, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.player ? " with a player" : " without") +
                     (c.how == ESCAPE ? ", Escape" : ", end"));
        // "end" commands sit at 1 s and 2 s. The 0.5 s run stays before both, and the 2.5 s run
        // passes both.
        WriteMovie(c.name, "fenmovie 1\nscene s 5\nat 1 command end\nat 2 command end\n");
        Enter(c.name, c.player);
        mManager.OnKeyPress(KEYCODE_SPACE);  // other keys do nothing
        Run(0.5);
        EXPECT_TRUE(mExits.empty());
        if (c.how == ESCAPE) mManager.OnKeyPress(KEYCODE_ESCAPE);
        Run(2.5);
        mManager.OnKeyPress(KEYCODE_ESCAPE);  // finishing happens once
        ASSERT_EQ(mExits.size(), 1u);
        EXPECT_EQ(mExits[0], c.exit);
        if (c.player) {
            EXPECT_EQ(mProfiles->HasProfileValue("Main", "IsWasMovie"), c.recorded);
        }
        EXPECT_TRUE(fs::is_empty(mProfilesDir)) << "nothing is written to disk";
        EXPECT_FALSE(FenTest::Exists(mUser + "/settings.ini"));

        // Each case drops its board so the next Enter builds a fresh one.
        mManager.RemoveChild(mMovie.get());
        mMovie.reset();
        mExits.clear();
    }
}

TEST_F(MovieBoardTest, TheSubtitleRectangleOfTheEndingIsItsOwn) {
    const char ini[] = "[Game]\r\nMovieTextRect=112,680,800,80\r\nMovieTextRect2=112,560,800,90\r\n";
    // sizeof counts the terminating NUL, so 1 is subtracted.
    GameIniTable().LoadFromBytes(ini, sizeof ini - 1);
    // Building a Movie from a name alone sets the static TextRect. "end" takes MovieTextRect2 and
    // other names take MovieTextRect; with the table cleared, the rectangle is all zeros.
    Movie("start");
    EXPECT_EQ(Movie::TextRect(), Rect(112, 680, 800, 80));
    Movie("end");
    EXPECT_EQ(Movie::TextRect(), Rect(112, 560, 800, 90));
    Movie("other");
    EXPECT_EQ(Movie::TextRect(), Rect(112, 680, 800, 80));
    GameIniTable().Clear();
    Movie("end");
    EXPECT_EQ(Movie::TextRect(), Rect(0, 0, 0, 0));
}

TEST_F(MovieBoardTest, TheMovieSitsCentredOnBlack) {
    WritePicture(mRoot + "/res/green.png", 1024, 576, 0xFF30A040);
    WriteMovie("start", "fenmovie 1\nimage g green.png\nscene s 5\nlayer g g\n");
    Enter("start");
    EXPECT_TRUE(mMovie->TakesFocus());
    EXPECT_EQ(mMovie->MusicName(), "Default");
    FlashWidget* flash = mMovie->GetFlashWidget();
    ASSERT_TRUE(flash);
    // A 576-high movie in 768 sits at (768 - 576) / 2 = 96, filling rows 96 to 671.
    EXPECT_EQ(flash->Bounds(), Rect(0, 96, 1024, 576));

    MemoryImage screen(1024, 768);
    // The screen starts white, so the black bands must be drawn by the board.
    screen.Clear(0xFFFFFFFF);
    mManager.SetImage(&screen);
    Run(0.1);
    mManager.DrawScreen();
    for (int y : {0, 95, 672, 767}) EXPECT_EQ(screen.GetPixel(512, y), 0xFF000000u) << y;
    for (int y : {96, 400, 671}) EXPECT_EQ(screen.GetPixel(512, y), 0xFF30A040u) << y;
    mManager.SetImage(nullptr);
}

TEST_F(MovieBoardTest, AMovieThatWillNotOpenLeavesTheBoardBlackUntilEscape) {
    // With no file the widget stays idle and nothing exits by itself. Escape without a player
    // leads to Profiles.
    Enter("start");  // no file
    EXPECT_EQ(mMovie->GetFlashWidget()->GetPlayState(), FlashWidget::STATE_IDLE);
    Run(1);
    EXPECT_TRUE(mExits.empty());
    mManager.OnKeyPress(KEYCODE_ESCAPE);
    EXPECT_EQ(mExits, (std::vector<Movie::Exit>{Movie::Exit::Profiles}));
}

// A listener that writes down what it hears, over a widget whose application can be
// made inactive.
struct FlashRecorder : FlashListener {
    void OnMovieStopped(int id) override { stopped.push_back(id); }
    void OnMovieCommand(int, const std::string& command, const std::string& argument) override {
        commands.push_back(command + " " + argument);
    }
    std::vector<int> stopped;
    std::vector<std::string> commands;
};

// Overrides IsAppActive so a test can make the application inactive.
struct TestFlash : FlashWidget {
    using FlashWidget::FlashWidget;
    bool IsAppActive() const override { return mActive; }
    bool mActive = true;
};

class FlashWidgetTest : public MovieBoardTest {
protected:
    void Make(const std::string& movie) {
        WriteMovie("m", movie);
        // The id 7 is what OnMovieStopped reports.
        mFlash = std::make_unique<TestFlash>(7, &mRec);
        mFlash->SetBounds(0, 0, 64, 64);
    }
    void Step(double seconds) {
        // Calls UpdateSelf directly, 10 ms at a time, with no manager involved.
        for (int i = 0; i < int(seconds * 100 + 0.5); ++i) mFlash->UpdateSelf();
    }
    FlashRecorder mRec;
    std::unique_ptr<TestFlash> mFlash;
};

// Two pauses need two resumes. The command at 0.5 s arrives only after the second resume, and the
// end of the 1 s scene is reported once. The recorded command ends in a space because "half" has
// an empty argument.
TEST_F(FlashWidgetTest, PausesAreCountedAndTheEndIsReportedOnce) {
    Make("fenmovie 1\nsize 64 64\nscene s 1\nat 0.5 command half\n");
    ASSERT_TRUE(mFlash->OpenMovie("res/m.dat"));
    EXPECT_EQ(mFlash->GetPlayState(), FlashWidget::STATE_PLAYING);
    mFlash->PauseMovie();
    mFlash->PauseMovie();
    EXPECT_EQ(mFlash->GetPlayState(), FlashWidget::STATE_IDLE);
    Step(1);
    mFlash->ResumeMovie();
    Step(1);
    EXPECT_TRUE(mRec.commands.empty()) << "one pause is still on";
    mFlash->ResumeMovie();
    EXPECT_EQ(mFlash->GetPlayState(), FlashWidget::STATE_PLAYING);
    Step(0.6);
    EXPECT_EQ(mRec.commands, (std::vector<std::string>{"half "}));
    Step(1);
    EXPECT_EQ(mFlash->GetPlayState(), FlashWidget::STATE_STOPPED);
    EXPECT_EQ(mRec.stopped, (std::vector<int>{7}));
    mFlash->PauseMovie();
    mFlash->ResumeMovie();
    mFlash->ResumeMovie();  // one more than paused: ignored
    Step(1);
    EXPECT_EQ(mFlash->GetPlayState(), FlashWidget::STATE_STOPPED);
    EXPECT_EQ(mFlash->GetPauseCount(), 0);
    EXPECT_EQ(mRec.stopped.size(), 1u);
}

// While the application is inactive the widget holds one pause itself. When activity returns, the
// count goes back to 0 and playback goes on.
TEST_F(FlashWidgetTest, WhileTheApplicationIsInactiveTheMovieWaits) {
    Make("fenmovie 1\nsize 64 64\nscene s 2\nat 0.5 command half\n");
    mFlash->mActive = false;
    ASSERT_TRUE(mFlash->OpenMovie("res/m.dat"));
    Step(1);
    EXPECT_EQ(mFlash->GetPauseCount(), 1);
    EXPECT_EQ(mFlash->GetPlayState(), FlashWidget::STATE_IDLE);
    EXPECT_TRUE(mRec.commands.empty());
    mFlash->mActive = true;
    Step(0.6);
    EXPECT_EQ(mFlash->GetPauseCount(), 0);
    EXPECT_EQ(mRec.commands, (std::vector<std::string>{"half "}));
    EXPECT_TRUE(mRec.stopped.empty());
}

// Opening a paused widget leaves the movie idle, without reporting an end, until the resume.
TEST_F(FlashWidgetTest, AMovieOpenedWhilePausedStartsWithTheLastResume) {
    Make("fenmovie 1\nsize 64 64\nscene s 1\nat 0.2 command go\n");
    mFlash->PauseMovie();
    ASSERT_TRUE(mFlash->OpenMovie("res/m.dat"));
    Step(0.5);
    EXPECT_EQ(mFlash->GetPlayState(), FlashWidget::STATE_IDLE);
    EXPECT_TRUE(mRec.stopped.empty()) << "paused is not ended";
    mFlash->ResumeMovie();
    Step(0.3);
    EXPECT_EQ(mRec.commands, (std::vector<std::string>{"go "}));
}

// The dot moves in one step from x 0 to x 20 at 1 s. The dirty rectangle covers the old corner
// (10, 10) and the new far corner (33, 13), and stays under 512 pixels.
TEST_F(FlashWidgetTest, OnlyWhatChangedIsDrawnAgain) {
    WritePicture(mRoot + "/res/dot.png", 4, 4, 0xFFFF0000);
    Make("fenmovie 1\nsize 64 64\nimage dot dot.png 10 10\nscene s 5\n"
         "layer d dot\nkey d 0 x=0\nkey d 1 x=20 ease=step\n");
    ASSERT_TRUE(mFlash->OpenMovie("res/m.dat"));
    EXPECT_TRUE(mFlash->IsDirty());
    EXPECT_EQ(mFlash->DirtyRect(), Rect(0, 0, 64, 64));
    MemoryImage screen(64, 64);
    Graphics g(&screen);
    mFlash->DrawSelf(g);
    EXPECT_FALSE(mFlash->IsDirty());
    EXPECT_EQ(mFlash->Offscreen()->GetPixel(11, 11), 0xFFFF0000u);
    EXPECT_EQ(mFlash->Offscreen()->GetPixel(40, 40), 0u) << "transparent around the picture";

    Step(0.5);
    EXPECT_FALSE(mFlash->IsDirty()) << "nothing moved";
    Step(0.6);
    ASSERT_TRUE(mFlash->IsDirty());
    Rect dirty = mFlash->DirtyRect();
    EXPECT_TRUE(dirty.Contains(10, 10) && dirty.Contains(33, 13));
    EXPECT_LT(dirty.mWidth * dirty.mHeight, 64 * 64 / 8);
    mFlash->DrawSelf(g);
    EXPECT_EQ(mFlash->Offscreen()->GetPixel(11, 11), 0u) << "the old place is cleared";
    EXPECT_EQ(mFlash->Offscreen()->GetPixel(31, 11), 0xFFFF0000u);
}

// mIsOver is set by hand because no manager delivers an enter event. The button covers (20, 20) to
// (29, 29), so (25, 25) is over it.
TEST_F(FlashWidgetTest, TheMouseReachesTheMovie) {
    WritePicture(mRoot + "/res/button.png", 10, 10, 0xFF00FF00);
    Make("fenmovie 1\nsize 64 64\nimage b button.png 20 20\nscene s 5\nlayer b b\n"
         "click b command clicked yes\n");
    ASSERT_TRUE(mFlash->OpenMovie("res/m.dat"));
    mFlash->mIsOver = true;
    mFlash->OnMouseMove(25, 25);
    EXPECT_TRUE(mFlash->mShowsHand);
    mFlash->OnMousePress(25, 25, 1, -1);  // the right button is not passed on
    mFlash->OnMouseRelease(25, 25, 1, -1);
    EXPECT_TRUE(mRec.commands.empty());
    mFlash->OnMousePress(25, 25, 0, 1);
    mFlash->OnMouseRelease(25, 25, 0, 1);
    EXPECT_EQ(mRec.commands, (std::vector<std::string>{"clicked yes"}));
    mFlash->OnMouseLeave();
    EXPECT_FALSE(mFlash->mShowsHand);
}

} // namespace
} // namespace Fen
