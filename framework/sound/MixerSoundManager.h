#pragma once
// The sound manager on the software mixer: sounds are decoded whole at load, each channel
// plays one instance. Finished instances are swept out at most once a second.
#include <array>
#include <memory>
#include <string>

#include "framework/sound/MixerSoundInstance.h"
#include "framework/sound/SoundBuffer.h"
#include "framework/sound/SoundManager.h"
#include "platform/Clock.h"

namespace Fen {

class AudioMixer;

class MixerSoundManager : public SoundManager {
public:
    explicit MixerSoundManager(std::shared_ptr<AudioMixer> mixer, Clock& clock = SystemClock());
    ~MixerSoundManager() override;

    bool LoadSound(int id, const std::string& name) override;
    int LoadSound(const std::string& name) override;
    void ReleaseSound(int id) override;
    void SetVolume(double volume) override;
    bool SetBaseVolume(int id, double volume) override;
    bool SetBasePan(int id, int pan) override;
    SoundInstance* GetSoundInstance(int id) override;
    void ReleaseSounds() override;
    void ReleaseChannels() override;
    void StopAllSounds() override;
    int GetFreeSoundId() override;
    int GetNumSounds() override;
    double GetMasterVolume() override;
    void SetMasterVolume(double volume) override;

    // Whether ".mp3" is among the forms looked for (it is by default: the decoder is
    // always there).
    void SetMp3Allowed(bool allowed) { mMp3Allowed = allowed; }
    // Channels that hold an instance, playing or not.
    int ChannelsInUse() const;
    // The decoded sound of a slot, or null.
    std::shared_ptr<const SoundBuffer> GetSoundData(int id) const;

private:
    struct Slot {
        std::shared_ptr<const SoundBuffer> data;
        std::string name;
        double baseVolume = 1.0;
        int basePan = 0;
    };

    static bool ValidId(int id) { return id >= 0 && id < kMaxSounds; }
    void SweepChannels();

    std::shared_ptr<AudioMixer> mMixer;
    Clock& mClock;
    std::array<Slot, kMaxSounds> mSlots;
    std::array<std::unique_ptr<MixerSoundInstance>, kMaxChannels> mChannels;
    uint32_t mLastCleanup;
    bool mMp3Allowed = true;
};

} // namespace Fen
