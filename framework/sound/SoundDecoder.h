#pragma once
// From file bytes to sound: the format is told by the bytes themselves (files are often
// misnamed), by the file name's extension when they carry no mark; the bytes become either
// a stream that decodes while it plays or a whole decoded buffer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/sound/PcmSource.h"
#include "framework/sound/SoundBuffer.h"

namespace Fen {

enum class SoundFormat { Wav, Ogg, Mp3, Au, Module };

// The text after the last "." (any letter case): "wav", "ogg" or "oga", "mp3", "au";
// anything else is taken for a tracker module.
SoundFormat SoundFormatForPath(const std::string& path);
// The format of a file's bytes: a RIFF WAVE, Ogg, AU or ID3 header, a tracker module the
// module library recognises, or MPEG audio frames from the first byte; otherwise the one
// its path's extension names. Every loader asks this, so they all agree on a file.
SoundFormat SoundFormatOf(const std::string& path, const std::vector<uint8_t>& bytes);
const char* SoundFormatName(SoundFormat format);

using SoundBytes = std::shared_ptr<const std::vector<uint8_t>>;

// A stream over the bytes; null with a reason when they cannot be decoded.
std::unique_ptr<PcmSource> OpenPcmSource(SoundFormat format, SoundBytes bytes, std::string& error);

// The whole sound decoded at once (a module is rendered once through, without repeats);
// null with a reason when the bytes cannot be decoded.
std::shared_ptr<SoundBuffer> DecodeSound(SoundFormat format, SoundBytes bytes, std::string& error);

} // namespace Fen
