/*
 * Builds the sound manager and the music interface on one shared mixer, held here only through a
 * weak pointer so that it goes away once nothing uses it. The first caller opens it on the
 * platform device, or on a silent device if that fails.
 */
#include "framework/sound/AudioBackends.h"

#include <mutex>

#include "framework/files/ProcessLog.h"
#include "framework/sound/AudioMixer.h"
#include "framework/sound/MixerMusicInterface.h"
#include "framework/sound/MixerSoundManager.h"
#include "framework/sound/SilentAudioDevice.h"

namespace Fen {

std::shared_ptr<AudioMixer> SharedAudioMixer() {
    static std::mutex mutex;
    static std::weak_ptr<AudioMixer> shared;
    std::lock_guard<std::mutex> lock(mutex);
    // After every holder has let go, the weak pointer is expired and this call opens a fresh
    // mixer.
    if (auto mixer = shared.lock()) return mixer;
    auto mixer = std::make_shared<AudioMixer>();
    std::string error;
    if (!mixer->Open(CreatePlatformAudioDevice(), error)) {
        FEN_LOG_ERROR("No sound output (%s): sound and music play silently", error.c_str());
        std::string ignored;
        mixer->Open(std::make_unique<SilentAudioDevice>(true), ignored);
    }
    shared = mixer;
    return mixer;
}

std::unique_ptr<SoundManager> CreateSoundManager() {
    return std::make_unique<MixerSoundManager>(SharedAudioMixer());
}

std::unique_ptr<MusicInterface> CreateMusicInterface() {
    return std::make_unique<MixerMusicInterface>(SharedAudioMixer());
}

} // namespace Fen
