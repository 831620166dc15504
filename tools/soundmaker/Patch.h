// A patch is a synthesised instrument: one or more layers, each an oscillator with its own
// pitch, envelope, modulation and filters. Sound effects and music both play patches.
#pragma once

#include <string>
#include <vector>

#include "tools/soundmaker/Script.h"

namespace Fen {

enum class Wave { Sine, Square, Saw, Triangle, Pulse, Noise, Pink, Brown, Pluck };
enum class FilterType { LowPass, HighPass, BandPass, Notch, Peak, LowPass1, HighPass1 };
enum class FadeShape { Exp, Linear, Power };
enum class AmShape { Sine, Square, Pulse };

struct FilterSpec {
    FilterType mType = FilterType::LowPass;
    double mHz = 1000.0;
    bool mRelative = false;  // mHz is a multiple of the note's frequency
    double mQ = 0.707;
    double mGainDb = 0.0;
};

struct Layer {
    Wave mWave = Wave::Sine;
    double mRatio = 1.0;      // frequency = note frequency x ratio ...
    double mFixedHz = 0.0;    // ... unless a fixed frequency is given
    double mDetuneCents = 0.0;
    double mWidth = 0.5;      // pulse width

    // Envelope: attack and release in seconds; decay is the time to fall 60 dB.
    double mAttack = 0.005, mDecay = 0.0, mSustain = 1.0, mRelease = 0.05;
    FadeShape mFade = FadeShape::Exp;

    double mSweepFrom = 1.0, mSweepTo = 1.0, mSweepTime = 0.0;
    double mVibratoHz = 0.0, mVibratoCents = 0.0, mVibratoDelay = 0.0;
    double mJitterCents = 0.0, mJitterHz = 0.0;
    double mFmRatio = 0.0, mFmIndex = 0.0, mFmDecay = 0.0;
    double mAmHz = 0.0, mAmDepth = 0.0;
    AmShape mAmShape = AmShape::Sine;

    std::vector<FilterSpec> mFilters;
    double mFilterEnvFrom = 1.0, mFilterEnvTime = 0.0;

    double mDrive = 0.0;
    double mGainDb = 0.0;
    double mPan = 0.0;
    double mDelay = 0.0;
    double mPluckDamp = 0.5;  // brightness of a plucked string, 0 dull .. 1 bright
    double mPluckDecay = 2.0; // seconds to fall 60 dB
};

struct Patch {
    std::string mName;
    std::vector<Layer> mLayers;
    double mGainDb = 0.0;
    double mPan = 0.0;
    double mReverbSend = 0.0;
    double mEchoSend = 0.0;

    // Reads one line that belongs to this patch (a patch setting, "layer", or a setting of
    // the last layer). False when the first word is no patch or layer keyword.
    bool ApplyLine(const ScriptLine& line);

    // Longest time a note of the given length keeps sounding (release, delays, rings).
    double TailAfter(double noteLength) const;
};

} // namespace Fen
