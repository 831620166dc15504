#pragma once
// The Sun/NeXT audio file (".au", big-endian): 8-bit mu-law and A-law, 8/16/24/32-bit
// linear PCM and 32-bit float, decoded whole into a sound buffer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/sound/SoundBuffer.h"

namespace Fen {

// False with a reason for a broken, truncated or unsupported file.
bool DecodeAu(const uint8_t* data, size_t size, SoundBuffer& out, std::string& error);

// One G.711 mu-law byte as a sample -1..1.
float MuLawToFloat(uint8_t value);

} // namespace Fen
