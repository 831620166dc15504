#pragma once
// A music stream played while it decodes: the mixer reads the source a chunk at a time
// (from memory, never from disk), converts it to stereo at 44100 Hz by interpolation and
// rewinds it at its end when looping.
#include <memory>
#include <vector>

#include "framework/sound/PcmSource.h"
#include "framework/sound/Voice.h"

namespace Fen {

class StreamVoice : public Voice {
public:
    StreamVoice(AudioMixer& mixer, std::unique_ptr<PcmSource> source);
    ~StreamVoice() override;

    // Starts at `seconds` from the beginning, looping or once.
    void Play(double seconds, bool loop);
    void Stop();

protected:
    int Render(float* out, int frames) override;

private:
    bool Refill();

    std::unique_ptr<PcmSource> mSource;
    std::vector<float> mRead;   // one read from the source, as it comes
    std::vector<float> mFifo;   // stereo frames not yet consumed
    size_t mFifoFrames = 0;
    double mPos = 0.0;          // in frames of mFifo
    double mStep;
    bool mLoop = false;
    bool mSourceLoops = false;
    bool mEnded = false;
};

} // namespace Fen
