#pragma once
// From file bytes to sound: the format is told by the file name's extension, the bytes
// become either a stream that decodes while it plays or a whole decoded buffer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/sound/PcmSource.h"
#include "framework/sound/SoundBuffer.h"

namespace Fen {

enum class SoundFormat { Wav, Ogg, Mp3, Au, Module };

// The text after the last "." (any letter case): "wav", "ogg", "mp3", "au"; anything else
// is taken for a tracker module.
SoundFormat SoundFormatForPath(const std::string& path);
const char* SoundFormatName(SoundFormat format);

using SoundBytes = std::shared_ptr<const std::vector<uint8_t>>;

// A stream over the bytes; null with a reason when they cannot be decoded.
std::unique_ptr<PcmSource> OpenPcmSource(SoundFormat format, SoundBytes bytes, std::string& error);

// The whole sound decoded at once (a module is rendered once through, without repeats);
// null with a reason when the bytes cannot be decoded.
std::shared_ptr<SoundBuffer> DecodeSound(SoundFormat format, SoundBytes bytes, std::string& error);

} // namespace Fen
