#pragma once
// What the application creates: the sound manager and the music interface, both playing
// through one process-wide mixer on the sound card. Without any sound output the mixer
// runs on a silent device in real time, so that the game goes on unchanged.
#include <memory>

#include "framework/sound/MusicInterface.h"
#include "framework/sound/SoundManager.h"

namespace Fen {

class AudioMixer;

// The mixer shared by the back-ends, opened on first use; it lives while anything holds it.
std::shared_ptr<AudioMixer> SharedAudioMixer();

std::unique_ptr<SoundManager> CreateSoundManager();
std::unique_ptr<MusicInterface> CreateMusicInterface();

} // namespace Fen
