// One played note of a patch: runs every layer's oscillator, modulation, envelope and
// filters and returns the note as a stereo buffer that starts at the note's onset.
#pragma once

#include <cstdint>

#include "tools/soundmaker/Patch.h"
#include "tools/soundmaker/StereoBuffer.h"

namespace Fen {

struct NoteRequest {
    double mHz = 261.63;
    double mLength = 0.5;   // seconds the key is held
    double mVelocity = 0.8; // amplitude factor
    double mPan = 0.0;
    uint64_t mSeed = 1;
    // When non-zero, steady frequencies are rounded to whole cycles of this period, so a
    // note as long as a loop joins its own beginning without a phase jump.
    double mSnapPeriod = 0.0;
};

StereoBuffer RenderVoice(const Patch& patch, const NoteRequest& note);

} // namespace Fen
