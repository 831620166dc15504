// One sound decoder (FEN_FUZZ_SOUND: 0 WAV, 1 Ogg, 2 MP3, 3 AU, 4 tracker module), as the
// game meets it: the format told from the bytes and the name, whole buffers decoded at
// once, streams read piece by piece (a bounded time, a seek, more reading).
#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/sound/SoundDecoder.h"
#include "framework/sound/WavReader.h"
#include "fuzz/FuzzSupport.h"

namespace {

const char* const kNames[] = {"fuzz.wav", "fuzz.ogg", "fuzz.mp3", "fuzz.au", "fuzz.xm"};
const Fen::SoundFormat kFormats[] = {Fen::SoundFormat::Wav, Fen::SoundFormat::Ogg, Fen::SoundFormat::Mp3,
                                     Fen::SoundFormat::Au, Fen::SoundFormat::Module};

void ReadSome(Fen::PcmSource& source) {
    const int channels = source.Channels();
    if (channels < 1 || channels > 2 || source.Rate() <= 0) std::abort();
    std::vector<float> buffer(size_t(1024) * size_t(channels));
    long total = 0;
    for (int i = 0; i < 48; ++i) {  // about one second
        const int got = source.Read(buffer.data(), 1024);
        if (got < 0 || got > 1024) std::abort();
        if (got == 0) break;
        total += got;
    }
    if (source.Seek(0.25)) source.Read(buffer.data(), 1024);
    (void)total;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FenFuzz::Init();
    const int which = FEN_FUZZ_SOUND;
    auto bytes = std::make_shared<const std::vector<uint8_t>>(data, data + size);
    const Fen::SoundFormat told = Fen::SoundFormatOf(kNames[which], *bytes);
    (void)told;
    std::string error;
    if (which == 0) {
        Fen::WavChunks chunks;
        if (Fen::FindWavChunks(data, size, chunks, error)) Fen::NormalisedWav(data, chunks);
    }
    const Fen::SoundFormat format = kFormats[which];
    if (format == Fen::SoundFormat::Wav || format == Fen::SoundFormat::Au) {
        auto buffer = Fen::DecodeSound(format, bytes, error);
        if (buffer && (buffer->channels < 1 || buffer->channels > 2 ||
                       buffer->samples.size() % size_t(buffer->channels) != 0))
            std::abort();
    }
    if (auto source = Fen::OpenPcmSource(format, bytes, error)) {
        source->SetLooping(false);
        ReadSome(*source);
    }
    return 0;
}
