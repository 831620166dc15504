/*
 * Reads patch lines of a sound script into a Patch and estimates how long its notes ring.
 * Patch::ApplyLine takes one line at a time: "layer" appends a new layer with the named wave, and
 * later setting lines go to the most recent layer through ApplyLayerLine, which parses numbers and
 * clamps them to their ranges. Gain and pan before the first layer set the whole patch, and sends
 * are taken anywhere. TailAfter then reads the finished layers.
 */
#include "tools/soundmaker/Patch.h"

#include <algorithm>
#include <map>

namespace Fen {

namespace {

Wave ParseWave(const ScriptLine& line, const std::string& name)
{
    static const std::map<std::string, Wave> kWaves = {
        {"sine", Wave::Sine},   {"square", Wave::Square}, {"saw", Wave::Saw},
        {"triangle", Wave::Triangle}, {"pulse", Wave::Pulse}, {"noise", Wave::Noise},
        {"pink", Wave::Pink},   {"brown", Wave::Brown},   {"pluck", Wave::Pluck},
    };
    auto found = kWaves.find(name);
    if (found == kWaves.end())
        throw ScriptError(line, "unknown wave \"" + name + "\"");
    return found->second;
}

FilterSpec ParseFilter(const ScriptLine& line)
{
    static const std::map<std::string, FilterType> kTypes = {
        {"lp", FilterType::LowPass},   {"hp", FilterType::HighPass}, {"bp", FilterType::BandPass},
        {"notch", FilterType::Notch},  {"peak", FilterType::Peak},   {"lp1", FilterType::LowPass1},
        {"hp1", FilterType::HighPass1},
    };
    if (line.mWords.size() < 3)
        throw ScriptError(line, "filter needs a type and a frequency");
    auto type = kTypes.find(line.mWords[1]);
    if (type == kTypes.end())
        throw ScriptError(line, "unknown filter \"" + line.mWords[1] + "\"");
    FilterSpec filter;
    filter.mType = type->second;
    std::string freq = line.mWords[2];
    // A leading 'x' makes the frequency a multiple of the note's: "filter lp x4" is relative with
    // mHz 4. The x is stripped in a copy of the line so that ParseNumber reads only the number.
    if (!freq.empty() && freq[0] == 'x') {
        filter.mRelative = true;
        ScriptLine part = line;
        part.mWords[2] = freq.substr(1);
        filter.mHz = ParseNumber(part, 2);
    } else {
        filter.mHz = ParseNumber(line, 2);
    }
    // Q defaults to 0.707 and gain to 0 dB when those words are absent.
    filter.mQ = ParseNumberOr(line, 3, 0.707);
    filter.mGainDb = ParseNumberOr(line, 4, 0.0);
    // Written as negated comparisons so that NaN is rejected too.
    if (!(filter.mHz > 0.0) || !(filter.mQ > 0.0))
        throw ScriptError(line, "filter frequency and Q must be positive");
    return filter;
}

FadeShape ParseFade(const ScriptLine& line, size_t index)
{
    // A missing shape word means Exp.
    if (index >= line.mWords.size())
        return FadeShape::Exp;
    const std::string& word = line.mWords[index];
    if (word == "exp")
        return FadeShape::Exp;
    if (word == "linear")
        return FadeShape::Linear;
    if (word == "power")
        return FadeShape::Power;
    throw ScriptError(line, "unknown envelope shape \"" + word + "\"");
}

bool ApplyLayerLine(Layer& layer, const ScriptLine& line)
{
    const std::string& key = line.mWords[0];
    if (key == "ratio") {
        layer.mRatio = ParseNumber(line, 1);
    } else if (key == "hz") {
        layer.mFixedHz = ParseNumber(line, 1);
    } else if (key == "detune") {
        layer.mDetuneCents = ParseNumber(line, 1);
    } else if (key == "width") {
        // Width is clamped to 0.02..0.98 rather than rejected.
        layer.mWidth = std::clamp(ParseNumber(line, 1), 0.02, 0.98);
    } else if (key == "env") {
        layer.mAttack = std::max(0.0, ParseNumber(line, 1));
        layer.mDecay = std::max(0.0, ParseNumber(line, 2));
        layer.mSustain = std::clamp(ParseNumber(line, 3), 0.0, 1.0);
        // Release is kept at 0.001 s or more, so TailAfter always counts some ring-out.
        layer.mRelease = std::max(0.001, ParseNumber(line, 4));
        layer.mFade = ParseFade(line, 5);
    } else if (key == "sweep") {
        layer.mSweepFrom = ParseNumber(line, 1);
        layer.mSweepTo = ParseNumber(line, 2);
        layer.mSweepTime = ParseNumber(line, 3);
        if (!(layer.mSweepFrom > 0.0) || !(layer.mSweepTo > 0.0))
            throw ScriptError(line, "sweep multipliers must be positive");
    } else if (key == "vibrato") {
        layer.mVibratoHz = ParseNumber(line, 1);
        layer.mVibratoCents = ParseNumber(line, 2);
        layer.mVibratoDelay = ParseNumberOr(line, 3, 0.0);
    } else if (key == "jitter") {
        layer.mJitterCents = ParseNumber(line, 1);
        layer.mJitterHz = std::max(0.1, ParseNumber(line, 2));
    } else if (key == "fm") {
        layer.mFmRatio = ParseNumber(line, 1);
        layer.mFmIndex = ParseNumber(line, 2);
        layer.mFmDecay = ParseNumberOr(line, 3, 0.0);
    } else if (key == "am") {
        layer.mAmHz = ParseNumber(line, 1);
        layer.mAmDepth = std::clamp(ParseNumber(line, 2), 0.0, 1.0);
        // Shape defaults to sine when the fourth word is missing.
        std::string shape = line.mWords.size() > 3 ? line.mWords[3] : "sine";
        if (shape == "sine")
            layer.mAmShape = AmShape::Sine;
        else if (shape == "square")
            layer.mAmShape = AmShape::Square;
        else if (shape == "pulse")
            layer.mAmShape = AmShape::Pulse;
        else
            throw ScriptError(line, "unknown am shape \"" + shape + "\"");
    } else if (key == "filter") {
        // Filters accumulate in order, one per filter line.
        layer.mFilters.push_back(ParseFilter(line));
    } else if (key == "fenv") {
        layer.mFilterEnvFrom = ParseNumber(line, 1);
        layer.mFilterEnvTime = ParseNumber(line, 2);
        if (!(layer.mFilterEnvFrom > 0.0))
            throw ScriptError(line, "fenv multiplier must be positive");
    } else if (key == "drive") {
        layer.mDrive = std::max(0.0, ParseNumber(line, 1));
    } else if (key == "gain") {
        layer.mGainDb = ParseNumber(line, 1);
    } else if (key == "pan") {
        layer.mPan = std::clamp(ParseNumber(line, 1), -1.0, 1.0);
    } else if (key == "delay") {
        layer.mDelay = std::max(0.0, ParseNumber(line, 1));
    } else if (key == "pluck") {
        layer.mPluckDamp = std::clamp(ParseNumber(line, 1), 0.0, 1.0);
        layer.mPluckDecay = std::max(0.01, ParseNumber(line, 2));
    } else {
        // Returns false rather than throwing, and Patch::ApplyLine passes that on.
        return false;
    }
    return true;
}

} // namespace

bool Patch::ApplyLine(const ScriptLine& line)
{
    const std::string& key = line.mWords[0];
    if (key == "layer") {
        Layer layer;
        // A bare "layer" passes an empty name, which ParseWave rejects.
        layer.mWave = ParseWave(line, line.mWords.size() > 1 ? line.mWords[1] : "");
        mLayers.push_back(layer);
        return true;
    }
    if (mLayers.empty()) {
        // Before the first layer, gain and pan belong to the patch as a whole.
        if (key == "gain") {
            mGainDb = ParseNumber(line, 1);
            return true;
        }
        if (key == "pan") {
            mPan = std::clamp(ParseNumber(line, 1), -1.0, 1.0);
            return true;
        }
    }
    // Sends set the patch buses before or after layers; any bus other than reverb or echo throws.
    if (key == "send") {
        if (line.mWords.size() < 3)
            throw ScriptError(line, "send needs a bus (reverb or echo) and an amount");
        if (line.mWords[1] == "reverb")
            mReverbSend = ParseNumber(line, 2);
        else if (line.mWords[1] == "echo")
            mEchoSend = ParseNumber(line, 2);
        else
            throw ScriptError(line, "unknown bus \"" + line.mWords[1] + "\"");
        return true;
    }
    // Layer settings that come before any layer are not accepted.
    if (mLayers.empty())
        return false;
    return ApplyLayerLine(mLayers.back(), line);
}

double Patch::TailAfter(double noteLength) const
{
    double tail = 0.0;
    for (const Layer& layer : mLayers) {
        double end = noteLength + layer.mRelease;
        // A layer with no sustain falls silent after attack plus decay even if the key is held
        // longer; a plucked layer stops after its pluck decay.
        if (layer.mSustain <= 0.0 && layer.mDecay > 0.0)
            end = std::min(end, layer.mAttack + layer.mDecay);
        if (layer.mWave == Wave::Pluck)
            end = std::min(end, layer.mPluckDecay + layer.mAttack);
        // Note 0.5 s, release 0.2, sustain 0, attack 0.01 and decay 0.3 give min(0.7, 0.31) =
        // 0.31, and a 0.1 s delay makes it 0.41. A patch with no layers gives 0.
        tail = std::max(tail, layer.mDelay + end);
    }
    return tail;
}

} // namespace Fen
