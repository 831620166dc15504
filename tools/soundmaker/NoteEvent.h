// One note on the timeline of a sound or a song, as the renderer plays it.
#pragma once

#include <cstdint>

namespace Fen {

struct Patch;

struct NoteEvent {
    double mTime = 0.0;   // seconds from the start
    const Patch* mPatch = nullptr;
    double mHz = 261.63;
    double mLength = 0.5; // seconds the key is held
    double mVelocity = 0.8;
    double mPan = 0.0;
    uint64_t mSeed = 1;
};

} // namespace Fen
