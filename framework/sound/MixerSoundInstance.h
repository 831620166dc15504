#pragma once
// A sound instance played by the software mixer. Its level and pan reach the mix the way a
// sound service applies them: the volume in hundredths of a decibel, pan attenuating the
// other side.
#include <memory>

#include "framework/sound/SampleVoice.h"
#include "framework/sound/SoundInstance.h"

namespace Fen {

class MixerSoundInstance : public SoundInstance {
public:
    MixerSoundInstance(AudioMixer& mixer, std::shared_ptr<const SoundBuffer> sound,
                       double baseVolume, int basePan, double masterVolume);

    void Release() override;
    void SetBaseVolume(double volume) override;
    void SetBasePan(int pan) override;
    void AdjustPitch(double steps) override;
    void SetVolume(double volume) override;
    void SetPan(int pan) override;
    bool Play(bool looping, bool releaseWhenFinished) override;
    void Stop() override;
    bool IsPlaying() override;
    bool IsReleased() override;
    double GetVolume() override { return mVolume; }

    // The manager's master volume, re-applied when it changes.
    void SetMasterVolume(double volume);
    double GetFrequency() const { return mVoice.GetFrequency(); }
    // What the sound service would be given: level in hundredths of a decibel and pan.
    int GetLevel() const;
    int GetEffectivePan() const;

private:
    void Apply();

    SampleVoice mVoice;
    int mRate;
    double mVolume = 1.0;
    int mPan = 0;
    double mBaseVolume;
    int mBasePan;
    double mMasterVolume;
    bool mHasPlayed = false;
    bool mReleased = false;
    bool mReleaseWhenFinished = false;
};

} // namespace Fen
