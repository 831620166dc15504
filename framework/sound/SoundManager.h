#pragma once
// Sound effects by id: 256 sound slots (ids 0..255) and 32 channels of playing instances.
// This base is the silent manager (it loads nothing and plays nothing); the mixer-backed
// one is MixerSoundManager.
#include <string>

#include "framework/sound/SoundInstance.h"

namespace Fen {

class SoundManager {
public:
    static constexpr int kMaxSounds = 256;
    static constexpr int kMaxChannels = 32;

    virtual ~SoundManager() = default;

    // Loads name + ".wav", ".mp3", ".ogg" or ".au", the first that loads, into the slot; a
    // name with an extension of its own ("x.oga") is tried last as it stands. What a file
    // holds decides how it is decoded, whatever it is called.
    virtual bool LoadSound(int /*id*/, const std::string& /*name*/) { return false; }
    // The id of the slot that holds exactly this name, or a new one from 255 down; -1
    // when every slot is used or the file does not load.
    virtual int LoadSound(const std::string& /*name*/) { return -1; }
    virtual void ReleaseSound(int /*id*/) {}
    // The master volume 0..1 applied to every channel.
    virtual void SetVolume(double volume) { mMasterVolume = volume; }
    double GetVolume() const { return mMasterVolume; }
    virtual bool SetBaseVolume(int /*id*/, double /*volume*/) { return false; }
    virtual bool SetBasePan(int /*id*/, int /*pan*/) { return false; }
    // A new instance of a loaded sound in a free channel, or null.
    virtual SoundInstance* GetSoundInstance(int /*id*/) { return nullptr; }
    virtual void ReleaseSounds() {}
    virtual void ReleaseChannels() {}
    virtual void StopAllSounds() {}
    virtual int GetFreeSoundId() { return -1; }
    virtual int GetNumSounds() { return 0; }
    // The machine's output volume 0..1.
    virtual double GetMasterVolume() { return 1.0; }
    virtual void SetMasterVolume(double /*volume*/) {}

protected:
    double mMasterVolume = 1.0;
};

} // namespace Fen
