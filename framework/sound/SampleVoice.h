#pragma once
// A decoded sound played from memory at any rate: linear interpolation between samples
// turns the sound's frequency into the mixer's 44100 Hz, so a higher frequency plays
// faster and higher.
#include <memory>

#include "framework/sound/SoundBuffer.h"
#include "framework/sound/Voice.h"

namespace Fen {

class SampleVoice : public Voice {
public:
    SampleVoice(AudioMixer& mixer, std::shared_ptr<const SoundBuffer> buffer);
    ~SampleVoice() override;

    // From the start; a looping voice runs until stopped.
    void Play(bool loop);
    // Stops and rewinds.
    void Stop();
    // Playback rate in Hz (the sound's own rate plays it as recorded).
    void SetFrequency(double hz);
    double GetFrequency() const;

protected:
    int Render(float* out, int frames) override;

private:
    std::shared_ptr<const SoundBuffer> mBuffer;
    double mFrequency;
    double mStep;      // source frames per output frame
    double mPos = 0.0; // in source frames
    bool mLoop = false;
};

} // namespace Fen
