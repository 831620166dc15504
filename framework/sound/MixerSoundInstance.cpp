/*
 * Wraps one sample voice and recomputes its left and right gains whenever volume, base volume,
 * pan, base pan or master volume changes. The product of the three volumes goes to hundredths of a
 * decibel and back to a gain, and the pan splits that gain per side. Release, or a finish after
 * playing with releaseWhenFinished, ends the instance so the manager can sweep it.
 */
#include "framework/sound/MixerSoundInstance.h"

#include <algorithm>

#include "framework/sound/SoundVolume.h"

namespace Fen {

MixerSoundInstance::MixerSoundInstance(AudioMixer& mixer, std::shared_ptr<const SoundBuffer> sound,
                                       double baseVolume, int basePan, double masterVolume)
    : mVoice(mixer, sound), mRate(sound->rate > 0 ? sound->rate : 44100), mBaseVolume(baseVolume),
      mBasePan(basePan), mMasterVolume(masterVolume) {
    Apply();
}

void MixerSoundInstance::Release() {
    mVoice.Stop();
    mReleased = true;
}

void MixerSoundInstance::SetBaseVolume(double volume) {
    mBaseVolume = volume;
    Apply();
}

void MixerSoundInstance::SetBasePan(int pan) {
    mBasePan = pan;
    Apply();
}

void MixerSoundInstance::AdjustPitch(double steps) { mVoice.SetFrequency(PitchedFrequency(mRate, steps)); }

void MixerSoundInstance::SetVolume(double volume) {
    mVolume = volume;
    Apply();
}

void MixerSoundInstance::SetPan(int pan) {
    mPan = pan;
    Apply();
}

void MixerSoundInstance::SetMasterVolume(double volume) {
    mMasterVolume = volume;
    Apply();
}

bool MixerSoundInstance::Play(bool looping, bool releaseWhenFinished) {
    if (mReleased) return false;
    mReleaseWhenFinished = releaseWhenFinished;
    mVoice.Play(looping);
    mHasPlayed = true;
    return true;
}

void MixerSoundInstance::Stop() {
    mVoice.Stop();
    mReleaseWhenFinished = false;
}

bool MixerSoundInstance::IsPlaying() { return mHasPlayed && mVoice.IsActive(); }

bool MixerSoundInstance::IsReleased() {
    // An instance played with releaseWhenFinished becomes released only once its voice has gone
    // inactive, and this is checked only when asked here.
    if (!mReleased && mReleaseWhenFinished && mHasPlayed && !mVoice.IsActive()) mReleased = true;
    return mReleased;
}

int MixerSoundInstance::GetLevel() const { return VolumeToHundredths(mVolume * mBaseVolume * mMasterVolume); }

int MixerSoundInstance::GetEffectivePan() const {
    // The sum is taken in long long, so extreme pans cannot overflow before they are clamped to
    // kPanLeft..kPanRight.
    return int(std::clamp<long long>(static_cast<long long>(mPan) + mBasePan, kPanLeft, kPanRight));
}

void MixerSoundInstance::Apply() {
    const double gain = HundredthsToGain(GetLevel());
    double left = 1.0, right = 1.0;
    PanToGains(GetEffectivePan(), left, right);
    mVoice.SetGains(float(gain * left), float(gain * right));
}

} // namespace Fen
