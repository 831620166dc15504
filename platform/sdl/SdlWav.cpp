/*
 * Decodes a WAV file held in memory into interleaved float samples at the file's own rate, with
 * mono kept mono and anything wider converted by SDL to stereo. SDL parses the file.
 * SDL_BuildAudioCVT then plans the conversion and returns 0 when none is needed, in which case the
 * loaded bytes are already float in the output layout and are copied out as they are.
 */
#include <SDL.h>

#include <climits>
#include <cstring>

#include "platform/WavDecoder.h"

namespace Fen {

bool DecodeWav(const uint8_t* data, size_t size, WavData& out, std::string& error) {
    out = WavData();
    // SDL_RWFromConstMem takes an int size.
    if (!data || size == 0 || size > size_t(INT_MAX)) {
        error = "empty or oversized file";
        return false;
    }
    // A cut-off file is an error, not a shorter sound.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // Passing 1 makes SDL close `rw` whether or not the load succeeds.
    if (!SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length)) {
        error = SDL_GetError();
        return false;
    }
    const int outChannels = wav.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    int built = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS,
                                  Uint8(outChannels), wav.freq);
    if (built < 0 || wav.freq <= 0 || wav.channels == 0) {
        error = built < 0 ? SDL_GetError() : "bad format";
        SDL_FreeWAV(buffer);
        return false;
    }
    const int frameBytes = int(SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels;
    // A cut trailing frame is dropped: 16-bit stereo has 4-byte frames, so 1027 bytes become 1024.
    length -= length % Uint32(frameBytes);
    if (length == 0) {
        error = "no sample data";
        SDL_FreeWAV(buffer);
        return false;
    }
    // SDL converts in place, so the buffer must hold len_mult times the input length.
    std::vector<Uint8> work(size_t(length) * size_t(cvt.len_mult));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = int(length);
    if (built == 1 && SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return false;
    }
    const size_t bytes = built == 1 ? size_t(cvt.len_cvt) : size_t(length);
    out.rate = wav.freq;
    out.channels = outChannels;
    out.samples.resize(bytes / sizeof(float));
    std::memcpy(out.samples.data(), work.data(), out.samples.size() * sizeof(float));
    return true;
}

} // namespace Fen
