// The sound manager: slot ids, the order of file forms, channels and their clean-up,
// instances and what their volume, pan and pitch do to the mix.
#include <gtest/gtest.h>

#include "framework/sound/MixerSoundManager.h"
#include "framework/sound/SoundVolume.h"
#include "tests/sound/SoundTestSupport.h"

namespace Fen {
namespace {

using namespace SoundTest;

class SoundManagerTest : public ::testing::Test {
protected:
    // The clock and the rig come before the manager in declaration order, so both exist when the
    // manager is built on them.
    SoundManagerTest() : manager(rig.mixer, clock) {}

    // A mono sound of constant level 0.5 at 44100 Hz, written as name + ".wav".
    std::string MakeSound(const std::string& name, int frames = 441, float level = 0.5f) {
        dir.Write(name + ".wav", MakeWav(44100, 1, Constant(frames, level, level, 1)));
        return dir.Path(name);
    }
    // The cast gives access to the mixer's pitch calls; a null result, when no channel or slot is
    // available, stays null after the cast.
    MixerSoundInstance* Instance(int id) {
        return static_cast<MixerSoundInstance*>(manager.GetSoundInstance(id));
    }

    TempDir dir;
    FakeClock clock;
    MixerRig rig;
    MixerSoundManager manager;
};

TEST_F(SoundManagerTest, IdsCountDownFrom255AndNamesAreShared) {
    const std::string a = MakeSound("a"), b = MakeSound("b");
    // Without an id, the highest free slot is taken, counting down from 255, and loading a path
    // that is already loaded returns its existing slot.
    EXPECT_EQ(manager.LoadSound(a), 255);
    EXPECT_EQ(manager.LoadSound(b), 254);
    EXPECT_EQ(manager.LoadSound(a), 255);
    EXPECT_EQ(manager.GetNumSounds(), 2);
    EXPECT_EQ(manager.GetFreeSoundId(), 253);
    EXPECT_EQ(manager.LoadSound(dir.Path("missing")), -1);
    EXPECT_EQ(manager.GetFreeSoundId(), 253) << "a failed load must not take the slot";

    // Releasing 255 makes it the highest free slot again; b keeps 254, and a, loaded again, gets
    // 255.
    manager.ReleaseSound(255);
    EXPECT_EQ(manager.GetFreeSoundId(), 255);
    EXPECT_EQ(manager.LoadSound(b), 254);
    EXPECT_EQ(manager.LoadSound(a), 255);
}

TEST_F(SoundManagerTest, EverySlotUsedGivesMinusOne) {
    const std::string a = MakeSound("a", 10);
    // Every slot is filled with the same file through explicit ids.
    for (int id = 0; id < SoundManager::kMaxSounds; ++id) ASSERT_TRUE(manager.LoadSound(id, a)) << id;
    EXPECT_EQ(manager.GetFreeSoundId(), -1);
    EXPECT_EQ(manager.LoadSound(MakeSound("b", 10)), -1);
    // When one name fills many slots, the lowest slot (0) answers.
    EXPECT_EQ(manager.LoadSound(a), 0) << "the lowest slot of that name answers";
}

TEST_F(SoundManagerTest, IdsOutsideTheSlotsAreRefused) {
    const std::string a = MakeSound("a");
    EXPECT_FALSE(manager.LoadSound(256, a));
    EXPECT_FALSE(manager.LoadSound(-1, a));
    EXPECT_FALSE(manager.SetBaseVolume(256, 0.5));
    EXPECT_FALSE(manager.SetBasePan(300, 10));
    EXPECT_EQ(manager.GetSoundInstance(256), nullptr);
    // Slot 7 is inside the range but empty, so it gets null just like the out-of-range ids.
    EXPECT_EQ(manager.GetSoundInstance(7), nullptr) << "an empty slot has nothing to play";
}

// Each case writes its forms under a fresh base name (s0, s1, ...) and loads it into slot 10 over
// the previous case; the rate shows which form won, so the order is wav, mp3, ogg, au.
TEST_F(SoundManagerTest, FileFormsAreTriedInOrder) {
    // The forms of one name tell themselves apart by rate.
    const Bytes wav = MakeWav(11025, 1, Constant(100, 0.5f, 0.5f, 1));
    const Bytes ogg = ReadFixture("tone.ogg");   // 44100 Hz
    const Bytes mp3 = ReadFixture("tone.mp3");   // 22050 Hz
    const Bytes au = MakeAu(3, 8000, 1, Bytes(200, 0x20));
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const Bytes*>> files;
        int rate;  // 0: nothing loads
    } cases[] = {
        {"wav before everything", {{".wav", &wav}, {".mp3", &mp3}, {".ogg", &ogg}, {".au", &au}}, 11025},
        {"mp3 before ogg", {{".mp3", &mp3}, {".ogg", &ogg}, {".au", &au}}, 22050},
        {"ogg before au", {{".ogg", &ogg}, {".au", &au}}, 44100},
        {"au last", {{".au", &au}}, 8000},
        {"a form found by its name, decoded by its bytes", {{".wav", &mp3}, {".ogg", &ogg}}, 22050},
        {"a name with no form", {}, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string base = "s" + std::to_string(n++);
        // In the fifth case the mp3 bytes saved as .wav are found under the wav name and decoded
        // by their bytes, so the rate is the mp3's 22050; in the last case nothing is written, so
        // nothing loads.
        for (auto& [ext, bytes] : c.files) dir.Write(base + ext, *bytes);
        const bool loaded = manager.LoadSound(10, dir.Path(base));
        EXPECT_EQ(loaded, c.rate != 0) << c.name;
        if (loaded) {
            EXPECT_EQ(manager.GetSoundData(10)->rate, c.rate) << c.name;
        }
    }
}

TEST_F(SoundManagerTest, Mp3CanBeLeftOutOfTheOrder) {
    dir.Write("s.mp3", ReadFixture("tone.mp3"));
    dir.Write("s.ogg", ReadFixture("tone.ogg"));
    // With mp3 turned off, s.mp3 is skipped and the ogg's 44100 Hz wins.
    manager.SetMp3Allowed(false);
    ASSERT_TRUE(manager.LoadSound(3, dir.Path("s")));
    EXPECT_EQ(manager.GetSoundData(3)->rate, 44100);
}

TEST_F(SoundManagerTest, ANameWithItsOwnExtensionStandsForItselfAfterTheUsualForms) {
    const Bytes wav = MakeWav(11025, 1, Constant(100, 0.5f, 0.5f, 1));
    dir.Write("x.oga", ReadFixture("tone.ogg"));
    ASSERT_TRUE(manager.LoadSound(1, dir.Path("x.oga")));
    EXPECT_EQ(manager.GetSoundData(1)->rate, 44100);
    dir.Write("x.oga.wav", wav);
    // Once x.oga.wav exists, the usual forms of the name "x.oga" come before the file named x.oga
    // itself.
    ASSERT_TRUE(manager.LoadSound(1, dir.Path("x.oga")));
    EXPECT_EQ(manager.GetSoundData(1)->rate, 11025) << "the usual forms come first";
    dir.Write("bare", wav);
    // The file is named exactly "bare", but a name with no extension is only tried with the usual
    // extensions added.
    EXPECT_FALSE(manager.LoadSound(2, dir.Path("bare"))) << "a name without extension is looked for in its forms only";
}

TEST_F(SoundManagerTest, ABrokenFileIsLoggedAndTheNextFormLoads) {
    Bytes wav = MakeWav(44100, 1, Constant(1000, 0.5f, 0.5f, 1));
    wav.resize(40);  // cut inside the header of its "data" chunk
    dir.Write("s.wav", wav);
    dir.Write("s.ogg", ReadFixture("tone.ogg"));
    Bytes mp3 = ReadFixture("tone.mp3");
    mp3.resize(mp3.size() / 2 + 13);
    dir.Write("t.mp3", mp3);

    ::testing::internal::CaptureStderr();
    // The cut wav fails and is logged, and the ogg under the same name then loads into 255.
    EXPECT_EQ(manager.LoadSound(dir.Path("s")), 255);
    // t has only a cut mp3, so loading fails, and because no slot was taken only one sound is
    // loaded.
    EXPECT_EQ(manager.LoadSound(dir.Path("t")), -1);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("s.wav"), std::string::npos) << log;
    EXPECT_NE(log.find("t.mp3"), std::string::npos) << log;
    EXPECT_EQ(manager.GetSoundData(255)->rate, 44100);
    EXPECT_EQ(manager.GetNumSounds(), 1);
}

TEST_F(SoundManagerTest, ThirtyTwoChannelsThenNone) {
    const int id = manager.LoadSound(MakeSound("a", 100));
    std::vector<SoundInstance*> playing;
    // Each channel is played with release-when-finished set, as the comments further down
    // describe, until all kMaxChannels are in use.
    for (int i = 0; i < SoundManager::kMaxChannels; ++i) {
        SoundInstance* s = manager.GetSoundInstance(id);
        ASSERT_NE(s, nullptr) << i;
        ASSERT_TRUE(s->Play(false, true));
        playing.push_back(s);
    }
    EXPECT_EQ(manager.GetSoundInstance(id), nullptr);
    clock.mNow += 5000;
    // Moving the clock forward 5 s does not free channels whose instances are still playing.
    EXPECT_EQ(manager.GetSoundInstance(id), nullptr) << "playing instances are never swept";

    // One that has run out while marked release-when-finished counts as released: its
    // channel is taken at once.
    rig.Render(200);
    EXPECT_TRUE(playing[0]->IsReleased());
    EXPECT_NE(manager.GetSoundInstance(id), nullptr);
}

TEST_F(SoundManagerTest, FinishedInstancesKeepTheirChannelUnlessReleased) {
    const int id = manager.LoadSound(MakeSound("a", 100));
    std::vector<SoundInstance*> kept;
    for (int i = 0; i < SoundManager::kMaxChannels; ++i) {
        kept.push_back(manager.GetSoundInstance(id));
        // Played without release-when-finished, so a finished instance still holds its channel.
        kept.back()->Play(false, false);
    }
    rig.Render(200);
    clock.mNow += 5000;
    EXPECT_FALSE(kept[5]->IsPlaying());
    EXPECT_FALSE(kept[5]->IsReleased());
    // Even 5 s later, with every instance finished, no channel is free until one is released.
    EXPECT_EQ(manager.GetSoundInstance(id), nullptr);
    kept[5]->Release();
    EXPECT_NE(manager.GetSoundInstance(id), nullptr);
}

TEST_F(SoundManagerTest, FinishedOneShotsAreSweptOnceASecond) {
    const int id = manager.LoadSound(MakeSound("a", 100));
    auto playBatch = [&](int count) {
        // Each batch plays one-shots of the 100-frame sound and renders 200 frames, so all of them
        // finish.
        for (int i = 0; i < count; ++i) manager.GetSoundInstance(id)->Play(false, true);
        rig.Render(200);
    };
    playBatch(10);
    EXPECT_EQ(manager.ChannelsInUse(), 10);

    clock.mNow = 1000;  // not more than a second since the manager began
    SoundInstance* fresh = manager.GetSoundInstance(id);
    // At exactly one second nothing is swept; the request reuses one finished channel, so the
    // count stays at 10.
    EXPECT_EQ(manager.ChannelsInUse(), 10) << "one finished channel reused, nothing swept";

    clock.mNow = 1001;
    manager.GetSoundInstance(id);
    // Just past one second, the 9 finished channels are swept, leaving `fresh`, which was never
    // played, and the new request: 2 in all.
    EXPECT_EQ(manager.ChannelsInUse(), 2) << "the sweep keeps the instances not yet played";
    EXPECT_FALSE(fresh->IsReleased());

    // The next sweep comes a second after this one.
    fresh->Release();
    playBatch(6);
    // The first of the 6 requests reuses `fresh`'s released channel and the other 5 add channels:
    // 2 + 5 = 7.
    EXPECT_EQ(manager.ChannelsInUse(), 7);
    clock.mNow = 2001;
    manager.GetSoundInstance(id);
    // Only 1000 ms have passed since the last sweep, so the request reuses a finished channel and
    // the count stays at 7.
    EXPECT_EQ(manager.ChannelsInUse(), 7);
    clock.mNow = 2002;
    manager.GetSoundInstance(id);
    // The sweep removes the 5 finished one-shots, keeping the unplayed instances from 1001 and
    // 2001, and the new request makes 3.
    EXPECT_EQ(manager.ChannelsInUse(), 3);
}

TEST_F(SoundManagerTest, InstanceLifecycle) {
    const int id = manager.LoadSound(MakeSound("a", 1000));
    SoundInstance* s = manager.GetSoundInstance(id);
    EXPECT_FALSE(s->IsPlaying()) << "not before it was started";
    ASSERT_TRUE(s->Play(false, true));
    rig.Render(500);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_FALSE(s->IsReleased());
    s->Stop();  // stopping clears release-when-finished
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_FALSE(s->IsReleased());

    // A looping play of the 1000-frame sound is still playing after 5000 frames.
    ASSERT_TRUE(s->Play(true, false));  // looping runs past its length
    rig.Render(5000);
    EXPECT_TRUE(s->IsPlaying());

    s->Release();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->IsReleased());
    // Release also stops the instance, and a released instance refuses to play again.
    EXPECT_FALSE(s->Play(false, false)) << "a released instance stays silent";
}

TEST_F(SoundManagerTest, ReleasingTheSoundLetsPlayingInstancesFinish) {
    const int id = manager.LoadSound(MakeSound("a", 1000));
    SoundInstance* s = manager.GetSoundInstance(id);
    s->Play(false, false);
    manager.ReleaseSounds();
    EXPECT_EQ(manager.GetNumSounds(), 0);
    const auto out = rig.Render(1200);
    // The slots are emptied, but the instance already playing keeps its data and sounds all 1000
    // of its frames.
    EXPECT_EQ(AudibleFrames(out), 1000u);
}

TEST_F(SoundManagerTest, VolumeAndPanReachTheMix) {
    const int id = manager.LoadSound(MakeSound("a", 4000, 0.5f));
    struct Case {
        double volume;
        int pan;
        double baseVolume;
        int basePan;
        double master;
    } cases[] = {
        {1.0, 0, 1.0, 0, 1.0},      {0.5, 0, 1.0, 0, 1.0},       {1.0, 10000, 1.0, 0, 1.0},
        {1.0, -2000, 1.0, 0, 1.0},  {1.0, 3000, 1.0, -1000, 1.0}, {0.01, 0, 1.0, 0, 1.0},
        {1.0, 0, 0.5, 0, 0.5},      {0.8, 0, 1.0, 12000, 1.0},
    };
    // The expected level uses the same helpers as the mix: instance, base and master volumes are
    // multiplied, turned into hundredths and back into a gain, and the instance pan is added to
    // the base pan before PanToGains.
    for (const Case& c : cases) {
        manager.SetVolume(c.master);
        manager.SetBaseVolume(id, c.baseVolume);
        manager.SetBasePan(id, c.basePan);
        SoundInstance* s = manager.GetSoundInstance(id);
        s->SetVolume(c.volume);
        s->SetPan(c.pan);
        s->Play(false, true);
        const auto out = rig.Render(1000);
        const double gain = HundredthsToGain(VolumeToHundredths(c.volume * c.baseVolume * c.master));
        double left, right;
        PanToGains(c.pan + c.basePan, left, right);
        const Level level = MeanLevel(out, 0, 1000);
        EXPECT_NEAR(level.left, 0.5 * gain * left, 1e-4) << c.volume << " " << c.pan;
        EXPECT_NEAR(level.right, 0.5 * gain * right, 1e-4) << c.volume << " " << c.pan;
        // Each case releases its instance, so the next request can take its channel.
        s->Release();
    }
    // 0.5 is -605 hundredths: a little under half the amplitude.
    EXPECT_NEAR(HundredthsToGain(VolumeToHundredths(0.5)), 0.4983, 1e-4);
}

TEST_F(SoundManagerTest, MasterVolumeReachesPlayingChannels) {
    const int id = manager.LoadSound(MakeSound("a", 44100, 0.5f));
    SoundInstance* s = manager.GetSoundInstance(id);
    s->Play(false, false);
    EXPECT_NEAR(MeanLevel(rig.Render(500), 0, 500).left, 0.5, 1e-4);
    manager.SetVolume(0.0);
    const auto out = rig.Render(2000);
    // The 0.5 level is checked before the change; after SetVolume(0) the first 100 frames still
    // carry sound, and frames 1000 to 2000 are exactly 0.
    EXPECT_EQ(MeanLevel(out, 1000, 2000).left, 0.0) << "after a short glide, silence";
    EXPECT_GT(MeanLevel(out, 0, 100).left, 0.0) << "the change glides rather than clicks";
    EXPECT_TRUE(s->IsPlaying()) << "a silent instance still plays on";
}

TEST_F(SoundManagerTest, PitchChangesTheRate) {
    const int id = manager.LoadSound(MakeSound("a", 441));
    struct Case {
        double steps;
        double frequency;
        size_t audible;  // output frames the 441-frame sound lasts
    } cases[] = {{0, 44100, 441}, {12, 88200, 221}, {-12, 22050, 882}, {-120, 100, 0}, {200, 100000, 195}};
    for (const Case& c : cases) {
        // A fresh instance each round, so one case's pitch never carries into the next.
        auto* s = Instance(id);
        s->AdjustPitch(c.steps);
        // Twelve steps double the frequency and halve the length (441 becomes about 221 frames),
        // and minus twelve halve it (882 frames); -120 and 200 read 100 and 100000, the ends these
        // cases hold it to.
        EXPECT_NEAR(s->GetFrequency(), c.frequency, 1e-6) << c.steps;
        if (c.audible) {
            s->Play(false, true);
            // At 100000 Hz the 441 frames last 441 * 44100 / 100000, about 195 output frames; the
            // 100 Hz case is not played.
            EXPECT_NEAR(double(AudibleFrames(rig.Render(2000))), double(c.audible), 1.0) << c.steps;
        }
        s->Release();
    }
}

TEST_F(SoundManagerTest, MachineVolumeScalesEverything) {
    const int id = manager.LoadSound(MakeSound("a", 4000, 0.5f));
    manager.SetMasterVolume(0.25);
    EXPECT_NEAR(manager.GetMasterVolume(), 0.25, 1e-4);
    manager.GetSoundInstance(id)->Play(false, true);
    // The machine volume scales the mix linearly here: 0.5 at 0.25 gives 0.125.
    EXPECT_NEAR(MeanLevel(rig.Render(1000), 0, 1000).left, 0.125, 1e-4);
}

} // namespace
} // namespace Fen
