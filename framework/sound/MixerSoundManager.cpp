#include "framework/sound/MixerSoundManager.h"

#include <algorithm>
#include <cmath>

#include "framework/files/FileData.h"
#include "framework/files/ProcessLog.h"
#include "framework/sound/AudioMixer.h"
#include "framework/sound/SoundDecoder.h"

namespace Fen {

MixerSoundManager::MixerSoundManager(std::shared_ptr<AudioMixer> mixer, Clock& clock)
    : mMixer(std::move(mixer)), mClock(clock), mLastCleanup(clock.Ticks()) {}

MixerSoundManager::~MixerSoundManager() { ReleaseChannels(); }

namespace {

// True when the last component of the name has an extension of its own ("x.oga").
bool NamesItsExtension(const std::string& name) {
    const size_t slash = name.find_last_of("/\\");
    const size_t dot = name.rfind('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash + 1) && dot + 1 < name.size();
}

} // namespace

bool MixerSoundManager::LoadSound(int id, const std::string& name) {
    if (!ValidId(id)) return false;
    ReleaseSound(id);
    Slot& slot = mSlots[size_t(id)];
    slot.name = name;
    std::vector<std::string> paths;
    for (const char* ext : {".wav", ".mp3", ".ogg", ".au"}) {
        if (!mMp3Allowed && std::string(ext) == ".mp3") continue;
        paths.push_back(name + ext);
    }
    // A name that carries its own extension also stands for itself, after the usual forms.
    if (NamesItsExtension(name)) paths.push_back(name);
    for (const std::string& path : paths) {
        auto bytes = std::make_shared<std::vector<uint8_t>>();
        if (!ReadFileData(path, *bytes)) continue;
        std::string error;
        // The bytes, not the name, say how the sound is coded.
        const SoundFormat format = SoundFormatOf(path, *bytes);
        auto sound = DecodeSound(format, std::move(bytes), error);
        if (!sound) {
            // A broken file does not hide a good one in the next form.
            FEN_LOG_ERROR("Can't decode sound \"%s\" (%s): %s", path.c_str(), SoundFormatName(format),
                          error.c_str());
            continue;
        }
        slot.data = std::move(sound);
        return true;
    }
    // An empty slot keeps no name, or the next load by name would find it "loaded".
    slot.name.clear();
    return false;
}

int MixerSoundManager::LoadSound(const std::string& name) {
    for (int id = 0; id < kMaxSounds; ++id)
        if (mSlots[size_t(id)].data && mSlots[size_t(id)].name == name) return id;
    const int id = GetFreeSoundId();
    if (id < 0) return -1;
    return LoadSound(id, name) ? id : -1;
}

void MixerSoundManager::ReleaseSound(int id) {
    if (!ValidId(id)) return;
    // Instances keep their own reference to the data and play on. The slot's next sound
    // must not inherit this one's level and pan.
    mSlots[size_t(id)] = Slot();
}

void MixerSoundManager::SetVolume(double volume) {
    mMasterVolume = volume;
    for (auto& channel : mChannels)
        if (channel) channel->SetMasterVolume(volume);
}

bool MixerSoundManager::SetBaseVolume(int id, double volume) {
    if (!ValidId(id)) return false;
    mSlots[size_t(id)].baseVolume = volume;
    return true;
}

bool MixerSoundManager::SetBasePan(int id, int pan) {
    if (!ValidId(id)) return false;
    mSlots[size_t(id)].basePan = pan;
    return true;
}

void MixerSoundManager::SweepChannels() {
    for (auto& channel : mChannels)
        if (channel && channel->IsReleased()) channel.reset();
}

SoundInstance* MixerSoundManager::GetSoundInstance(int id) {
    if (!ValidId(id)) return nullptr;
    const uint32_t now = mClock.Ticks();
    if (now - mLastCleanup > 1000) {
        SweepChannels();
        mLastCleanup = now;
    }
    const Slot& slot = mSlots[size_t(id)];
    if (!slot.data) return nullptr;
    for (auto& channel : mChannels) {
        if (channel && !channel->IsReleased()) continue;
        channel.reset();
        channel = std::make_unique<MixerSoundInstance>(*mMixer, slot.data, slot.baseVolume,
                                                       slot.basePan, mMasterVolume);
        return channel.get();
    }
    return nullptr;
}

void MixerSoundManager::ReleaseSounds() {
    for (int id = 0; id < kMaxSounds; ++id) ReleaseSound(id);
}

void MixerSoundManager::ReleaseChannels() {
    for (auto& channel : mChannels) channel.reset();
}

void MixerSoundManager::StopAllSounds() {
    for (auto& channel : mChannels)
        if (channel) channel->Stop();
}

int MixerSoundManager::GetFreeSoundId() {
    for (int id = kMaxSounds - 1; id >= 0; --id)
        if (!mSlots[size_t(id)].data) return id;
    return -1;
}

int MixerSoundManager::GetNumSounds() {
    return int(std::count_if(mSlots.begin(), mSlots.end(), [](const Slot& s) { return bool(s.data); }));
}

double MixerSoundManager::GetMasterVolume() {
    // The machine's volume control has 65536 steps.
    return std::round(mMixer->GetOutputGain() * 65535.0) / 65535.0;
}

void MixerSoundManager::SetMasterVolume(double volume) {
    mMixer->SetOutputGain(std::round(std::clamp(volume, 0.0, 1.0) * 65535.0) / 65535.0);
}

int MixerSoundManager::ChannelsInUse() const {
    return int(std::count_if(mChannels.begin(), mChannels.end(), [](const auto& c) { return bool(c); }));
}

std::shared_ptr<const SoundBuffer> MixerSoundManager::GetSoundData(int id) const {
    return ValidId(id) ? mSlots[size_t(id)].data : nullptr;
}

} // namespace Fen
