#pragma once
// The music interface on the software mixer: each song is a stream voice of its own, so
// several songs can sound at once (a cross-fade). Volumes are plain gain factors: a song
// sounds at its volume times the master music volume.
#include <map>
#include <memory>
#include <string>

#include "framework/sound/MusicInterface.h"
#include "framework/sound/StreamVoice.h"

namespace Fen {

class AudioMixer;

class MixerMusicInterface : public MusicInterface {
public:
    explicit MixerMusicInterface(std::shared_ptr<AudioMixer> mixer);
    ~MixerMusicInterface() override;

    bool LoadMusic(int id, const std::string& file) override;
    void PlayMusic(int id, int offset = 0, bool noLoop = false) override;
    void StopMusic(int id) override;
    void PauseMusic(int id) override;
    void ResumeMusic(int id) override;
    void StopAllMusic() override;
    void UnloadMusic(int id) override;
    void UnloadAllMusic() override;
    void PauseAllMusic() override;
    void ResumeAllMusic() override;
    void FadeIn(int id, int offset = -1, double step = 0.002, bool noLoop = false) override;
    void FadeOut(int id, bool stopWhenSilent = true, double step = 0.004) override;
    void FadeOutAll(bool stopWhenSilent = true, double step = 0.004) override;
    void SetSongVolume(int id, double volume) override;
    void SetSongMaxVolume(int id, double volume) override;
    bool IsPlaying(int id) override;
    void SetVolume(double volume) override;
    void Update() override;

    bool IsLoaded(int id) const { return mSongs.count(id) != 0; }
    // The song's current volume, -1 when there is no such song.
    double GetSongVolume(int id) const;
    double GetVolume() const { return mMasterVolume; }

private:
    struct Song {
        std::unique_ptr<StreamVoice> voice;
        double volume = 0.0;
        double maxVolume = 1.0;
        double fadeStep = 0.0;
        double fadeTarget = -1.0;
        bool stopWhenSilent = false;
        bool noLoop = false;
    };

    Song* Find(int id);
    void Apply(Song& song);
    void Restart(Song& song, int offset, bool noLoop);
    void Stop(Song& song);
    void StartFadeOut(Song& song, bool stopWhenSilent, double step);

    std::shared_ptr<AudioMixer> mMixer;
    std::map<int, Song> mSongs;
    double mMasterVolume = 1.0;
};

} // namespace Fen
