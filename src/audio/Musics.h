#pragma once
// The music playlist: numbered music files (game.ini [Music] MusicList) and named
// playlists of them. Every screen names the playlist it wants; when a track ends the
// next one of the playlist fades in.
#include <map>
#include <random>
#include <string>
#include <vector>

namespace Fen {

class IniTable;
class MusicInterface;

struct Playlist {
    bool mRandom = false;
    bool mPlayFirstOnce = false;
    bool mStarted = false;
    std::vector<int> mTracks;
};

class Musics {
public:
    // Loads the music files and builds the playlists from `gameIni`.
    Musics(MusicInterface* music, IniTable& gameIni, uint32_t seed);

    // "do_not_change_music" and the current name change nothing; names are compared
    // without regard to letter case (the ini table lower-cases them).
    void SetPlaylist(const std::string& name);
    void Update();

    // The index that follows `current` in `list` (advancing) or the first one.
    int NextIndex(Playlist& list, int current, bool advance);

    int CurrentTrack() const { return mCurrentTrack; }
    const std::string& CurrentPlaylist() const { return mCurrentName; }
    const Playlist* FindPlaylist(const std::string& name) const;
    size_t MusicCount() const { return mMusicCount; }

    static constexpr double kFadeInStep = 0.002;
    static constexpr double kFadeOutStep = 0.004;

private:
    void SwitchTo(int track);

    MusicInterface* mMusic;
    std::map<std::string, Playlist> mPlaylists;  // lower-case names
    std::string mCurrentName;
    int mCurrentIndex = 0;
    int mCurrentTrack = -1;
    size_t mMusicCount = 0;
    std::mt19937 mRandom;
};

} // namespace Fen
