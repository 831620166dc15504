#pragma once
// The numbers of the sound service: volumes in hundredths of a decibel (-10000 is
// silence), pan from -10000 (left only) to 10000 (right only), pitch in semitones.
namespace Fen {

constexpr int kVolumeSilent = -10000;
constexpr int kPanLeft = -10000;
constexpr int kPanRight = 10000;
constexpr double kMinFrequency = 100.0;
constexpr double kMaxFrequency = 100000.0;

// A volume 0..1 in hundredths of a decibel: the whole part of
// (log10(1 + 9v) - 1) * 2333, or silence when that is below -2000.
int VolumeToHundredths(double volume);

// The amplitude factor of a level in hundredths of a decibel: 10^(a / 2000), 0 for silence.
double HundredthsToGain(int hundredths);

// Pan attenuates the opposite side only: a pan of p > 0 lowers the left side by p
// hundredths of a decibel and leaves the right side whole (and the mirror for p < 0).
void PanToGains(int pan, double& left, double& right);

// The playback rate of a sound recorded at `rate` moved by `steps` semitones, kept
// within 100 .. 100000 Hz.
double PitchedFrequency(double rate, double steps);

} // namespace Fen
