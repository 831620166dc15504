// Interleaved-free stereo float audio: the common currency between voices, effects,
// the mixer and the encoders.
#pragma once

#include <cstddef>
#include <vector>

namespace Fen {

constexpr int kSampleRate = 44100;

struct StereoBuffer {
    std::vector<float> mLeft;
    std::vector<float> mRight;

    size_t Frames() const { return mLeft.size(); }
    void Resize(size_t frames)
    {
        mLeft.resize(frames, 0.0f);
        mRight.resize(frames, 0.0f);
    }
    // Grows the buffer when needed so that [start, start + frames) is addressable.
    void Reserve(size_t end)
    {
        if (end > Frames())
            Resize(end);
    }
};

} // namespace Fen
