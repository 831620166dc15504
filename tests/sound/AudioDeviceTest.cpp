// The real output path: an SDL device (its dummy driver, so no sound card is needed) pulls
// frames from the mixer on its own thread, and the application's back-ends share it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "framework/sound/AudioBackends.h"
#include "framework/sound/AudioMixer.h"
#include "framework/sound/MixerSoundManager.h"
#include "framework/sound/SilentAudioDevice.h"
#include "tests/sound/SoundTestSupport.h"

namespace Fen {
namespace {

using namespace SoundTest;

// Polls every 5 ms for up to 3 s. It returns false on timeout, so a stuck device fails the test
// instead of hanging it.
bool WaitFor(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(AudioDevice, PlatformDevicePullsFromItsOwnThread) {
    // Set before the device is created; the 1 overwrites any value already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = CreatePlatformAudioDevice();
    std::atomic<int> frames{0};
    AudioSpec format;
    std::string error;
    // The callback runs on the device's thread: it fills 2*n floats (interleaved stereo) and
    // counts frames in an atomic.
    ASSERT_TRUE(device->Open(format, [&](float* out, int n) {
        std::fill(out, out + 2 * n, 0.0f);
        frames += n;
    }, error)) << error;
    // A default AudioSpec opens at 44100 Hz stereo.
    EXPECT_EQ(device->Format().rate, 44100);
    EXPECT_EQ(device->Format().channels, 2);
    device->Start();
    EXPECT_TRUE(WaitFor([&] { return frames > 2048; })) << device->Describe();
    device->Close();
    const int after = frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(frames, after) << "no callback after Close";
    // A second Close must be harmless.
    device->Close();
}

TEST(AudioDevice, SilentDeviceKeepsTimeOnItsOwn) {
    AudioMixer mixer;
    auto owned = std::make_unique<SilentAudioDevice>(true);
    // Keeps a raw pointer before ownership moves into the mixer.
    SilentAudioDevice* device = owned.get();
    std::string error;
    ASSERT_TRUE(mixer.Open(std::move(owned), error)) << error;
    // 441 * 5 = 2205 frames, 50 ms at 44100 Hz.
    EXPECT_TRUE(WaitFor([&] { return device->FramesPulled() >= 441 * 5; }));
    EXPECT_TRUE(device->Recorded().empty()) << "nothing kept while running unattended";
}

TEST(AudioDevice, TheApplicationsBackEndsShareOneMixer) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempDir dir;
    dir.Write("click.wav", MakeWav(44100, 1, Constant(441, 0.5f, 0.5f, 1)));
    auto sounds = CreateSoundManager();
    auto music = CreateMusicInterface();
    // The three owners are the sound manager, the music interface and the temporary returned by
    // this call.
    EXPECT_EQ(SharedAudioMixer().use_count(), 3) << "the manager, the music and this call";
    const int id = sounds->LoadSound(dir.Path("click"));
    // The first sound id is 255.
    ASSERT_EQ(id, 255);
    SoundInstance* s = sounds->GetSoundInstance(id);
    ASSERT_TRUE(s->Play(false, true));
    // 441 frames are 10 ms; the device plays them in real time and the instance ends.
    EXPECT_TRUE(WaitFor([&] { return s->IsReleased(); }));
}

} // namespace
} // namespace Fen
