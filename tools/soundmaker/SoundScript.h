// A whole sound script as read from its text: the patches, the output settings (length,
// loop, level, effects) and the timeline, given as single notes ("play"), random showers
// of notes ("scatter") and/or a score. The script language is described in main.cpp.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/soundmaker/Effects.h"
#include "tools/soundmaker/NoteEvent.h"
#include "tools/soundmaker/Patch.h"
#include "tools/soundmaker/Score.h"

namespace Fen {

enum class LevelMode { Peak, Rms };

struct OutputSettings {
    double mLength = 0.0; // 0: until the sound has died away (or the song's length)
    bool mLoop = false;
    LevelMode mLevelMode = LevelMode::Peak;
    double mLevelDb = -3.0;
    double mCeilingDb = -1.0; // the highest peak an RMS-normalised sound may reach
    double mFadeOut = 0.0;    // seconds faded at the end of a one-shot
    bool mReverb = false;
    ReverbSettings mReverbSettings;
    bool mEcho = false;
    EchoSettings mEchoSettings;
    uint64_t mSeed = 1;
};

class SoundScript {
public:
    // Reads the script for the given variant; throws ScriptError on a broken script.
    static SoundScript Load(const std::string& path, int variant);

    // Every note of the timeline, score notes included, in no particular order.
    std::vector<NoteEvent> Events() const;
    // The loop or output length: "length" if given, else the song's length, else 0.
    double Length() const;

    std::map<std::string, Patch> mPatches;
    OutputSettings mOutput;
    Score mScore;

private:
    struct Shower {
        std::string mPatch;
        int mCount = 0;
        std::pair<double, double> mTime, mHz, mLength, mVelocity{0.8, 0.8}, mPan{0.0, 0.0};
    };
    struct Single {
        double mTime = 0.0;
        std::string mPatch;
        double mHz = 261.63, mLength = 0.5, mVelocity = 0.8, mPan = 0.0;
    };

    void ApplyLine(const ScriptLine& line);
    void ReadPlay(const ScriptLine& line);
    void ReadScatter(const ScriptLine& line);

    std::vector<Single> mSingles;
    std::vector<Shower> mShowers;
    Patch* mCurrentPatch = nullptr;
};

} // namespace Fen
