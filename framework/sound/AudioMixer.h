#pragma once
// The software mixer: sums every playing voice at 44100 Hz stereo in float, applies the
// output volume and a limiter, and feeds an audio device that pulls the result.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/sound/Limiter.h"
#include "platform/AudioDevice.h"

namespace Fen {

class Voice;

class AudioMixer {
public:
    static constexpr int kRate = 44100;

    AudioMixer();
    // Closes the device first, so that no callback runs into a dying mixer.
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Opens the device at 44100 Hz stereo and starts it pulling from Mix. A previous
    // device is closed first.
    bool Open(std::unique_ptr<AudioDevice> device, std::string& error);
    void Close();
    AudioDevice* GetDevice() const { return mDevice.get(); }

    // The device callback: `frames` interleaved stereo frames. Usable directly too.
    void Mix(float* out, int frames);

    // A last volume over everything (the machine's output volume), 0..1.
    void SetOutputGain(double gain);
    double GetOutputGain() const;
    float LimiterGain() const;

    // Guards the voices; Mix holds it while it runs.
    std::mutex& Mutex() const { return mMutex; }

private:
    friend class Voice;
    void Register(Voice* voice);
    void Unregister(Voice* voice);
    void MixBlock(float* out, int frames);
    void AddVoice(Voice& voice, const float* in, int frames, float* out);

    mutable std::mutex mMutex;
    std::vector<Voice*> mVoices;
    std::vector<float> mScratch;
    Limiter mLimiter;
    float mOutputGain = 1.0f;
    std::unique_ptr<AudioDevice> mDevice;
};

} // namespace Fen
