#pragma once
// A sound decoded whole into memory: float samples at the file's own rate. Loaded sounds
// are shared between their slot and the instances that play them.
#include <cstddef>
#include <vector>

namespace Fen {

struct SoundBuffer {
    int rate = 44100;
    int channels = 1;            // 1 or 2
    std::vector<float> samples;  // interleaved, -1..1

    size_t Frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
};

} // namespace Fen
