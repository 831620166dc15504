/*
 * Loads the numbered music files and turns each other [Music] key into a playlist of track
 * numbers, then plays those playlists. SetPlaylist picks a playlist's first track and cross-fades
 * to it. Update, called repeatedly, moves to the next track once the current one has stopped.
 * NextIndex holds the order rules (sequential or random, with an optional opening track), and both
 * callers share mCurrentIndex, mCurrentTrack and the mt19937 seeded at construction.
 */
#include "src/audio/Musics.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "framework/files/IniTable.h"
#include "framework/files/ProcessLog.h"
#include "framework/sound/MusicInterface.h"

namespace Fen {

namespace {
std::string Lower(std::string s) {
    // The cast to unsigned char keeps tolower defined for chars with the high bit set.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool IsNumber(const std::string& s) {
    if (s.empty()) return false;
    // An optional leading minus sign, then at least one digit and nothing else: "-3" passes, while
    // "-", "" and "3a" fail.
    size_t i = s[0] == '-' ? 1 : 0;
    return i < s.size() && std::all_of(s.begin() + long(i), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}
} // namespace

Musics::Musics(MusicInterface* music, IniTable& gameIni, uint32_t seed) : mMusic(music), mRandom(seed) {
    std::vector<std::string> files = gameIni.GetList("Music", "MusicList");
    // Counts every listed file, including files that failed to load, so tracks pointing at them
    // still pass the range check below.
    mMusicCount = files.size();
    for (size_t i = 0; i < files.size(); ++i) {
        // Without a music interface every file is logged as not loaded.
        if (!mMusic || !mMusic->LoadMusic(int(i), "data\\music\\" + files[i]))
            FEN_LOG_ERROR("Can't load music \"%s\"", files[i].c_str());
    }
    for (const std::string& key : gameIni.GetKeyNames("Music")) {
        // The file list itself is not a playlist, whatever the letter case of its key.
        if (Lower(key) == "musiclist") continue;
        std::vector<std::string> tokens = gameIni.GetList("Music", key);
        if (tokens.empty()) continue;
        Playlist list;
        size_t i = 0;
        // "rand, play_first_once, 2" sets both flags. "rand, play_first_once" has only two tokens,
        // so the second token is not taken as a flag; it is then skipped as a non-number.
        if (tokens[i] == "rand") {
            list.mRandom = true;
            ++i;
        }
        // "play_first_once" comes first, or second when there are at least three tokens.
        if (i < tokens.size() && tokens[i] == "play_first_once" && (i == 0 || tokens.size() >= 3)) {
            list.mPlayFirstOnce = true;
            ++i;
        }
        for (; i < tokens.size(); ++i) {
            // Non-numeric tokens are skipped and out-of-range ids dropped: with four music files,
            // "5" and "-1" are left out.
            if (!IsNumber(tokens[i])) continue;
            int id = std::atoi(tokens[i].c_str());
            if (id >= 0 && size_t(id) < mMusicCount) list.mTracks.push_back(id);
        }
        // Keys that differ only in case share one entry, and the later one wins.
        mPlaylists[Lower(key)] = list;
    }
}

const Playlist* Musics::FindPlaylist(const std::string& name) const {
    auto it = mPlaylists.find(Lower(name));
    return it == mPlaylists.end() ? nullptr : &it->second;
}

int Musics::NextIndex(Playlist& list, int current, bool advance) {
    int n = int(list.mTracks.size());
    // Empty, one- and two-track lists always give index 0, so a two-track list repeats its first
    // track. Callers check for an empty list before indexing with the result.
    if (n <= 2) return 0;
    if (!list.mRandom) {
        // Sequential order wraps: with n = 3, index 2 advances to 0.
        int c = advance ? current + 1 : 0;
        return c >= n ? 0 : c;
    }
    // The first choice of a play-first-once list is its opening track.
    if (list.mPlayFirstOnce && !list.mStarted) return 0;
    // When advancing, there is one choice fewer because the current index is stepped over below.
    int d = advance ? n - 1 : n;
    int shift = 0;
    if (list.mPlayFirstOnce && list.mStarted && d > 1) {
        // Track 0 was the opening: it is never chosen again.
        --d;
        shift = 1;
    }
    // The low bit of the generator output is dropped before reducing modulo the number of choices.
    int e = int((mRandom() >> 1) % uint32_t(d));
    // Skips the current index. Example: n = 4, current = 1 gives d = 3 and e in 0..2, which become
    // 0, 2 or 3, never 1.
    if (advance && e + shift >= current) ++e;
    return e + shift;
}

void Musics::SwitchTo(int track) {
    if (!mMusic) return;
    // The old track fades out while the new one fades in, each at its own step.
    if (mCurrentTrack >= 0) mMusic->FadeOut(mCurrentTrack, true, kFadeOutStep);
    if (track >= 0) mMusic->FadeIn(track, 0, kFadeInStep, true);
}

void Musics::SetPlaylist(const std::string& name) {
    // "do_not_change_music" is compared exactly, so its letter case matters there.
    if (Lower(name) == Lower(mCurrentName) || name == "do_not_change_music") return;
    mCurrentName = name;
    Playlist empty;
    auto it = mPlaylists.find(Lower(name));
    // An unknown name uses a local empty list. Its track is -1, so the current music fades out and
    // nothing replaces it.
    Playlist& list = it == mPlaylists.end() ? empty : it->second;
    mCurrentIndex = NextIndex(list, 0, false);
    int track = list.mTracks.empty() ? -1 : list.mTracks[size_t(mCurrentIndex)];
    // Set only after NextIndex, so that the first pick of a play-first-once list is its opening
    // track.
    list.mStarted = true;
    // If the new playlist starts on the track already playing, that track goes on without a
    // re-fade.
    if (track != mCurrentTrack) {
        SwitchTo(track);
        mCurrentTrack = track;
    }
}

void Musics::Update() {
    // Nothing happens while the current track is still playing.
    if (mCurrentTrack >= 0 && mMusic && mMusic->IsPlaying(mCurrentTrack)) return;
    auto it = mPlaylists.find(Lower(mCurrentName));
    // An unknown or empty playlist leaves the music silent.
    if (it == mPlaylists.end() || it->second.mTracks.empty()) return;
    Playlist& list = it->second;
    mCurrentIndex = NextIndex(list, mCurrentIndex, true);
    int track = list.mTracks[size_t(mCurrentIndex)];
    SwitchTo(track);  // also when it is the same track again
    mCurrentTrack = track;
}

} // namespace Fen
