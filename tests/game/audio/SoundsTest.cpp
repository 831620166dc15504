// Sounds by tag, the music playlists and the level's ambient sounds, against back-ends
// that only record what they are asked to do.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "framework/files/GameIni.h"
#include "framework/sound/MusicInterface.h"
#include "framework/sound/SoundInstance.h"
#include "framework/sound/SoundManager.h"
#include "framework/util/Random.h"
#include "src/audio/AmbientSound.h"
#include "src/audio/Musics.h"
#include "src/audio/Sounds.h"

namespace Fen {
namespace {

struct FakeInstance : SoundInstance {
    // The comma operator sets both fields. A released instance also counts as stopped.
    void Release() override { released = true, playing = false; }
    void SetBaseVolume(double v) override { base = v; }
    void SetBasePan(int) override {}
    void AdjustPitch(double) override {}
    void SetVolume(double v) override { volume = v; }
    void SetPan(int p) override { pan = p; }
    // Each play counts and records the loop flag, and always reports success.
    bool Play(bool loop, bool) override { ++plays, looping = loop, playing = true; return true; }
    void Stop() override { playing = false; }
    bool IsPlaying() override { return playing; }
    bool IsReleased() override { return released; }
    double GetVolume() override { return volume; }
    // The id is set by FakeSounds to the sound id it was made for, which NameOf maps back to a
    // file name.
    int id = 0, plays = 0, pan = 0;
    double volume = 1.0, base = 1.0;
    bool looping = false, playing = false, released = false;
};

struct FakeSounds : SoundManager {
    int LoadSound(const std::string& name) override {
        loads.push_back(name);
        // Any name containing "broken" fails with -1, yet it is still recorded in loads.
        if (name.find("broken") != std::string::npos) return -1;
        auto it = ids.find(name);
        if (it != ids.end()) return it->second;
        // Ids count down from 255: the first new name gets 255, the next 254. A name seen before
        // gets its old id, so loads can grow while ids does not.
        int id = 255 - int(ids.size());
        ids[name] = id;
        return id;
    }
    // Every request makes a new instance, so the size of instances counts the plays that reached
    // the manager.
    SoundInstance* GetSoundInstance(int id) override {
        instances.push_back(std::make_unique<FakeInstance>());
        instances.back()->id = id;
        return instances.back().get();
    }
    FakeInstance* Last() { return instances.empty() ? nullptr : instances.back().get(); }
    // Reverse lookup by scanning the map. An unknown id gives an empty name.
    std::string NameOf(int id) const {
        for (auto& [n, i] : ids)
            if (i == id) return n;
        return "";
    }
    std::map<std::string, int> ids;
    std::vector<std::string> loads;
    std::vector<std::unique_ptr<FakeInstance>> instances;
};

class SoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        mIni = ::testing::TempDir() + "sounds_game.ini";
        // Four tags: two files, one file, no file, and one good file beside one that fails to
        // load.
        std::ofstream(mIni) << "[sounds]\nSplash=splash_1.ogg, splash_2.ogg\nTick=tick.ogg\n"
                               "Empty=\nBad=ok.ogg,broken.ogg\n";
        // Sounds is a single shared instance, so each test points it at its own fake manager.
        // TearDown passes nullptr so it does not keep the freed manager.
        Sounds::Instance().Init(&mManager, mIni);
        Sounds::Instance().SetAmbientLevel(1.0);  // other tests of this program may have moved it
        // A fixed seed makes the choice of variant repeat from run to run.
        SeedRandom(1);
    }
    void TearDown() override { Sounds::Instance().Init(nullptr, mIni); }
    std::string mIni;
    FakeSounds mManager;
};

TEST_F(SoundsTest, ATagWithTwoFilesPlaysBoth) {
    std::set<std::string> heard;
    for (int i = 0; i < 40; ++i) {
        Sounds::Instance().Play("Splash", 0.5, -1);
        ASSERT_NE(mManager.Last(), nullptr);
        heard.insert(mManager.NameOf(mManager.Last()->id));
        // The pan argument -1 reaches the instance as -10000.
        EXPECT_EQ(mManager.Last()->pan, -10000);
        EXPECT_DOUBLE_EQ(mManager.Last()->volume, 0.5);
    }
    // The manager is given the name without its extension and finds the file itself.
    EXPECT_EQ(heard, (std::set<std::string>{"data\\sound\\splash_1", "data\\sound\\splash_2"}));
    // Forty plays, but only two loads: each file is loaded once and then reused.
    EXPECT_EQ(mManager.loads.size(), 2u);  // loaded once
}

TEST_F(SoundsTest, VolumeZeroPlaysNothingAndMinusOneKeepsTheSoundsOwn) {
    // A volume of 0 returns before anything is even loaded.
    Sounds::Instance().Play("Tick", 0);
    EXPECT_TRUE(mManager.loads.empty());
    EXPECT_TRUE(mManager.instances.empty());
    Sounds::Instance().Play("Tick", -1);
    ASSERT_EQ(mManager.instances.size(), 1u);
    // The fake starts at 1.0, so this shows -1 left the volume at the sound's own level.
    EXPECT_DOUBLE_EQ(mManager.Last()->volume, 1.0);
    EXPECT_EQ(mManager.Last()->plays, 1);
}

TEST_F(SoundsTest, UnknownEmptyAndBrokenTagsPlayNothing) {
    // In this first round none of the three tags makes an instance, "Bad" included.
    for (const char* tag : {"Nothing", "Empty", "Bad"}) Sounds::Instance().Play(tag, 1);
    EXPECT_TRUE(mManager.instances.empty());
    Sounds::Instance().Play("Bad", 1);  // the variant that loaded stays usable
    EXPECT_EQ(mManager.instances.size(), 1u);
}

TEST_F(SoundsTest, LoopsStartOnceAndStopWhenAsked) {
    Sounds::Instance().StartPlay("Tick", false, 0.7);
    // A second start of a tag that is already looping only changes its volume; no second instance
    // is made.
    Sounds::Instance().StartPlay("Tick", false, 0.3);
    ASSERT_EQ(mManager.instances.size(), 1u);
    FakeInstance* loop = mManager.Last();
    EXPECT_TRUE(loop->looping);
    EXPECT_DOUBLE_EQ(loop->volume, 0.3);
    Sounds::Instance().StopPlay("Tick");
    EXPECT_TRUE(loop->released);
    // Stopping sets the volume to 0 as well as releasing the instance.
    EXPECT_DOUBLE_EQ(loop->volume, 0.0);
    EXPECT_FALSE(Sounds::Instance().IsLooping("Tick"));
}

struct FakeMusic : MusicInterface {
    // Track 3 fails to load. FadeIn marks a track as playing and records the order of starts, and
    // clearing playing stands for a track that ended.
    bool LoadMusic(int id, const std::string&) override { return id != 3; }
    void FadeIn(int id, int, double, bool) override { playing.insert(id), started.push_back(id); }
    void FadeOut(int id, bool, double) override { playing.erase(id); }
    bool IsPlaying(int id) override { return playing.count(id) != 0; }
    std::set<int> playing;
    std::vector<int> started;
};

// There is one static table, cleared and loaded again on each call, so every call replaces the
// text of the one before.
IniTable& MusicIni(const char* text) {
    static IniTable table;
    table.Clear();
    table.LoadFromBytes(text, std::strlen(text));
    return table;
}

TEST(MusicsTest, PlayFirstOnceThenNeverTheSameTwice) {
    FakeMusic music;
    Musics musics(&music, MusicIni("[Music]\nMusicList=a.ogg,b.ogg,c.ogg\nDefault=rand,play_first_once,0,1,2\n"), 7);
    musics.SetPlaylist("Default");  // the ini table lower-cased the name
    // play_first_once: track 0 starts at once, and the loop checks it never comes back.
    ASSERT_EQ(music.started, std::vector<int>{0});
    for (int i = 0; i < 30; ++i) {
        music.playing.clear();  // the track ended
        musics.Update();
    }
    // 31 starts: one from SetPlaylist and one from each of the 30 Updates after a track ended.
    ASSERT_EQ(music.started.size(), 31u);
    for (size_t i = 1; i < music.started.size(); ++i) {
        EXPECT_NE(music.started[i], 0) << i;
        EXPECT_NE(music.started[i], music.started[i - 1]) << i;
    }
}

TEST(MusicsTest, TwoTracksPlayTheFirstAndSpecialNamesKeepTheMusic) {
    FakeMusic music;
    Musics musics(&music, MusicIni("[Music]\nMusicList=a.ogg,b.ogg,c.ogg,d.ogg\nmap=2,1\nlevel=1,3,9,-1\n"), 1);
    const Playlist* level = musics.FindPlaylist("LEVEL");
    ASSERT_TRUE(level);
    // 9 and -1 fall outside the four listed files and are dropped. 3 stays even though LoadMusic
    // refuses it, so only the range is checked.
    EXPECT_EQ(level->mTracks, (std::vector<int>{1, 3}));  // out-of-range ids dropped
    musics.SetPlaylist("map");
    EXPECT_EQ(musics.CurrentTrack(), 2);
    musics.SetPlaylist("do_not_change_music");
    // The special name keeps the map's track, and it stays on track 2 through track ends too.
    EXPECT_EQ(musics.CurrentTrack(), 2);
    for (int i = 0; i < 5; ++i) {
        music.playing.clear();
        musics.Update();
        EXPECT_EQ(musics.CurrentTrack(), 2);
    }
    musics.SetPlaylist("unknown");  // an empty playlist: the music fades away
    EXPECT_EQ(musics.CurrentTrack(), -1);
}

TEST_F(SoundsTest, AmbientEntriesPlayAfterTheirPausesAndLoopsFade) {
    const char* ini = "[Game]\nAmbientMul=1\n";
    // AmbientMul=1 in the shared game ini; the last test shows that without it nothing plays.
    GameIniTable().LoadFromBytes(ini, std::strlen(ini));
    IniTable sound;
    const char* text = "[tick]\npause=2,4\nvolume=0.5\n[splash]\nloop=1\nvolume=0.5\nfade=1\n";
    sound.LoadFromBytes(text, std::strlen(text));
    TAmbientSound shot(sound, "tick"), loop(sound, "splash");
    // sound.ini's tags are lower-cased: make the game.ini know them.
    std::ofstream(mIni) << "[sounds]\ntick=tick.ogg\nsplash=splash_1.ogg\n";
    // Sounds read the file in SetUp, so it must be initialised again to see the rewritten tags.
    Sounds::Instance().Init(&mManager, mIni);

    shot.Start();
    shot.Update(0.01f);
    ASSERT_EQ(mManager.instances.size(), 1u);  // the first play comes at once
    for (int i = 0; i < 4; ++i) {
        float wait = shot.NextPlayTime();
        // pause=2,4: each wait is expected to be one end of that range.
        EXPECT_TRUE(wait == 2.0f || wait == 4.0f);
        size_t before = mManager.instances.size();
        int steps = 0;
        while (mManager.instances.size() == before) {
            shot.Update(0.1f);
            // 100 steps of 0.1 s give the loop a 10 s limit, so it cannot spin forever if no play
            // comes.
            ASSERT_LT(++steps, 100);
        }
        // The play comes on the first step past the wait: a wait of 2.0 s takes about 20 steps,
        // within 0.15 s.
        EXPECT_NEAR(steps * 0.1f, wait, 0.15f);
    }

    loop.Start();
    FakeInstance* running = mManager.Last();
    EXPECT_TRUE(running->looping);
    // 150 steps of 0.01 s make 1.5 s, past the one-second fade.
    for (int i = 0; i < 150; ++i) loop.Update(0.01f);
    EXPECT_TRUE(running->playing);  // fading in leaves it playing
    EXPECT_NEAR(running->volume, 0.5, 1e-6);  // the entry's volume at the full fade
    loop.Stop();
    for (int i = 0; i < 150; ++i) loop.Update(0.01f);
    // 1.5 s more covers the fade-out, after which the loop is released.
    EXPECT_TRUE(running->released);
    // The game ini is shared, so AmbientMul is cleared for the tests that follow.
    GameIniTable().Clear();
}

TEST_F(SoundsTest, WithoutAmbientMulAmbientSoundsAreSilent) {
    GameIniTable().Clear();
    IniTable sound;
    const char* text = "[tick]\npause=1\nvolume=1\n";
    sound.LoadFromBytes(text, std::strlen(text));
    TAmbientSound shot(sound, "tick");
    std::ofstream(mIni) << "[sounds]\ntick=tick.ogg\n";
    Sounds::Instance().Init(&mManager, mIni);
    shot.Start();
    // Three seconds is three times the one-second pause, and still nothing plays.
    for (int i = 0; i < 300; ++i) shot.Update(0.01f);
    EXPECT_TRUE(mManager.instances.empty());
}

} // namespace
} // namespace Fen
