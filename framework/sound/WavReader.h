#pragma once
// RIFF WAVE files read by their chunks. The RIFF size field is not trusted (files in the
// wild carry 0, -1 or a stale length there): chunks are walked by their own sizes within
// the real file, and a cut-off last "data" chunk gives the frames that are there. Mono and
// stereo PCM (8/16/24/32-bit) and float (32/64-bit) are decoded here; other encodings
// (ADPCM, G.711, more channels) go to the platform loader as a clean copy of the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/sound/SoundBuffer.h"

namespace Fen {

// Where the parts of a WAV file lie inside its bytes.
struct WavChunks {
    size_t fmtOffset = 0, fmtSize = 0;    // the "fmt " body, cut to the bytes present
    size_t factOffset = 0, factSize = 0;  // the "fact" body, if any
    size_t dataOffset = 0, dataSize = 0;  // the "data" body, cut to the bytes present
    bool hasFmt = false, hasFact = false, hasData = false;
    bool dataCut = false;                 // the "data" chunk promised more than the file holds
};

// False with a reason when the bytes are no RIFF WAVE file or lack "fmt " or "data".
bool FindWavChunks(const uint8_t* data, size_t size, WavChunks& out, std::string& error);

// The file as a well-formed RIFF WAVE: the header, "fmt ", "fact" and "data" with true
// sizes; a block-coded "data" is cut to whole blocks.
std::vector<uint8_t> NormalisedWav(const uint8_t* data, const WavChunks& chunks);

// False with a reason for a broken or unsupported file.
bool DecodeWavFile(const uint8_t* data, size_t size, SoundBuffer& out, std::string& error);

} // namespace Fen
