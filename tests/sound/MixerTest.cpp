// The mixer itself: resampling, looping, the limiter and the output volume, measured on
// what a recording device pulled.
#include <gtest/gtest.h>

#include "framework/sound/BufferSource.h"
#include "framework/sound/SampleVoice.h"
#include "framework/sound/StreamVoice.h"
#include "tests/sound/SoundTestSupport.h"

namespace Fen {
namespace {

using namespace SoundTest;

// Builds an interleaved buffer: samples holds frames * channels floats.
std::shared_ptr<SoundBuffer> Buffer(int rate, int channels, std::vector<float> samples) {
    auto b = std::make_shared<SoundBuffer>();
    b->rate = rate;
    b->channels = channels;
    b->samples = std::move(samples);
    return b;
}

TEST(Mixer, SoundsPlayAtTheirOwnRate) {
    MixerRig rig;
    struct Case {
        int rate;
        int channels;
        size_t frames;
        size_t audible;
    } cases[] = {{44100, 1, 441, 441}, {22050, 1, 441, 882}, {88200, 2, 1000, 500}, {11025, 2, 100, 400}};
    for (const Case& c : cases) {
        SampleVoice voice(*rig.mixer, Buffer(c.rate, c.channels, Constant(int(c.frames), 0.3f, 0.3f, c.channels)));
        voice.Play(false);
        EXPECT_NEAR(double(AudibleFrames(rig.Render(5000))), double(c.audible), 1.0) << c.rate;
        EXPECT_FALSE(voice.IsActive());
    }
}

TEST(Mixer, ResamplingInterpolatesBetweenSamples) {
    MixerRig rig;
    // A ramp at half the mixer's rate comes out as a ramp with the midpoints filled in.
    SampleVoice voice(*rig.mixer, Buffer(22050, 1, {0.0f, 0.2f, 0.4f, 0.6f}));
    voice.Play(false);
    const auto out = rig.Render(8);
    // The last frame repeats 0.6 because no later sample exists to interpolate toward.
    const float expected[] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.6f};
    // Even indices are the left channel.
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(out[2 * size_t(i)], expected[i], 1e-6) << i;
}

TEST(Mixer, LoopingRunsOnUntilStopped) {
    MixerRig rig;
    SampleVoice voice(*rig.mixer, Buffer(44100, 1, Constant(100, 0.5f, 0.5f, 1)));
    voice.Play(true);
    // The 100-frame buffer plays 100 times over without a gap.
    EXPECT_EQ(AudibleFrames(rig.Render(10000)), 10000u);
    EXPECT_TRUE(voice.IsActive());
    voice.Stop();
    EXPECT_EQ(AudibleFrames(rig.Render(100)), 0u);
}

TEST(Mixer, PausedVoicesHoldTheirPlace) {
    MixerRig rig;
    SampleVoice voice(*rig.mixer, Buffer(44100, 1, Constant(1000, 0.5f, 0.5f, 1)));
    voice.Play(false);
    rig.Render(400);
    voice.SetPaused(true);
    EXPECT_EQ(AudibleFrames(rig.Render(5000)), 0u);
    voice.SetPaused(false);
    // 400 of the 1000 frames played before the pause, so 600 remain.
    EXPECT_EQ(AudibleFrames(rig.Render(5000)), 600u);
}

TEST(Mixer, QuietMixesPassUntouched) {
    MixerRig rig;
    SampleVoice a(*rig.mixer, Buffer(44100, 2, Constant(500, 0.25f, -0.125f)));
    SampleVoice b(*rig.mixer, Buffer(44100, 1, Constant(500, 0.5f, 0.5f, 1)));
    a.Play(false);
    b.Play(false);
    const auto out = rig.Render(500);
    for (size_t i = 0; i < 500; ++i) {
        // The mono voice feeds both channels: left 0.25 + 0.5 = 0.75, right -0.125 + 0.5 = 0.375.
        // The comparison is exact because no limiting applies.
        ASSERT_EQ(out[2 * i], 0.75f) << i;
        ASSERT_EQ(out[2 * i + 1], 0.375f) << i;
    }
    EXPECT_EQ(rig.mixer->LimiterGain(), 1.0f);
}

TEST(Mixer, TheLimiterKeepsPeaksWithinFullScale) {
    MixerRig rig;
    std::vector<std::unique_ptr<SampleVoice>> voices;
    for (int i = 0; i < 32; ++i) {
        voices.push_back(std::make_unique<SampleVoice>(
            *rig.mixer, Buffer(44100, 1, Sine(44100, 44100, 220.0 + 3 * i, 0.9f))));
        voices.back()->Play(false);
    }
    const auto out = rig.Render(22050);
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.5f) << "limited, not silenced";

    // Once the loud voices are gone the gain comes back to exactly 1.
    voices.clear();
    // A second of silence lets the limiter's gain recover.
    rig.Render(44100);
    SampleVoice quiet(*rig.mixer, Buffer(44100, 1, Constant(100, 0.5f, 0.5f, 1)));
    quiet.Play(false);
    const auto after = rig.Render(100);
    // Exact equality proves the gain is exactly 1, not merely close to it.
    EXPECT_EQ(after[0], 0.5f);
}

TEST(Mixer, OutputGainScalesTheMix) {
    MixerRig rig;
    rig.mixer->SetOutputGain(0.5);
    SampleVoice voice(*rig.mixer, Buffer(44100, 1, Constant(100, 0.5f, 0.5f, 1)));
    voice.Play(false);
    // The output gain halves the voice: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(MeanLevel(rig.Render(100), 0, 100).left, 0.25, 1e-6);
}

TEST(Mixer, StreamsResampleAndLoop) {
    MixerRig rig;
    // A 100-frame stream at 22050 Hz lasts 200 output frames, and loops seamlessly.
    auto buffer = Buffer(22050, 1, Constant(100, 0.5f, 0.5f, 1));
    StreamVoice once(*rig.mixer, std::make_unique<BufferSource>(buffer));
    once.Play(0.0, false);
    EXPECT_NEAR(double(AudibleFrames(rig.Render(1000))), 200.0, 1.0);
    EXPECT_FALSE(once.IsActive());

    StreamVoice looping(*rig.mixer, std::make_unique<BufferSource>(buffer));
    looping.Play(0.0, true);
    EXPECT_EQ(AudibleFrames(rig.Render(5000)), 5000u);
    EXPECT_TRUE(looping.IsActive());
}

TEST(Mixer, StreamsStartAtAnOffset) {
    MixerRig rig;
    std::vector<float> ramp;
    for (int i = 0; i < 44100; ++i) ramp.push_back(float(i) / 44100.0f);
    StreamVoice voice(*rig.mixer, std::make_unique<BufferSource>(Buffer(44100, 1, ramp)));
    // Starts 0.5 s into a one-second ramp, so the first sample is 0.5 and 22050 frames remain.
    voice.Play(0.5, false);
    const auto out = rig.Render(44100);
    EXPECT_NEAR(out[0], 0.5f, 1e-4);
    EXPECT_NEAR(double(AudibleFrames(out)), 22050.0, 2.0);
}

TEST(Mixer, DeviceRecordsSilenceWhenNothingPlays) {
    MixerRig rig;
    const auto out = rig.Render(256);
    // 256 stereo frames make 512 floats.
    ASSERT_EQ(out.size(), 512u);
    EXPECT_EQ(AudibleFrames(out), 0u);
    EXPECT_EQ(rig.device->FramesPulled(), 256);
}

} // namespace
} // namespace Fen
