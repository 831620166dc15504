/*
 * Converts the game's 0..1 volumes, pans and semitone steps into hundredths of a decibel, linear
 * gains and playback rates.
 */
#include "framework/sound/SoundVolume.h"

#include <algorithm>
#include <cmath>

namespace Fen {

int VolumeToHundredths(double volume) {
    if (!(volume > 0.0)) return kVolumeSilent;  // also NaN
    // Example: v = 0.5 gives (log10(5.5) - 1) * 2333 ≈ -605.6, truncated to -605; v = 1 gives 0.
    const int a = int((std::log10(1.0 + 9.0 * volume) - 1.0) * 2333.0);
    if (a < -2000) return kVolumeSilent;
    return std::min(a, 0);  // the service cannot amplify
}

double HundredthsToGain(int hundredths) {
    if (hundredths <= kVolumeSilent) return 0.0;
    return std::pow(10.0, std::min(hundredths, 0) / 2000.0);
}

void PanToGains(int pan, double& left, double& right) {
    pan = std::clamp(pan, kPanLeft, kPanRight);
    left = HundredthsToGain(std::min(0, -pan));
    right = HundredthsToGain(std::min(0, pan));
}

double PitchedFrequency(double rate, double steps) {
    // Twelve steps double the rate: 22050 Hz moved by 12 gives 44100.
    const double f = rate * std::pow(1.0594630943592953, steps);
    // A NaN result keeps the sound's own rate.
    if (!(f == f)) return rate;
    return std::clamp(f, kMinFrequency, kMaxFrequency);
}

} // namespace Fen
