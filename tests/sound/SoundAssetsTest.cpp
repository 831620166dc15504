// The built sound and music files: every file the game's sound table and playlist name is
// there, decodes through the game's own decoders, is audible without clipping, and the
// looping ones join their end to their start without a jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/sound/SoundDecoder.h"

namespace Fen {
namespace {

const std::string kData = std::string(FEN_BIN_DIR) + "/data/";

SoundBytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    return std::make_shared<const std::vector<uint8_t>>(std::istreambuf_iterator<char>(in),
                                                        std::istreambuf_iterator<char>());
}

struct Samples {
    int rate = 0, channels = 0;
    std::vector<float> data; // interleaved
    size_t Frames() const { return channels ? data.size() / size_t(channels) : 0; }
};

// Decodes a whole file through the game's stream decoders (up to `limitSeconds`).
Samples Decode(const std::string& path, double limitSeconds = 300.0)
{
    Samples out;
    SoundBytes bytes = ReadBytes(path);
    if (!bytes)
        return out;
    std::string error;
    auto source = OpenPcmSource(SoundFormatOf(path, *bytes), bytes, error);
    if (!source) {
        ADD_FAILURE() << path << ": " << error;
        return out;
    }
    out.rate = source->Rate();
    out.channels = source->Channels();
    std::vector<float> chunk(4096 * size_t(out.channels));
    while (out.Frames() < size_t(limitSeconds * out.rate)) {
        int got = source->Read(chunk.data(), 4096);
        if (got <= 0)
            break;
        out.data.insert(out.data.end(), chunk.begin(), chunk.begin() + got * out.channels);
    }
    return out;
}

float Peak(const Samples& s)
{
    float peak = 0.0f;
    for (float v : s.data)
        peak = std::max(peak, std::fabs(v));
    return peak;
}

// The jump from the last frame to the first, against the ordinary sample-to-sample steps
// inside the sound: a seamless loop's join is no bigger than its busiest moments.
void ExpectSeamless(const Samples& s, const std::string& name)
{
    ASSERT_GT(s.Frames(), 2u) << name;
    const size_t ch = size_t(s.channels);
    std::vector<float> steps;
    for (size_t i = 0; i + 1 < s.Frames(); ++i)
        for (size_t c = 0; c < ch; ++c)
            steps.push_back(std::fabs(s.data[(i + 1) * ch + c] - s.data[i * ch + c]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    float usual = steps[steps.size() * 99 / 100];
    for (size_t c = 0; c < ch; ++c) {
        float seam = std::fabs(s.data[c] - s.data[(s.Frames() - 1) * ch + c]);
        EXPECT_LE(seam, 2.0f * usual + 0.002f) << name << " channel " << c << " jumps at its loop point";
    }
}

const char* const kSounds[] = {
    "tick_loop", "collect_1", "collect_2", "collect_3", "combo_1", "combo_2",
    "splash_1", "splash_2", "splash_3", "obstacle_1", "obstacle_2", "living_1", "living_2",
    "net_1", "end_lose", "end_almost", "end_clean", "end_perfect",
    "motor_small", "motor_trawler", "motor_barge", "crane_fire_1", "crane_fire_2",
    "crane_fire_heavy", "crane_empty", "crane_haul_1", "crane_haul_2", "crane_haul_heavy",
    "movie_birds", "movie_splash", "movie_clang", "movie_creak", "movie_motor", "movie_horn",
    "movie_waves", "movie_cheer", "amb_birds_1", "amb_birds_2", "amb_birds_3",
    "amb_waterfall", "amb_cows_1", "amb_cows_2", "amb_crickets", "amb_factory",
    "amb_drips_1", "amb_drips_2", "amb_city", "amb_bells", "amb_gulls_1", "amb_gulls_2",
    "amb_waves", "amb_foghorn", "amb_night",
};

struct LoopCase {
    const char* name;
    double seconds;
    bool continuous; // a bed of sound that never pauses (the tick loop has silences)
};
const LoopCase kLoops[] = {
    {"tick_loop", 2.0, false}, {"motor_small", 1.5, true}, {"motor_trawler", 2.0, true},
    {"motor_barge", 2.0, true}, {"amb_waterfall", 6.0, true}, {"amb_crickets", 4.0, true},
    {"amb_factory", 4.0, true}, {"amb_city", 8.0, true}, {"amb_waves", 8.0, true},
    {"amb_night", 10.0, true},
};

double Rms(const std::vector<float>& data, size_t from, size_t count)
{
    double sum = 0.0;
    for (size_t i = from; i < from + count; ++i)
        sum += double(data[i]) * data[i];
    return count ? std::sqrt(sum / double(count)) : 0.0;
}

// A bed of sound that loops must not dip where its end meets its start: the 20 ms around
// the join are at least half as loud as the quietest tenth of its other 20 ms stretches
// (a pair of short fades, as an unfolded loop has, drops it to a third).
void ExpectNoDipAtJoin(const Samples& s, const std::string& name)
{
    const size_t window = size_t(0.02 * s.rate) * size_t(s.channels);
    std::vector<double> levels;
    for (size_t at = 0; at + window <= s.data.size(); at += window)
        levels.push_back(Rms(s.data, at, window));
    ASSERT_GT(levels.size(), 10u) << name;
    std::nth_element(levels.begin(), levels.begin() + levels.size() / 10, levels.end());
    const double quiet = levels[levels.size() / 10];
    std::vector<float> join(s.data.end() - std::ptrdiff_t(window / 2), s.data.end());
    join.insert(join.end(), s.data.begin(), s.data.begin() + std::ptrdiff_t(window / 2));
    EXPECT_GE(Rms(join, 0, join.size()), 0.5 * quiet) << name << " dips where it loops";
}

const char* const kMusic[] = {"menu_theme.ogg", "map_theme.ogg", "river_day_1.ogg",
                              "river_day_2.ogg", "river_day_3.ogg", "river_night.ogg"};

TEST(SoundAssets, EverySoundIsBuiltAudibleAndShort)
{
    for (const char* name : kSounds) {
        SCOPED_TRACE(name);
        std::string path = kData + "sound/" + name + ".ogg";
        SoundBytes bytes = ReadBytes(path);
        ASSERT_TRUE(bytes) << "missing " << path;
        std::string error;
        auto buffer = DecodeSound(SoundFormat::Ogg, bytes, error);
        ASSERT_TRUE(buffer) << error;
        EXPECT_EQ(buffer->rate, 44100);
        EXPECT_EQ(buffer->channels, 2);
        double seconds = double(buffer->Frames()) / buffer->rate;
        EXPECT_GT(seconds, 0.2);
        EXPECT_LT(seconds, 11.0);
        float peak = 0.0f;
        for (float v : buffer->samples)
            peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.3f) << "too quiet";
        EXPECT_LT(peak, 0.99f) << "clips";
    }
}

TEST(SoundAssets, LoopsHaveTheirLengthAndNoJump)
{
    for (const LoopCase& loop : kLoops) {
        SCOPED_TRACE(loop.name);
        Samples s = Decode(kData + "sound/" + loop.name + ".ogg");
        ASSERT_EQ(s.rate, 44100);
        EXPECT_NEAR(double(s.Frames()) / s.rate, loop.seconds, 0.01);
        ExpectSeamless(s, loop.name);
        if (loop.continuous)
            ExpectNoDipAtJoin(s, loop.name);
    }
}

TEST(SoundAssets, MusicTracksLoopAndLastOneToTwoAndAHalfMinutes)
{
    for (const char* name : kMusic) {
        SCOPED_TRACE(name);
        Samples s = Decode(kData + "music/" + name);
        ASSERT_EQ(s.channels, 2) << "missing or unreadable";
        EXPECT_EQ(s.rate, 44100);
        double seconds = double(s.Frames()) / s.rate;
        EXPECT_GE(seconds, 60.0);
        EXPECT_LE(seconds, 150.0);
        float peak = Peak(s);
        EXPECT_GT(peak, 0.3f);
        EXPECT_LT(peak, 0.99f);
        ExpectSeamless(s, name);
    }
}

TEST(SoundAssets, TrackerModulePlaysThroughTheModulePath)
{
    const std::string path = kData + "music/river_day_3.xm";
    SoundBytes bytes = ReadBytes(path);
    ASSERT_TRUE(bytes) << "missing: " << path;
    ASSERT_EQ(SoundFormatOf(path, *bytes), SoundFormat::Module) << "the module is recognised by its bytes";
    Samples s = Decode(path);
    ASSERT_EQ(s.channels, 2) << "missing or unreadable: " << path;
    double seconds = double(s.Frames()) / s.rate;
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 150.0);
    EXPECT_GT(Peak(s), 0.1f);
}

} // namespace
} // namespace Fen
