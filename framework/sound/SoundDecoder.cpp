/*
 * Chooses a format for sound bytes and decodes them, either as a streaming PcmSource or fully into
 * a SoundBuffer. SoundFormatOf checks byte marks first and falls back to the extension.
 * OpenPcmSource streams Ogg, MP3 and modules, and wraps fully decoded WAV and AU in a
 * BufferSource. DecodeSound decodes WAV and AU directly and reads streamed formats to the end. The
 * two functions call each other only for formats the other handles, so the calls cannot loop.
 */
#include "framework/sound/SoundDecoder.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "framework/sound/AuDecoder.h"
#include "framework/sound/BufferSource.h"
#include "framework/sound/ModuleSource.h"
#include "framework/sound/Mp3Source.h"
#include "framework/sound/OggSource.h"
#include "framework/sound/WavReader.h"

namespace Fen {
namespace {

// Longer than any sound effect or song of a casual game; a header promising more is lying.
constexpr int64_t kMaxFrames = int64_t(20) * 60 * 48000;

// The limit is 20*60*48000 = 57,600,000 frames.
std::shared_ptr<SoundBuffer> ReadToEnd(PcmSource& source, std::string& error) {
    auto buffer = std::make_shared<SoundBuffer>();
    buffer->rate = source.Rate();
    buffer->channels = source.Channels();
    // Memory is reserved only for a length within the limit, so a false header cannot force a huge
    // allocation.
    if (source.TotalFrames() > 0 && source.TotalFrames() <= kMaxFrames)
        buffer->samples.reserve(size_t(source.TotalFrames()) * size_t(buffer->channels));
    std::vector<float> chunk(4096 * size_t(buffer->channels));
    int64_t frames = 0;
    for (;;) {
        int n = source.Read(chunk.data(), 4096);
        if (n <= 0) break;
        frames += n;
        // The limit is checked as chunks arrive, because TotalFrames may be unknown.
        if (frames > kMaxFrames) {
            error = "longer than 20 minutes";
            return nullptr;
        }
        buffer->samples.insert(buffer->samples.end(), chunk.begin(),
                               chunk.begin() + ptrdiff_t(n) * buffer->channels);
    }
    if (frames == 0) {
        error = "no sound data";
        return nullptr;
    }
    return buffer;
}

} // namespace

SoundFormat SoundFormatForPath(const std::string& path) {
    const size_t dot = path.rfind('.');
    std::string ext = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == "wav") return SoundFormat::Wav;
    if (ext == "ogg" || ext == "oga") return SoundFormat::Ogg;
    if (ext == "mp3") return SoundFormat::Mp3;
    if (ext == "au") return SoundFormat::Au;
    // No extension or an unknown one is taken as a module. For example, "Song.OGG" gives Ogg and
    // "tune.xm" gives Module.
    return SoundFormat::Module;
}

SoundFormat SoundFormatOf(const std::string& path, const std::vector<uint8_t>& bytes) {
    const uint8_t* p = bytes.data();
    const size_t n = bytes.size();
    auto startsWith = [&](size_t at, const char* mark) {
        const size_t len = std::strlen(mark);
        return n >= at + len && std::memcmp(p + at, mark, len) == 0;
    };
    // The order matters: the fixed marks come first, and the weaker frame-pair test and the module
    // probe come after them.
    if (startsWith(0, "RIFF") && startsWith(8, "WAVE")) return SoundFormat::Wav;
    if (startsWith(0, "OggS")) return SoundFormat::Ogg;
    if (startsWith(0, ".snd")) return SoundFormat::Au;
    if (startsWith(0, "ID3")) return SoundFormat::Mp3;
    if (Mp3StartsWithFrames(p, n)) return SoundFormat::Mp3;
    if (ModuleSource::Recognises(p, n)) return SoundFormat::Module;
    return SoundFormatForPath(path);
}

const char* SoundFormatName(SoundFormat format) {
    switch (format) {
    case SoundFormat::Wav: return "wav";
    case SoundFormat::Ogg: return "ogg";
    case SoundFormat::Mp3: return "mp3";
    case SoundFormat::Au: return "au";
    case SoundFormat::Module: return "module";
    }
    return "?";
}

std::unique_ptr<PcmSource> OpenPcmSource(SoundFormat format, SoundBytes bytes, std::string& error) {
    if (!bytes || bytes->empty()) {
        error = "empty file";
        return nullptr;
    }
    switch (format) {
    case SoundFormat::Ogg: return OggSource::Open(std::move(bytes), error);
    case SoundFormat::Mp3: return Mp3Source::Open(std::move(bytes), error);
    // The module reads from the bytes while it is created, and the shared_ptr is released when
    // this returns.
    case SoundFormat::Module: return ModuleSource::Open(*bytes, error);
    case SoundFormat::Wav:
    case SoundFormat::Au: {
        auto buffer = DecodeSound(format, std::move(bytes), error);
        if (!buffer) return nullptr;
        return std::make_unique<BufferSource>(std::move(buffer));
    }
    }
    return nullptr;
}

std::shared_ptr<SoundBuffer> DecodeSound(SoundFormat format, SoundBytes bytes, std::string& error) {
    if (!bytes || bytes->empty()) {
        error = "empty file";
        return nullptr;
    }
    if (format == SoundFormat::Wav) {
        auto buffer = std::make_shared<SoundBuffer>();
        if (!DecodeWavFile(bytes->data(), bytes->size(), *buffer, error)) return nullptr;
        return buffer;
    }
    if (format == SoundFormat::Au) {
        auto buffer = std::make_shared<SoundBuffer>();
        if (!DecodeAu(bytes->data(), bytes->size(), *buffer, error)) return nullptr;
        return buffer;
    }
    auto source = OpenPcmSource(format, std::move(bytes), error);
    if (!source) return nullptr;
    // Ogg, MP3 and modules are decoded in full here, within ReadToEnd's length limit.
    return ReadToEnd(*source, error);
}

} // namespace Fen
