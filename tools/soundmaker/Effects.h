// The master effects that patches send to: a stereo room reverb (parallel damped combs
// and series all-passes) and a feedback echo whose repeats darken.
#pragma once

#include "tools/soundmaker/StereoBuffer.h"

namespace Fen {

struct ReverbSettings {
    double mSize = 0.5;  // 0 small room .. 1 large hall
    double mDamp = 0.5;  // 0 bright .. 1 dark
    double mWidth = 1.0; // stereo spread
};

struct EchoSettings {
    double mTime = 0.3;      // seconds between repeats
    double mFeedback = 0.35; // level of each repeat against the last
    double mLowPassHz = 3500.0;
};

// Adds the wet reverb of `send` into `out` (both the same length).
void ApplyReverb(const ReverbSettings& settings, const StereoBuffer& send, StereoBuffer& out);
// Adds the wet echo of `send` into `out`; repeats alternate between the sides.
void ApplyEcho(const EchoSettings& settings, const StereoBuffer& send, StereoBuffer& out);

// Seconds after the last input until the effect has died away.
double ReverbTail(const ReverbSettings& settings);
double EchoTail(const EchoSettings& settings);

} // namespace Fen
