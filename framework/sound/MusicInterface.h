#pragma once
// Music by id: load, play, pause, fade and the master music volume. This base answers
// false and does nothing; MixerMusicInterface plays the songs.
#include <string>

namespace Fen {

class MusicInterface {
public:
    virtual ~MusicInterface() = default;

    // WAV, Ogg, MP3 and AU files are streams, modules are rendered as they play; the
    // format is told by the file's bytes, by its extension only when they carry no mark.
    virtual bool LoadMusic(int /*id*/, const std::string& /*file*/) { return false; }
    // Restarts the song `offset` milliseconds from its beginning (negative: from the
    // beginning), looping unless `noLoop`.
    virtual void PlayMusic(int /*id*/, int /*offset*/ = 0, bool /*noLoop*/ = false) {}
    virtual void StopMusic(int /*id*/) {}
    virtual void PauseMusic(int /*id*/) {}
    virtual void ResumeMusic(int /*id*/) {}
    virtual void StopAllMusic() {}
    virtual void UnloadMusic(int /*id*/) {}
    virtual void UnloadAllMusic() {}
    virtual void PauseAllMusic() {}
    virtual void ResumeAllMusic() {}
    // Restarts the song at its current volume, which then rises by `step` per update up
    // to the song's maximum.
    virtual void FadeIn(int /*id*/, int /*offset*/ = -1, double /*step*/ = 0.002, bool /*noLoop*/ = false) {}
    // Lowers the volume by `step` per update down to silence.
    virtual void FadeOut(int /*id*/, bool /*stopWhenSilent*/ = true, double /*step*/ = 0.004) {}
    virtual void FadeOutAll(bool /*stopWhenSilent*/ = true, double /*step*/ = 0.004) {}
    virtual void SetSongVolume(int /*id*/, double /*volume*/) {}
    virtual void SetSongMaxVolume(int /*id*/, double /*volume*/) {}
    virtual bool IsPlaying(int /*id*/) { return false; }
    // The master music volume 0..1.
    virtual void SetVolume(double /*volume*/) {}
    // One logic update: volume slides.
    virtual void Update() {}
};

} // namespace Fen
