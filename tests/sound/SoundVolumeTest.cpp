// The numbers of the sound service: the volume curve, the gain of a level, pan and pitch.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/sound/SoundVolume.h"

namespace Fen {
namespace {

// Zero, negative and NaN volumes all expect kVolumeSilent, the same answer as a volume too quiet
// to reach -2000, and volumes above 1 are held at 0.
TEST(SoundVolume, VolumeInHundredthsOfADecibel) {
    struct Case {
        double volume;
        int hundredths;
    } cases[] = {
        {1.0, 0}, {0.5, -605}, {0.1, -1682},
        {0.01, kVolumeSilent},  // -2245 is below -2000: silence
        {0.0, kVolumeSilent}, {-0.5, kVolumeSilent}, {NAN, kVolumeSilent},
        {2.0, 0},  // the service cannot amplify
    };
    for (const Case& c : cases) EXPECT_EQ(VolumeToHundredths(c.volume), c.hundredths) << c.volume;
}

TEST(SoundVolume, LevelsBecomeAmplitudeFactors) {
    EXPECT_DOUBLE_EQ(HundredthsToGain(0), 1.0);
    EXPECT_NEAR(HundredthsToGain(-2000), 0.1, 1e-12);  // 20 dB
    // -605 / 2000 = -0.3025, so the expected gain is 10 raised to the level over 2000, which also
    // gives 0.1 for -2000.
    EXPECT_NEAR(HundredthsToGain(-605), std::pow(10.0, -0.3025), 1e-12);
    EXPECT_EQ(HundredthsToGain(kVolumeSilent), 0.0);
}

TEST(SoundVolume, PanLowersTheOtherSideOnly) {
    struct Case {
        int pan;
        double left, right;
    } cases[] = {
        {0, 1.0, 1.0},           {2000, 0.1, 1.0},       {-2000, 1.0, 0.1},
        {kPanRight, 0.0, 1.0},   {kPanLeft, 1.0, 0.0},   {50000, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        // Both outputs start at -1, so the check shows that PanToGains writes both sides, even the
        // one it leaves at 1.
        double left = -1, right = -1;
        PanToGains(c.pan, left, right);
        EXPECT_NEAR(left, c.left, 1e-12) << c.pan;
        EXPECT_NEAR(right, c.right, 1e-12) << c.pan;
    }
}

// Each semitone multiplies the rate by 2^(1/12), and the result is held within 100 to 100000: -120
// steps would give about 43 and expects 100.
TEST(SoundVolume, PitchMovesBySemitonesWithinTheRange) {
    struct Case {
        double rate, steps, frequency;
    } cases[] = {
        {44100, 0, 44100}, {44100, 12, 88200}, {44100, -12, 22050},
        {44100, -100, 44100 * std::pow(2.0, -100.0 / 12)}, {44100, -120, 100}, {44100, 200, 100000}, {22050, 1, 22050 * 1.0594630943592953},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PitchedFrequency(c.rate, c.steps), c.frequency, 1e-6) << c.rate << " " << c.steps;
}

} // namespace
} // namespace Fen
