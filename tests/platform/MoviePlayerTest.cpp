// The movie player: reading movie files, the timeline with its commands and waits,
// drawing into a canvas, what it reports as changed, and clicks.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/movie/MoviePlayer.h"

namespace Fen {
namespace {

namespace fs = std::filesystem;

// Pictures in the tests are text: "W H" and then W x H hexadecimal pixels.
bool DecodeTextPicture(const std::vector<uint8_t>& bytes, const std::string&, MovieImage& out,
                       std::string& error) {
    // Reads the size in decimal, then switches the stream to hexadecimal for the pixels. A size
    // not above zero, or fewer values than W x H, fails with an error; values beyond that are
    // ignored.
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    if (!(in >> out.mWidth >> out.mHeight) || out.mWidth <= 0 || out.mHeight <= 0) {
        error = "bad size";
        return false;
    }
    // Multiplied as size_t, so the product is not computed in int.
    out.mPixels.resize(size_t(out.mWidth) * size_t(out.mHeight));
    for (uint32_t& p : out.mPixels)
        if (!(in >> std::hex >> p)) {
            error = "too few pixels";
            return false;
        }
    return true;
}

// Writes the size in decimal and each pixel in hexadecimal, the form DecodeTextPicture reads:
// SolidPicture(1, 1, 0xFF00FF00) gives "1 1 ff00ff00".
std::string SolidPicture(int w, int h, uint32_t argb) {
    std::ostringstream s;
    s << w << " " << h;
    for (int i = 0; i < w * h; ++i) s << " " << std::hex << argb;
    return s.str();
}

struct Recorder : MovieListener {
    // Command and argument are joined by a space, so a command with no argument reads "end " with
    // a trailing space. onCommand lets a test act inside the callback.
    void OnMovieCommand(const std::string& command, const std::string& argument) override {
        commands.push_back(command + " " + argument);
        if (onCommand) onCommand(command);
    }
    // A null area stands for the whole view and sets whole; areas that are given are merged with
    // Union into changed.
    void OnMovieInvalidate(const MovieRect* area) override {
        ++invalidations;
        whole = whole || !area;
        if (area) changed = changed.Union(*area);
    }
    // Clears what was reported as changed but keeps the recorded commands.
    void Reset() {
        invalidations = 0;
        whole = false;
        changed = MovieRect();
    }
    std::vector<std::string> commands;
    std::function<void(const std::string&)> onCommand;
    int invalidations = 0;
    bool whole = false;
    MovieRect changed;
};

// A canvas of 8 x 8 pixels, transparent.
struct Canvas {
    // Zero means transparent. View hands out this same buffer, so drawing lands in px.
    std::vector<uint32_t> px = std::vector<uint32_t>(64, 0);
    MovieCanvas View() { return MovieCanvas{px.data(), 8, 8, 8}; }
    uint32_t At(int x, int y) const { return px[size_t(y * 8 + x)]; }
    int Covered() const {
        int n = 0;
        // Counts the pixels whose top byte, the alpha, is not zero.
        for (uint32_t p : px) n += (p >> 24) != 0;
        return n;
    }
};

class MoviePlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets its own folder named after it, so written files cannot mix between tests.
        mDir = fs::path(::testing::TempDir()) /
               ("movie_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(mDir);
        fs::create_directories(mDir);
        // Listener, decoder and log sink are set before any Open, so reading errors already land
        // in mLog.
        mPlayer.SetListener(&mRec);
        mPlayer.SetDecoder(DecodeTextPicture);
        mPlayer.SetLogSink([this](const std::string& line) { mLog.push_back(line); });
    }
    void TearDown() override { fs::remove_all(mDir); }

    void Write(const std::string& name, const std::string& text) {
        // Binary, so the text is written byte for byte.
        std::ofstream(mDir / name, std::ios::binary) << text;
    }
    bool Open(const std::string& movie) {
        // Every Open rewrites m.dat, so opening again replaces the movie that was there.
        Write("m.dat", movie);
        return mPlayer.Open((mDir / "m.dat").string());
    }
    // Advances in 10 ms steps.
    void Run(double seconds) {
        // The step count is rounded: Run(0.4) makes 40 steps, Run(1.05) makes 105 and Run(0.01)
        // makes one.
        for (int i = 0; i < int(seconds * 100 + 0.5); ++i) mPlayer.Advance(0.01);
    }

    fs::path mDir;
    MoviePlayer mPlayer;
    Recorder mRec;
    std::vector<std::string> mLog;
};

TEST_F(MoviePlayerTest, CommandsComeInOrderAndAWaitHoldsTheClockUntilItsVariableIsSet) {
    ASSERT_TRUE(Open("fenmovie 1\n"
                     "scene one 2\n"
                     "at 0.5 command sound movie_birds\n"
                     "at 1 command next 1\n"
                     "at 1 wait myPlay\n"
                     "at 1 command after \"two words\"\n"
                     "scene two 1\n"
                     "at 0 command next 2\n"
                     "at 1 command end\n"));
    EXPECT_TRUE(mRec.commands.empty()) << "nothing runs before Play";
    ASSERT_TRUE(mPlayer.Play());
    Run(0.4);
    EXPECT_TRUE(mRec.commands.empty());
    // The clock is asked to reach 1.1. The commands at 0.5 and 1 run, but the wait at 1 holds
    // scene time at 1.0, so "after" is held too.
    Run(0.7);
    EXPECT_EQ(mRec.commands, (std::vector<std::string>{"sound movie_birds", "next 1"}));
    Run(3);
    EXPECT_TRUE(mPlayer.IsWaiting());
    EXPECT_TRUE(mPlayer.IsPlaying()) << "a movie waiting counts as playing";
    EXPECT_DOUBLE_EQ(mPlayer.SceneTime(), 1.0);

    mPlayer.SetVariable("myPlay", "0");  // "0" is no setting
    Run(0.1);
    EXPECT_TRUE(mPlayer.IsWaiting());
    mPlayer.SetVariable("myPlay", "1");
    // One step is enough once the variable is set, and the quoted argument arrives as one.
    Run(0.01);
    EXPECT_FALSE(mPlayer.IsWaiting());
    EXPECT_EQ(mRec.commands.back(), "after two words");
    EXPECT_EQ(mPlayer.GetVariable("myPlay"), "") << "passing the wait uses the setting up";

    // Scene one ends at 2, so the clock moves into scene two, index 1, and its command at 0 runs.
    Run(1.05);
    EXPECT_EQ(mPlayer.SceneIndex(), 1);
    Run(1.1);
    EXPECT_EQ(mRec.commands.back(), "end ");
    EXPECT_FALSE(mPlayer.IsPlaying());
    EXPECT_TRUE(mPlayer.IsFinished());
    // sound, next 1, after, next 2 and end: five commands, each run once.
    EXPECT_EQ(mRec.commands.size(), 5u);
    EXPECT_TRUE(mLog.empty());
}

TEST_F(MoviePlayerTest, StoppedNothingMovesAndAHostThatStopsInACommandHoldsTheRest) {
    ASSERT_TRUE(Open("fenmovie 1\nscene s 3\nat 1 command a\nat 1 command b\nat 2 command c\n"));
    mRec.onCommand = [this](const std::string& c) {
        // Stopping from inside command a leaves b, due at the same time, for later, and keeps the
        // clock at 1.0.
        if (c == "a") mPlayer.Stop();
    };
    mPlayer.Play();
    Run(1.5);
    EXPECT_EQ(mRec.commands, (std::vector<std::string>{"a "}));
    EXPECT_DOUBLE_EQ(mPlayer.SceneTime(), 1.0);
    Run(5);
    EXPECT_EQ(mRec.commands.size(), 1u);
    // Play resumes where it stopped: b runs on the next step and c a second later.
    mPlayer.Play();
    Run(0.01);
    EXPECT_EQ(mRec.commands, (std::vector<std::string>{"a ", "b "}));
    Run(1);
    EXPECT_EQ(mRec.commands.back(), "c ");
}

TEST_F(MoviePlayerTest, KeysInterpolateWithTheirEaseAndLeftOutFieldsCarryOver) {
    // The document is parsed from text alone; p.txt is never written in this test.
    MovieDocument doc;
    std::vector<std::string> errors;
    ASSERT_TRUE(doc.Parse("fenmovie 1\nimage p p.txt\nscene s 10\nlayer l p\n"
                          "key l 2 x=10 y=5 alpha=0.5\n"
                          "key l 4 x=30\n"
                          "key l 6 x=50 ease=in\n"
                          "key l 8 x=60 ease=step\n",
                          errors));
    ASSERT_TRUE(errors.empty()) << errors[0];
    const MovieLayer& l = doc.mScenes[0].mLayers[0];
    // Before the first key x is 10, and from 2 to 4 it runs linearly, 20 at 3. The ease on the key
    // at 6 shapes the stretch before it: 35 at 5 is a quarter of the way from 30 to 50. step holds
    // 50 until 8, and past the last key x stays 60.
    struct Case { double t, x; } cases[] = {
        {0, 10}, {2, 10}, {3, 20}, {4, 30}, {5, 35}, {6, 50}, {7, 50}, {8, 60}, {9.5, 60}};
    for (const Case& c : cases) {
        MovieLayerState s = l.StateAt(c.t, 0);
        EXPECT_NEAR(s.mX, c.x, 1e-9) << "at " << c.t;
        EXPECT_DOUBLE_EQ(s.mY, 5) << "y carries over, at " << c.t;
        EXPECT_DOUBLE_EQ(s.mAlpha, 0.5) << "alpha carries over, at " << c.t;
    }
}

TEST_F(MoviePlayerTest, LoopingLayersMoveOnDuringAWait) {
    Write("p.txt", SolidPicture(2, 2, 0xFFFF0000));
    // It rests at (1, 1) for the first second of every two, then 4 pixels lower.
    ASSERT_TRUE(Open("fenmovie 1\nsize 8 8\nimage p p.txt 1 1\nscene s 5\n"
                     "layer bob p loop 2\nkey bob 0 y=0\nkey bob 1 y=4 ease=step\nkey bob 2 y=0 ease=step\n"
                     "at 0.5 wait go\n"));
    mPlayer.Play();
    // The loop keeps its own 2 s clock. After 1.5 s the layer is in its lower half at y 5,
    // although the wait holds scene time at 0.5, where it would rest at y 1.
    Run(1.5);
    EXPECT_TRUE(mPlayer.IsWaiting());
    EXPECT_DOUBLE_EQ(mPlayer.SceneTime(), 0.5);
    Canvas c;
    mPlayer.Draw(c.View(), MovieRect(0, 0, 8, 8));
    EXPECT_EQ(c.At(1, 5), 0xFFFF0000u);
    EXPECT_EQ(c.At(1, 1), 0u);
}

TEST_F(MoviePlayerTest, WrongStatementsAreReportedByLineAndSkipped) {
    Write("p.txt", SolidPicture(1, 1, 0xFF00FF00));
    ASSERT_TRUE(Open("# a comment\n"
                     "fenmovie 1\n"
                     "image p p.txt\n"
                     "image p other.txt\n"           // 4: twice
                     "layer early p\n"               // 5: before a scene
                     "scene s 2\n"
                     "layer l nosuchimage\n"         // 7
                     "layer l p\n"
                     "key l 1 x=abc\n"               // 9
                     "key ghost 1 x=1\n"             // 10
                     "at 3 command late\n"           // 11: past the scene's end
                     "at 1 jump 4\n"                 // 12
                     "spin 4\n"                      // 13
                     "at 1 command ok\n"));
    std::vector<std::string> expected = {"line 4:", "line 5:", "line 7:", "line 9:",
                                         "line 10:", "line 11:", "line 12:", "line 13:"};
    ASSERT_EQ(mLog.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(mLog[i].find(expected[i]), std::string::npos) << mLog[i];
    mPlayer.Play();
    Run(2);
    EXPECT_EQ(mRec.commands, (std::vector<std::string>{"ok "}));
}

// Each text is refused with exactly one log line, leaves the player closed and makes Play fail.
TEST_F(MoviePlayerTest, WhatIsNoMovieIsRefusedWithOneLine) {
    struct Case { const char* name; const char* text; } cases[] = {
        {"empty", ""},
        {"no header", "scene s 1\n"},
        {"other version", "fenmovie 7\nscene s 1\n"},
        {"no scene", "fenmovie 1\nimage p p.txt\n"},
    };
    for (const Case& c : cases) {
        mLog.clear();
        EXPECT_FALSE(Open(c.text)) << c.name;
        EXPECT_FALSE(mPlayer.IsOpen()) << c.name;
        EXPECT_FALSE(mPlayer.Play()) << c.name;
        EXPECT_EQ(mLog.size(), 1u) << c.name;
    }
    mLog.clear();
    // A missing file and a folder are both reported as "can't read".
    for (const fs::path& unreadable : {mDir / "missing.dat", mDir}) {  // nothing there, a folder
        mLog.clear();
        EXPECT_FALSE(mPlayer.Open(unreadable.string()));
        ASSERT_EQ(mLog.size(), 1u);
        EXPECT_NE(mLog[0].find("can't read"), std::string::npos);
    }
}

TEST_F(MoviePlayerTest, APictureThatDoesNotLoadLeavesItsLayerEmpty) {
    // One missing picture, one with too few pixels and one folder under a picture's name: three
    // pictures fail, each is logged once, and the movie still opens.
    Write("bad.txt", "3 3 FFFFFFFF");  // too few pixels
    fs::create_directories(mDir / "folder.txt");
    ASSERT_TRUE(Open("fenmovie 1\nsize 4 4\nimage a missing.txt\nimage b bad.txt\nimage c folder.txt\n"
                     "scene s 1\nlayer a a\nlayer b b\nlayer c c\nat 0.5 command fine\n"));
    EXPECT_EQ(mLog.size(), 3u);
    std::vector<uint32_t> px(16, 0x11223344);
    mPlayer.Draw(MovieCanvas{px.data(), 4, 4, 4}, MovieRect(0, 0, 4, 4));
    // The canvas is unchanged: failed layers draw nothing, and Draw does not clear what it draws
    // over.
    EXPECT_EQ(px, std::vector<uint32_t>(16, 0x11223344));
    mPlayer.Play();
    Run(1);
    EXPECT_EQ(mRec.commands, (std::vector<std::string>{"fine "}));
}


TEST_F(MoviePlayerTest, DrawsMovedFadedTurnedAndScaledPicturesOverTheCanvas) {
    Write("red.txt", SolidPicture(2, 2, 0xFFFF0000));
    Write("half.txt", SolidPicture(2, 2, 0x800000FF));
    ASSERT_TRUE(Open("fenmovie 1\nsize 8 8\nimage red red.txt 1 1\nimage half half.txt\n"
                     "scene s 4\n"
                     "layer r red\nkey r 0 x=2 y=3\n"
                     "layer h half\nkey h 0 alpha=0\nkey h 1 x=2 y=3 alpha=0 ease=step\n"
                     "key h 2 alpha=1 ease=step\n"
                     "key h 3 x=0 y=0 scale=2 ease=step\n"));
    Canvas c;
    // At time 0 red covers (3,4) to (4,5), its image place 1 1 moved by x=2 y=3. half is at alpha
    // 0, so only red's 4 pixels show.
    mPlayer.Draw(c.View(), MovieRect(0, 0, 8, 8));
    EXPECT_EQ(c.Covered(), 4);
    EXPECT_EQ(c.At(3, 4), 0xFFFF0000u);
    EXPECT_EQ(c.At(4, 5), 0xFFFF0000u);
    EXPECT_EQ(c.At(5, 5), 0u) << "transparent where nothing is drawn";

    Canvas clipped;
    // Clipped to columns 0 to 3, only red's column 3 is drawn.
    mPlayer.Draw(clipped.View(), MovieRect(0, 0, 4, 8));
    EXPECT_EQ(clipped.Covered(), 2) << "only inside the clip";

    // The translucent blue picture over red: blended, still opaque.
    mPlayer.Play();
    // At 2.5 half is fully faded in at (2,3), so its pixel at (3,4) lies over red: 0x80 blue over
    // red gives about 127 red and 128 blue at full alpha.
    Run(2.5);
    Canvas blend;
    mPlayer.Draw(blend.View(), MovieRect(0, 0, 8, 8));
    uint32_t p = blend.At(3, 4);
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_NEAR(int((p >> 16) & 0xFF), 127, 2);
    EXPECT_NEAR(int(p & 0xFF), 128, 2);
    // Over nothing it keeps its own alpha and colour.
    mPlayer.SetViewSize(8, 8);
    Run(1);  // x=0 y=0 scale 2 about its centre: covers (-1,-1)..(3,3)
    Canvas scaled;
    mPlayer.Draw(scaled.View(), MovieRect(0, 0, 8, 8));
    // Over the transparent canvas the picture keeps its own 0x80 alpha instead of being blended to
    // opaque.
    EXPECT_EQ(scaled.At(1, 1), 0x800000FFu);
    EXPECT_EQ(scaled.At(0, 0) >> 24, 0x80u);
    EXPECT_EQ(scaled.At(4, 0), 0u);
}

TEST_F(MoviePlayerTest, ATurnedPictureCoversTheTurnedPlace) {
    Write("bar.txt", SolidPicture(4, 1, 0xFFFFFFFF));
    // A 4 x 1 bar resting at (2, 4), turned 90 degrees about its centre (4, 4.5).
    ASSERT_TRUE(Open("fenmovie 1\nsize 8 8\nimage bar bar.txt 2 4\nscene s 1\n"
                     "layer b bar\nkey b 0 rot=90\n"));
    Canvas c;
    mPlayer.Draw(c.View(), MovieRect(0, 0, 8, 8));
    // Turned, the bar spans x 3.5 to 4.5 and y 2.5 to 6.5. Filtering shares each of rows 3 to 5
    // between columns 3 and 4, so their alphas are summed; nothing reaches column 1 or 6.
    for (int y = 3; y <= 5; ++y) EXPECT_GT(int(c.At(3, y) >> 24) + int(c.At(4, y) >> 24), 200) << y;
    EXPECT_EQ(c.At(1, 4), 0u);
    EXPECT_EQ(c.At(6, 4), 0u);

    // Turned about its left end instead (given both ways): it hangs down from (2, 4.5).
    for (const char* pivot : {"pivot 0% 50%", "pivot at 2 4.5"}) {
        ASSERT_TRUE(Open(std::string("fenmovie 1\nsize 8 8\nimage bar bar.txt 2 4\nscene s 1\n") +
                         "layer b bar " + pivot + "\nkey b 0 rot=90\n"));
        Canvas hung;
        mPlayer.Draw(hung.View(), MovieRect(0, 0, 8, 8));
        for (int y = 5; y <= 7; ++y)
            EXPECT_GT(int(hung.At(1, y) >> 24) + int(hung.At(2, y) >> 24), 200) << pivot << " " << y;
        EXPECT_EQ(hung.At(1, 3) | hung.At(2, 3), 0u) << pivot;
        EXPECT_EQ(hung.At(4, 4), 0u) << pivot;
    }
}

TEST_F(MoviePlayerTest, ALayerMovesAndFadesWithItsParent) {
    Write("red.txt", SolidPicture(2, 2, 0xFFFF0000));
    // A group that draws nothing carries a red picture 3 right and 2 down, at half alpha;
    // the picture's own key moves it 1 further right.
    ASSERT_TRUE(Open("fenmovie 1\nsize 8 8\nimage red red.txt\nscene s 1\n"
                     "layer g -\nkey g 0 x=3 y=2 alpha=0.5\n"
                     "layer r red parent g\nkey r 0 x=1\n"
                     "layer ghost red parent nobody\n"));
    ASSERT_EQ(mLog.size(), 1u) << "the parent must be an earlier layer";
    Canvas c;
    mPlayer.Draw(c.View(), MovieRect(0, 0, 8, 8));
    // Only four pixels are covered, so the layer with an unknown parent adds nothing. The child
    // lands at x 3 + 1 = 4, 2 down, and takes half its alpha from the group: 0x80.
    EXPECT_EQ(c.Covered(), 4);
    EXPECT_EQ(c.At(4, 2), 0x80FF0000u);
    EXPECT_EQ(c.At(5, 3), 0x80FF0000u);
}

TEST_F(MoviePlayerTest, TheMovieFitsTheViewKeepingItsShape) {
    Write("w.txt", SolidPicture(4, 2, 0xFFFFFFFF));
    ASSERT_TRUE(Open("fenmovie 1\nsize 4 2\nimage w w.txt\nscene s 1\nlayer w w\n"));
    mPlayer.SetViewSize(8, 8);  // scaled by 2 into rows 2..5
    Canvas c;
    mPlayer.Draw(c.View(), MovieRect(0, 0, 8, 8));
    // Scale 2 is the smaller of 8/4 and 8/2. The 8 x 4 result is centred, leaving rows 0, 1, 6 and
    // 7 empty.
    EXPECT_EQ(c.At(2, 3), 0xFFFFFFFFu);
    EXPECT_EQ(c.At(5, 4), 0xFFFFFFFFu);
    EXPECT_EQ(c.At(3, 1), 0u);
    EXPECT_EQ(c.At(3, 6), 0u);
}

TEST_F(MoviePlayerTest, ReportsTheAreasThatChanged) {
    Write("p.txt", SolidPicture(2, 2, 0xFFFFFFFF));
    ASSERT_TRUE(Open("fenmovie 1\nsize 100 100\nimage p p.txt 10 10\n"
                     "scene one 2\nlayer still p\nlayer mover p\nkey mover 0 x=0\nkey mover 1 x=40 ease=step\n"
                     "scene two 1\nlayer p p\n"));
    mPlayer.Play();
    mRec.Reset();
    // The mover's step key at 1 has not been reached yet, so no area is reported.
    Run(0.5);
    EXPECT_EQ(mRec.invalidations, 0) << "nothing moved";
    Run(0.6);
    // Crossing 1 moves the mover from x 10 to 50: one report whose area holds both places.
    EXPECT_EQ(mRec.invalidations, 1);
    EXPECT_FALSE(mRec.whole);
    // The old place and the new one, with a pixel of slack for the filter.
    EXPECT_TRUE(mRec.changed.Contains(10, 10) && mRec.changed.Contains(51, 11));
    EXPECT_LE(mRec.changed.mWidth, 46);
    EXPECT_LE(mRec.changed.mHeight, 4);
    mRec.Reset();
    Run(1);
    EXPECT_EQ(mPlayer.SceneIndex(), 1);
    EXPECT_TRUE(mRec.whole) << "a new scene changes everything";
}

TEST_F(MoviePlayerTest, ClicksOnTheVisiblePixelsOfAClickableLayerRunItsAction) {
    // A clickable 4 x 4 button whose left half is transparent, partly under a cover.
    std::ostringstream button;
    button << "4 4";
    // Columns 0 and 1 of each row are 0, fully transparent; columns 2 and 3 are opaque green.
    for (int i = 0; i < 16; ++i) button << (i % 4 < 2 ? " 0" : " FF00FF00");
    Write("button.txt", button.str());
    Write("cover.txt", SolidPicture(2, 1, 0xFF000000));
    ASSERT_TRUE(Open("fenmovie 1\nsize 8 8\nimage button button.txt\nimage cover cover.txt 2 0\n"
                     "scene s 1\nlayer b button\nlayer c cover\n"
                     "click b command pressed yes\nclick c set never 1\n"));
    auto click = [&](int x, int y) {
        mPlayer.MouseDown(x, y);
        mPlayer.MouseUp(x, y);
    };
    // Play is never called: clicks and the hand cursor already work on an opened movie.
    mPlayer.MouseMove(3, 2);
    EXPECT_TRUE(mPlayer.WantsHandCursor());
    click(3, 2);
    EXPECT_EQ(mRec.commands, (std::vector<std::string>{"pressed yes"}));
    mPlayer.MouseMove(0, 2);
    EXPECT_FALSE(mPlayer.WantsHandCursor()) << "transparent part";
    click(0, 2);
    EXPECT_EQ(mRec.commands.size(), 1u);
    mPlayer.MouseDown(3, 2);
    // Pressed on the button but released elsewhere, so no action runs.
    mPlayer.MouseUp(6, 6);  // released elsewhere
    EXPECT_EQ(mRec.commands.size(), 1u);
    // The cover, placed at 2 0 and layered after the button, is hit first, and the button's
    // command does not run.
    click(3, 0);  // the cover is on top there and sets its variable
    EXPECT_EQ(mRec.commands.size(), 1u);
    EXPECT_EQ(mPlayer.GetVariable("never"), "1");
}

} // namespace
} // namespace Fen
