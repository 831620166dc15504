// Writes a stereo buffer as an Ogg Vorbis file with fixed encoder settings and a stream
// serial number derived from the file's name, so the same sound always gives the same bytes.
#pragma once

#include <string>

#include "tools/soundmaker/StereoBuffer.h"

namespace Fen {

// False (with a message on stderr) when the encoder or the file fails.
bool WriteOggVorbis(const std::string& path, const StereoBuffer& buffer, float quality);

} // namespace Fen
