#pragma once
// Decoding a whole RIFF WAVE file held in memory (PCM, float, ADPCM and the other forms
// the platform loader knows) into float samples at the file's own rate.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Fen {

struct WavData {
    int rate = 0;
    int channels = 0;             // 1 or 2: files with more channels are mixed down to 2
    std::vector<float> samples;   // interleaved, -1..1
};

// False with a reason for a broken, truncated or unsupported file.
bool DecodeWav(const uint8_t* data, size_t size, WavData& out, std::string& error);

} // namespace Fen
