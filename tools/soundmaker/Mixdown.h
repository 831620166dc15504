// Renders a sound script to its finished stereo sound: plays every note, runs the master
// effects, folds the tail of a loop back onto its start (so the loop joins seamlessly) or
// trims a one-shot where it has died away, and brings the result to the asked level.
#pragma once

#include "tools/soundmaker/SoundScript.h"
#include "tools/soundmaker/StereoBuffer.h"

namespace Fen {

struct LevelReport {
    double mPeakDb = -200.0;
    double mRmsDb = -200.0;
    double mSeconds = 0.0;
};

StereoBuffer Mixdown(const SoundScript& script);
LevelReport MeasureLevel(const StereoBuffer& buffer);

} // namespace Fen
