/*
 * Keeps a map from song id to a stream voice with volume and fade state. Every volume change ends
 * in Apply, which sets the voice's gain to song volume times master volume. Fades are counted in
 * steps, not time: each Update adds fadeStep to the volume and stops the fade at a target, at
 * maxVolume or at zero. The voices play through the shared mixer, which this object keeps alive.
 */
#include "framework/sound/MixerMusicInterface.h"

#include <algorithm>
#include <cmath>

#include "framework/files/FileData.h"
#include "framework/files/ProcessLog.h"
#include "framework/sound/AudioMixer.h"
#include "framework/sound/SoundDecoder.h"

namespace Fen {

MixerMusicInterface::MixerMusicInterface(std::shared_ptr<AudioMixer> mixer) : mMixer(std::move(mixer)) {}

MixerMusicInterface::~MixerMusicInterface() { UnloadAllMusic(); }

MixerMusicInterface::Song* MixerMusicInterface::Find(int id) {
    auto it = mSongs.find(id);
    return it == mSongs.end() ? nullptr : &it->second;
}

double MixerMusicInterface::GetSongVolume(int id) const {
    auto it = mSongs.find(id);
    return it == mSongs.end() ? -1.0 : it->second.volume;
}

void MixerMusicInterface::Apply(Song& song) {
    // A negative product is clamped to 0. For example, volume 0.5 with master 0.8 gives a gain of
    // 0.4 on both sides.
    const float gain = float(std::max(0.0, song.volume * mMasterVolume));
    song.voice->SetGains(gain, gain);
}

bool MixerMusicInterface::LoadMusic(int id, const std::string& file) {
    // The old song is removed before loading, so a failed load leaves the id empty rather than
    // keeping the old song.
    UnloadMusic(id);
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    if (!ReadFileData(file, *bytes)) return false;
    std::string error;
    const SoundFormat format = SoundFormatOf(file, *bytes);
    auto source = OpenPcmSource(format, std::move(bytes), error);
    if (!source) {
        FEN_LOG_ERROR("Can't decode music \"%s\" (%s): %s", file.c_str(), SoundFormatName(format),
                      error.c_str());
        return false;
    }
    // operator[] makes a fresh Song with volume 0, so a newly loaded song stays silent until
    // PlayMusic or FadeIn raises it.
    Song& song = mSongs[id];
    song.voice = std::make_unique<StreamVoice>(*mMixer, std::move(source));
    Apply(song);
    return true;
}

void MixerMusicInterface::Restart(Song& song, int offset, bool noLoop) {
    song.noLoop = noLoop;
    Apply(song);
    // The offset is in milliseconds, and zero or a negative value (FadeIn's default -1 too) plays
    // from the start; the song loops unless noLoop is set.
    song.voice->Play(offset > 0 ? offset / 1000.0 : 0.0, !noLoop);
}

void MixerMusicInterface::PlayMusic(int id, int offset, bool noLoop) {
    Song* song = Find(id);
    if (!song) return;
    // A song never played yet, or stopped, is silent; playing it means hearing it.
    if (song->volume <= 0.0 && song->fadeStep <= 0.0) {
        song->volume = song->maxVolume;
        song->fadeStep = 0.0;
    }
    Restart(*song, offset, noLoop);
}

void MixerMusicInterface::Stop(Song& song) {
    song.voice->Stop();
    song.volume = 0.0;
    song.fadeTarget = -1.0;
    song.fadeStep = 0.0;  // a stopped song has nothing left to fade
    Apply(song);
}

void MixerMusicInterface::StopMusic(int id) {
    if (Song* song = Find(id)) Stop(*song);
}

void MixerMusicInterface::PauseMusic(int id) {
    if (Song* song = Find(id)) song->voice->SetPaused(true);
}

void MixerMusicInterface::ResumeMusic(int id) {
    if (Song* song = Find(id)) song->voice->SetPaused(false);
}

void MixerMusicInterface::StopAllMusic() {
    for (auto& [id, song] : mSongs) Stop(song);
}

void MixerMusicInterface::UnloadMusic(int id) {
    auto it = mSongs.find(id);
    if (it == mSongs.end()) return;
    it->second.voice->Stop();
    mSongs.erase(it);
}

void MixerMusicInterface::UnloadAllMusic() { mSongs.clear(); }

void MixerMusicInterface::PauseAllMusic() {
    // Stopped or finished songs are left unpaused, so ResumeAllMusic does not touch them.
    for (auto& [id, song] : mSongs)
        if (song.voice->IsActive() && !song.voice->IsPaused()) song.voice->SetPaused(true);
}

void MixerMusicInterface::ResumeAllMusic() {
    for (auto& [id, song] : mSongs)
        if (song.voice->IsPaused()) song.voice->SetPaused(false);
}

void MixerMusicInterface::FadeIn(int id, int offset, double step, bool noLoop) {
    Song* song = Find(id);
    if (!song) return;
    // A fade-in rises from the song's current volume, which is 0 after a stop or a fresh load, by
    // step on each Update until it reaches maxVolume. With the default 0.002 it goes from 0 to 1.0
    // in 500 Updates.
    song->fadeStep = std::fabs(step);
    song->fadeTarget = -1.0;
    song->stopWhenSilent = false;
    song->voice->Stop();
    Restart(*song, offset, noLoop);
}

void MixerMusicInterface::StartFadeOut(Song& song, bool stopWhenSilent, double step) {
    if (song.volume != 0.0) {
        song.fadeTarget = -1.0;
        // The sign is forced negative, so callers may pass the step either way.
        song.fadeStep = -std::fabs(step);
        song.stopWhenSilent = stopWhenSilent;
        return;
    }
    // Already silent: a fade-in that has not risen yet must not rise any more, and a
    // song asked to stop when silent stops now.
    song.fadeStep = 0.0;
    if (stopWhenSilent) Stop(song);
}

void MixerMusicInterface::FadeOut(int id, bool stopWhenSilent, double step) {
    if (Song* song = Find(id)) StartFadeOut(*song, stopWhenSilent, step);
}

void MixerMusicInterface::FadeOutAll(bool stopWhenSilent, double step) {
    for (auto& [id, song] : mSongs) StartFadeOut(song, stopWhenSilent, step);
}

void MixerMusicInterface::SetSongVolume(int id, double volume) {
    Song* song = Find(id);
    if (!song) return;
    song->volume = volume;
    Apply(*song);
}

void MixerMusicInterface::SetSongMaxVolume(int id, double volume) {
    Song* song = Find(id);
    if (!song) return;
    song->maxVolume = volume;
    if (song->volume > volume) {
        song->volume = volume;
        Apply(*song);
    }
}

bool MixerMusicInterface::IsPlaying(int id) {
    Song* song = Find(id);
    // A stopped or finished song is inactive, and a paused one counts as not playing.
    return song && song->voice->IsActive() && !song->voice->IsPaused();
}

void MixerMusicInterface::SetVolume(double volume) {
    // The master volume rescales every song's gain at once, while each song's own volume is kept.
    mMasterVolume = volume;
    for (auto& [id, song] : mSongs) Apply(song);
}

void MixerMusicInterface::Update() {
    for (auto& [id, song] : mSongs) {
        if (song.fadeStep == 0.0) continue;
        song.volume += song.fadeStep;
        // A target counts as reached when the volume is within one step of it, and the volume is
        // then set to the target exactly.
        if (song.fadeTarget >= 0.0 && std::fabs(song.fadeTarget - song.volume) <= std::fabs(song.fadeStep)) {
            song.volume = song.fadeTarget;
            song.fadeTarget = -1.0;
            song.fadeStep = 0.0;
        } else if (song.volume > song.maxVolume) {
            song.volume = song.maxVolume;
            song.fadeStep = 0.0;
        } else if (song.volume < 0.0) {
            song.volume = 0.0;
            song.fadeStep = 0.0;
            // Only the voice stops here; the volume is already 0 and the fade is cleared.
            if (song.stopWhenSilent) song.voice->Stop();
        }
        Apply(song);
    }
}

} // namespace Fen
