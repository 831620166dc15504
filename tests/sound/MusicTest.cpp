// The music interface: songs of every form, playing, looping, pausing, the fade rules of
// the update and several songs sounding at once.
#include <gtest/gtest.h>

#include "framework/sound/MixerMusicInterface.h"
#include "tests/sound/SoundTestSupport.h"

namespace Fen {
namespace {

using namespace SoundTest;

// Each test builds a fresh temporary directory, mixer rig and music interface, and members start
// in declaration order, so the rig exists before the interface is built on its mixer.
class MusicTest : public ::testing::Test {
protected:
    MusicTest() : music(rig.mixer) {}

    // A stereo WAV song of constant levels, `seconds` long.
    std::string ConstantSong(const std::string& name, float left, float right, double seconds = 1.0) {
        // The frame count is 44100 times `seconds`, truncated: 3 seconds gives 132300 stereo
        // frames holding the two levels, and the file's path is returned.
        return dir.Write(name, MakeWav(44100, 2, Constant(int(44100 * seconds), left, right)));
    }
    // The song volumes after each of `updates` updates.
    std::vector<double> Slide(int id, int updates) {
        // The volume is read after each update, not before, so the first entry already holds one
        // fade step: a fade of 0.25 from silence reads 0.25 first.
        std::vector<double> v;
        for (int i = 0; i < updates; ++i) {
            music.Update();
            v.push_back(music.GetSongVolume(id));
        }
        return v;
    }

    TempDir dir;
    MixerRig rig;
    MixerMusicInterface music;
};

// Each form gets its own id (0 to 3), so all four stay loaded side by side while each is played
// once in turn.
TEST_F(MusicTest, EveryFormLoadsAndPlays) {
    struct Case {
        const char* file;
        Bytes bytes;
        double seconds;  // length of one pass
    } cases[] = {
        {"song.ogg", ReadFixture("tone.ogg"), 1.0},
        {"song.mp3", ReadFixture("tone.mp3"), 12672.0 / 22050},
        {"song.mod", MakeMod(16), 2.0},  // 16 rows of 0.12 s and the last notes' tails
        {"song.wav", MakeWav(22050, 1, Sine(11025, 22050, 300, 0.5f)), 0.5},
    };
    int id = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(music.LoadMusic(id, dir.Write(c.file, c.bytes))) << c.file;
        music.PlayMusic(id, 0, true);
        EXPECT_TRUE(music.IsPlaying(id)) << c.file;
        // The render covers one pass plus 0.2 s, so both the end of the song and the silence after
        // it fall in the output: the WAV case renders int(44100 * 0.7) = 30870 frames.
        const auto out = rig.Render(int(44100 * (c.seconds + 0.2)));
        // The level over the first 90% of one pass must exceed 0.02, so a song that decodes to
        // silence fails even when its length is right.
        EXPECT_GT(MeanLevel(out, 0, size_t(44100 * c.seconds * 0.9)).left, 0.02) << c.file;
        // Audible frames divided by 44100 must match one pass within 0.08 s, for example 2.0 s for
        // the 16-row module.
        EXPECT_NEAR(double(AudibleFrames(out)) / 44100, c.seconds, 0.08) << c.file;
        EXPECT_FALSE(music.IsPlaying(id)) << c.file << " plays once without looping";
        ++id;
    }
}

TEST_F(MusicTest, LoopingSongsPlayOn) {
    // A song played with only its id must loop: after 3 s, longer than one pass of either song (2
    // s for the module, 1 s for the ogg), both still play.
    ASSERT_TRUE(music.LoadMusic(1, dir.Write("a.mod", MakeMod(16))));
    ASSERT_TRUE(music.LoadMusic(2, dir.Write("a.ogg", ReadFixture("tone.ogg"))));
    music.PlayMusic(1);
    music.PlayMusic(2);
    const auto out = rig.Render(44100 * 3);
    EXPECT_TRUE(music.IsPlaying(1));
    EXPECT_TRUE(music.IsPlaying(2));
    // The window from 2.5 s to 3 s (frames 110250 to 132300) lies past the first pass of both
    // songs.
    EXPECT_GT(MeanLevel(out, 44100 * 5 / 2, 44100 * 3).left, 0.05) << "both sound after their first pass";
}

TEST_F(MusicTest, BadFilesFailWithALogLine) {
    Bytes ogg = ReadFixture("tone.ogg");
    // Keeping a third of the ogg's bytes breaks the stream, and the text saved with an .xm name is
    // not a module; the third path is never written.
    ogg.resize(ogg.size() / 3);
    Bytes text;
    PutText(text, "Not a module, only words.");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(music.LoadMusic(1, dir.Write("cut.ogg", ogg)));
    EXPECT_FALSE(music.LoadMusic(2, dir.Write("words.xm", text)));
    EXPECT_FALSE(music.LoadMusic(3, dir.Path("missing.ogg")));
    // The log is searched only for the two files that exist; the missing path's result is checked
    // but its log line is not.
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("cut.ogg"), std::string::npos) << log;
    EXPECT_NE(log.find("words.xm"), std::string::npos) << log;
    // Whatever was asked of the missing songs does nothing.
    music.PlayMusic(1);
    // Id 2 failed to load, so fading it in must not start anything.
    music.FadeIn(2);
    music.Update();
    EXPECT_FALSE(music.IsPlaying(1));
    EXPECT_EQ(AudibleFrames(rig.Render(1000)), 0u);
}

TEST_F(MusicTest, FadeInRisesToTheMaximumAndStops) {
    ASSERT_TRUE(music.LoadMusic(0, ConstantSong("a.wav", 0.5f, 0.5f, 3)));
    music.FadeIn(0, 0, 0.25);
    EXPECT_EQ(music.GetSongVolume(0), 0.0) << "a new song starts silent";
    EXPECT_TRUE(music.IsPlaying(0));
    // Starting from 0 with a step of 0.25, each update adds 0.25 until 1.0, and later updates
    // leave it there.
    EXPECT_EQ(Slide(0, 6), (std::vector<double>{0.25, 0.5, 0.75, 1.0, 1.0, 1.0}));

    music.StopMusic(0);
    // Stopping first lets the next fade-in begin from silence again.
    music.SetSongMaxVolume(0, 0.6);
    music.FadeIn(0, 0, 0.25);
    // The third step would reach 0.75 but is held at the maximum of 0.6.
    EXPECT_EQ(Slide(0, 4), (std::vector<double>{0.25, 0.5, 0.6, 0.6}));
    // A constant 0.5 at volume 0.6 gives 0.3; measuring frames 1000 to 2000 leaves out the start
    // of the render.
    EXPECT_NEAR(MeanLevel(rig.Render(2000), 1000, 2000).left, 0.5 * 0.6, 1e-5);
}

TEST_F(MusicTest, FadeOutStopsWhenSilentIfAsked) {
    ASSERT_TRUE(music.LoadMusic(0, ConstantSong("a.wav", 0.5f, 0.5f, 3)));
    ASSERT_TRUE(music.LoadMusic(1, ConstantSong("b.wav", 0.5f, 0.5f, 3)));
    for (int id : {0, 1}) music.PlayMusic(id);
    music.FadeOut(0, true, 0.3);
    music.FadeOut(1, false, 0.3);
    // Only song 0 is read, but each update moves both fades: 1.0 falls by 0.3 to 0.7, 0.4 and 0.1,
    // and then to 0 rather than below it.
    const auto v = Slide(0, 5);
    // A tolerance is used because 1 minus repeated 0.3 steps is not exact in binary floating
    // point.
    EXPECT_NEAR(v[0], 0.7, 1e-12);
    EXPECT_NEAR(v[2], 0.1, 1e-12);
    EXPECT_EQ(v[3], 0.0);
    EXPECT_EQ(v[4], 0.0);
    // Song 0 was asked to stop when silent and has stopped; song 1 was not, so it sits at 0 but
    // plays on.
    EXPECT_FALSE(music.IsPlaying(0));
    EXPECT_EQ(music.GetSongVolume(1), 0.0);
    EXPECT_TRUE(music.IsPlaying(1)) << "silent, but still playing";
}

TEST_F(MusicTest, FadeOutOfASongThatHasNotRisenYetStopsIt) {
    // Two screen changes in one update: the song faded in is faded out again at once.
    ASSERT_TRUE(music.LoadMusic(0, ConstantSong("a.wav", 0.5f, 0.5f, 3)));
    music.FadeIn(0, 0, 0.002, true);
    music.FadeOut(0, true, 0.004);
    // The song is still at volume 0 when the fade-out arrives, so it stops at once, before any
    // update runs.
    EXPECT_FALSE(music.IsPlaying(0));
    music.Update();
    EXPECT_EQ(music.GetSongVolume(0), 0.0);
}

TEST_F(MusicTest, MaximumLowersALouderSong) {
    ASSERT_TRUE(music.LoadMusic(0, ConstantSong("a.wav", 0.5f, 0.5f)));
    music.PlayMusic(0);
    // Playing a song directly sets its volume to 1.0.
    EXPECT_EQ(music.GetSongVolume(0), 1.0) << "playing a silent song means hearing it";
    music.SetSongMaxVolume(0, 0.4);
    EXPECT_EQ(music.GetSongVolume(0), 0.4);
    music.SetSongMaxVolume(0, 0.8);
    // A maximum only lowers the current volume, so raising it from 0.4 to 0.8 leaves 0.4.
    EXPECT_EQ(music.GetSongVolume(0), 0.4) << "a higher maximum does not raise it";
    music.SetSongVolume(0, 0.3);
    // The constant 0.5 at volume 0.3 mixes to 0.15.
    EXPECT_NEAR(MeanLevel(rig.Render(2000), 1000, 2000).left, 0.15, 1e-5);
}

TEST_F(MusicTest, TwoSongsSoundAtOnce) {
    ASSERT_TRUE(music.LoadMusic(0, ConstantSong("left.wav", 0.4f, 0.0f, 5)));
    ASSERT_TRUE(music.LoadMusic(1, ConstantSong("right.wav", 0.0f, 0.3f, 5)));
    music.PlayMusic(0);
    music.PlayMusic(1);
    // A left-only song at 0.4 and a right-only song at 0.3 each keep their own side when mixed
    // together.
    Level both = MeanLevel(rig.Render(2000), 1000, 2000);
    EXPECT_NEAR(both.left, 0.4, 1e-4);
    EXPECT_NEAR(both.right, 0.3, 1e-4);

    // A cross-fade: one falls while the other rises.
    music.StopMusic(1);
    // Song 1 was stopped first so that its fade-in starts from silence.
    music.FadeOut(0, true, 0.1);
    music.FadeIn(1, 0, 0.1);
    // Five steps of 0.1 take song 0 down to 0.5 and song 1 up to 0.5, halving both sides.
    for (int i = 0; i < 5; ++i) music.Update();
    Level middle = MeanLevel(rig.Render(2000), 1000, 2000);
    EXPECT_NEAR(middle.left, 0.4 * 0.5, 1e-4);
    EXPECT_NEAR(middle.right, 0.3 * 0.5, 1e-4);
    // Six more steps bring song 0 to 0, where it stops, and song 1 to 1.0, where it plays on.
    for (int i = 0; i < 6; ++i) music.Update();
    EXPECT_FALSE(music.IsPlaying(0));
    EXPECT_TRUE(music.IsPlaying(1));
}

TEST_F(MusicTest, MasterVolumeScalesEverySong) {
    ASSERT_TRUE(music.LoadMusic(0, ConstantSong("a.wav", 0.5f, 0.5f)));
    music.SetVolume(0.5);
    music.PlayMusic(0);
    // The master volume multiplies the song: 0.5 times 0.5 gives 0.25, and a master of 0 gives
    // exact silence.
    EXPECT_NEAR(MeanLevel(rig.Render(2000), 1000, 2000).left, 0.25, 1e-5);
    music.SetVolume(0.0);
    EXPECT_EQ(MeanLevel(rig.Render(2000), 1000, 2000).left, 0.0);
}

TEST_F(MusicTest, PauseAndResume) {
    ASSERT_TRUE(music.LoadMusic(0, ConstantSong("a.wav", 0.5f, 0.5f, 0.1)));
    ASSERT_TRUE(music.LoadMusic(1, ConstantSong("b.wav", 0.5f, 0.5f, 0.1)));
    music.PlayMusic(0, 0, true);
    // The 0.1 s songs are 4410 frames long, so pausing after 2205 frames leaves 2205 to play.
    rig.Render(2205);
    music.PauseAllMusic();
    EXPECT_FALSE(music.IsPlaying(0));
    EXPECT_EQ(AudibleFrames(rig.Render(10000)), 0u);
    music.ResumeAllMusic();
    EXPECT_FALSE(music.IsPlaying(1)) << "resuming does not start songs that were not playing";
    // Resuming continues from the paused point, so only the remaining 2205 frames sound.
    EXPECT_NEAR(double(AudibleFrames(rig.Render(10000))), 2205.0, 2.0);

    // Starting 50 ms in skips 0.05 * 44100 = 2205 frames, leaving the other 2205 of the 4410.
    music.PlayMusic(0, 50, true);  // 50 ms in
    EXPECT_NEAR(double(AudibleFrames(rig.Render(10000))), 2205.0, 2.0);
    music.UnloadAllMusic();
    EXPECT_FALSE(music.IsLoaded(0));
}

} // namespace
} // namespace Fen
