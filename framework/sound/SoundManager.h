#pragma once
// Sound effects by id. This base holds the master volume only; the mixer-backed
// implementation loads and plays the sounds.
namespace Fen {

class SoundManager {
public:
    virtual ~SoundManager() = default;
    // The master volume 0..1 applied to every channel.
    virtual void SetVolume(double volume) { mMasterVolume = volume; }
    double GetVolume() const { return mMasterVolume; }
    virtual void StopAllSounds() {}

protected:
    double mMasterVolume = 1.0;
};

} // namespace Fen
