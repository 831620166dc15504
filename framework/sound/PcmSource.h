#pragma once
// A decoder that hands out its samples a piece at a time: music streams read from it
// while they play, sound effects read it to the end once at load.
#include <cstdint>

namespace Fen {

class PcmSource {
public:
    virtual ~PcmSource() = default;

    virtual int Rate() const = 0;
    virtual int Channels() const = 0;  // 1 or 2
    // Reads up to `frames` interleaved frames; fewer only at the end, 0 after it.
    virtual int Read(float* out, int frames) = 0;
    virtual bool Seek(double seconds) = 0;
    // Asks the source to repeat forever. True when it does so by its own song structure
    // (a tracker module); otherwise the player rewinds it at the end.
    virtual bool SetLooping(bool /*loop*/) { return false; }
    // Frames from start to end when the decoder knows them, else -1.
    virtual int64_t TotalFrames() const { return -1; }
};

} // namespace Fen
