// The music part of a sound script: tempo, tracks and drum kits bound to patches, patterns
// written as rows of steps, and the song order. Turns into note events for the renderer
// and into the rows of a tracker module.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/soundmaker/NoteEvent.h"
#include "tools/soundmaker/Patch.h"
#include "tools/soundmaker/Script.h"

namespace Fen {

// What a track or one drum of a kit plays: a patch with its level, position and pitch.
struct ScoreInstrument {
    std::string mName;
    std::string mPatch;
    double mGainDb = 0.0;
    double mPan = 0.0;
    int mTranspose = 0;      // semitones, tracks only
    bool mFixedPitch = false; // kit drums always play mMidi
    double mMidi = 60.0;
};

struct ScoreHit {
    int mInstrument = 0;
    double mMidi = 60.0;
    double mVelocity = 0.8;
};

struct ScoreCell {
    std::vector<ScoreHit> mHits;
    bool mStop = false; // "-": the line's sounding notes end here
    bool Empty() const { return mHits.empty() && !mStop; }
};

struct ScoreLine {
    std::string mTrack;
    std::vector<ScoreCell> mCells;
};

struct ScorePattern {
    std::string mName;
    std::vector<ScoreLine> mLines;
    size_t Steps() const { return mLines.empty() ? 0 : mLines[0].mCells.size(); }
};

class Score {
public:
    // Reads a score line (tempo, steps, swing, humanize, track, kit, pattern, song, or a
    // line of the current pattern). False when the line is none of these.
    bool ApplyLine(const ScriptLine& line);
    // Ends the current pattern (another block of the script begins).
    void EndPattern() { mCurrent = -1; }
    // Checks that the song and all lines are complete; throws ScriptError otherwise.
    void Finish(const std::map<std::string, Patch>& patches);

    bool HasSong() const { return !mSong.empty(); }
    double StepSeconds() const { return 60.0 / (mTempo * mStepsPerBeat); }
    double Length() const;

    std::vector<NoteEvent> Events(const std::map<std::string, Patch>& patches, uint64_t seed) const;

    double mTempo = 100.0;
    int mStepsPerBeat = 4;
    double mSwing = 0.0;       // odd steps come this fraction of a step late
    double mHumanizeMs = 0.0;  // random timing spread
    double mHumanizeVel = 0.0; // random velocity spread
    std::vector<ScoreInstrument> mInstruments;
    std::map<std::string, int> mTracks;
    std::map<std::string, std::map<std::string, int>> mKits;
    std::vector<ScorePattern> mPatterns;
    std::vector<int> mSong; // pattern indices in playing order

private:
    void ReadPatternLine(const ScriptLine& line, size_t first, bool append);
    ScoreCell ReadCell(const ScriptLine& line, const std::string& track, const std::string& token) const;

    int mCurrent = -1;
    std::string mLastTrack;
};

} // namespace Fen
