/*
 * Builds a SoundScript from a script file, made of output settings, patch blocks, single notes,
 * random note showers and a score, and turns them into one list of note events. ApplyLine routes
 * each line. Global keywords close the open patch and pattern, "patch" opens a block whose later
 * lines go to that Patch, and any other line is tried on the open patch, then on the Score. Load
 * checks every patch reference only after all lines are read, so patches may be defined after
 * their use. Events derives every random stream and note seed from mOutput.mSeed.
 */
#include "tools/soundmaker/SoundScript.h"

#include <cmath>

#include "tools/soundmaker/Pitch.h"
#include "tools/soundmaker/Random.h"

namespace Fen {

namespace {

double PitchOf(const ScriptLine& line, const std::string& text)
{
    // Accepts whatever ParsePitchHz takes, a note name or a frequency.
    auto hz = ParsePitchHz(text);
    if (!hz)
        throw ScriptError(line, "\"" + text + "\" is no note name or frequency");
    return *hz;
}

std::pair<double, double> PitchRange(const ScriptLine& line, const std::string& text)
{
    // "C3..C5" gives two pitches, while a single pitch gives equal ends.
    size_t dots = text.find("..");
    if (dots == std::string::npos) {
        double hz = PitchOf(line, text);
        return {hz, hz};
    }
    return {PitchOf(line, text.substr(0, dots)), PitchOf(line, text.substr(dots + 2))};
}

// Reads the optional "vel V" and "pan P" (or ranges) after the fixed values.
void ReadOptions(const ScriptLine& line, size_t first, std::pair<double, double>& velocity,
                 std::pair<double, double>& pan)
{
    // Options come in name/value pairs. A trailing name without a value is an error, not skipped.
    for (size_t i = first; i < line.mWords.size(); i += 2) {
        if (i + 1 >= line.mWords.size())
            throw ScriptError(line, "\"" + line.mWords[i] + "\" needs a value");
        if (line.mWords[i] == "vel")
            velocity = ParseRange(line, i + 1);
        else if (line.mWords[i] == "pan")
            pan = ParseRange(line, i + 1);
        else
            throw ScriptError(line, "unknown option \"" + line.mWords[i] + "\"");
    }
}

} // namespace

SoundScript SoundScript::Load(const std::string& path, int variant)
{
    SoundScript script;
    for (const ScriptLine& line : ReadScript(path, variant))
        script.ApplyLine(line);
    script.mScore.Finish(script.mPatches);
    for (const Shower& shower : script.mShowers)
        if (!script.mPatches.count(shower.mPatch))
            throw ScriptError(path + ": scatter plays unknown patch \"" + shower.mPatch + "\"");
    for (const Single& single : script.mSingles)
        if (!script.mPatches.count(single.mPatch))
            throw ScriptError(path + ": play uses unknown patch \"" + single.mPatch + "\"");
    // A patch block with no layer lines is rejected, even when nothing plays it.
    for (const auto& [name, patch] : script.mPatches)
        if (patch.mLayers.empty())
            throw ScriptError(path + ": patch \"" + name + "\" has no layer");
    return script;
}

void SoundScript::ApplyLine(const ScriptLine& line)
{
    const std::string& key = line.mWords[0];
    OutputSettings& out = mOutput;
    bool global = true;
    if (key == "length") {
        out.mLength = ParseNumber(line, 1);
    } else if (key == "loop") {
        out.mLoop = true;
    } else if (key == "fadeout") {
        out.mFadeOut = ParseNumber(line, 1);
    } else if (key == "level") {
        if (line.mWords.size() < 3 || (line.mWords[1] != "peak" && line.mWords[1] != "rms"))
            throw ScriptError(line, "level takes \"peak DB\" or \"rms DB [ceiling DB]\"");
        // The fourth word is the optional RMS ceiling, read by position and defaulting to -1 dB.
        out.mLevelMode = line.mWords[1] == "peak" ? LevelMode::Peak : LevelMode::Rms;
        out.mLevelDb = ParseNumber(line, 2);
        out.mCeilingDb = ParseNumberOr(line, 3, -1.0);
    } else if (key == "seed") {
        // The seed is truncated to an integer.
        out.mSeed = uint64_t(ParseNumber(line, 1));
    } else if (key == "reverb") {
        out.mReverb = true;
        out.mReverbSettings.mSize = ParseNumber(line, 1);
        out.mReverbSettings.mDamp = ParseNumberOr(line, 2, 0.5);
        out.mReverbSettings.mWidth = ParseNumberOr(line, 3, 1.0);
    } else if (key == "echo") {
        out.mEcho = true;
        out.mEchoSettings.mTime = ParseNumber(line, 1);
        out.mEchoSettings.mFeedback = ParseNumberOr(line, 2, 0.35);
        out.mEchoSettings.mLowPassHz = ParseNumberOr(line, 3, 3500.0);
        // Written as a negation so that NaN is rejected as well.
        if (!(out.mEchoSettings.mTime > 0.0))
            throw ScriptError(line, "echo time must be positive");
    } else if (key == "patch") {
        if (line.mWords.size() != 2)
            throw ScriptError(line, "patch takes one name");
        if (mPatches.count(line.mWords[1]))
            throw ScriptError(line, "patch \"" + line.mWords[1] + "\" is defined twice");
        mScore.EndPattern();
        // Points into the map. std::map nodes stay put when later patches are inserted, so the
        // pointer remains valid.
        mCurrentPatch = &mPatches[line.mWords[1]];
        mCurrentPatch->mName = line.mWords[1];
        // Returns before the global branch, which would otherwise clear the patch just opened.
        return;
    } else if (key == "play") {
        ReadPlay(line);
    } else if (key == "scatter") {
        ReadScatter(line);
    } else {
        global = false;
    }
    // A global keyword ends both open blocks. Lines after it belong to a patch or pattern only
    // after a new "patch" or "pattern" line.
    if (global) {
        mCurrentPatch = nullptr;
        mScore.EndPattern();
        return;
    }
    // The open patch gets the first try, so inside a patch block a keyword the Patch accepts is
    // never read as a score line.
    if (mCurrentPatch && mCurrentPatch->ApplyLine(line))
        return;
    if (mScore.ApplyLine(line)) {
        // A score line closes the patch block, so later patch keywords are no longer sent to it.
        mCurrentPatch = nullptr;
        return;
    }
    throw ScriptError(line, "unknown keyword \"" + key + "\"");
}

void SoundScript::ReadPlay(const ScriptLine& line)
{
    // play TIME PATCH PITCH LENGTH [vel V] [pan P]
    if (line.mWords.size() < 5)
        throw ScriptError(line, "play needs TIME PATCH PITCH LENGTH");
    Single single;
    single.mTime = ParseNumber(line, 1);
    if (single.mTime < 0.0)
        throw ScriptError(line, "play time must not be negative");
    single.mPatch = line.mWords[2];
    single.mHz = PitchOf(line, line.mWords[3]);
    single.mLength = ParseNumber(line, 4);
    // ReadOptions accepts ranges, but a single note uses the lower end, so "vel 0.5..0.9" plays at
    // 0.5.
    std::pair<double, double> velocity{0.8, 0.8}, pan{0.0, 0.0};
    ReadOptions(line, 5, velocity, pan);
    single.mVelocity = velocity.first;
    single.mPan = pan.first;
    mSingles.push_back(single);
}

void SoundScript::ReadScatter(const ScriptLine& line)
{
    // scatter PATCH COUNT FROM..TO LOW..HIGH LENGTH [vel A..B] [pan A..B]
    if (line.mWords.size() < 6)
        throw ScriptError(line, "scatter needs PATCH COUNT TIMES PITCHES LENGTH");
    Shower shower;
    shower.mPatch = line.mWords[1];
    // The count is truncated, and zero or a negative count gives no notes because the loop below
    // never runs.
    shower.mCount = int(ParseNumber(line, 2));
    shower.mTime = ParseRange(line, 3);
    if (shower.mTime.first < 0.0 || shower.mTime.second < 0.0)
        throw ScriptError(line, "scatter times must not be negative");
    shower.mHz = PitchRange(line, line.mWords[4]);
    shower.mLength = ParseRange(line, 5);
    ReadOptions(line, 6, shower.mVelocity, shower.mPan);
    mShowers.push_back(shower);
}

std::vector<NoteEvent> SoundScript::Events() const
{
    std::vector<NoteEvent> events;
    uint64_t counter = 0;
    for (const Single& single : mSingles) {
        NoteEvent event;
        event.mTime = single.mTime;
        event.mPatch = &mPatches.at(single.mPatch);
        event.mHz = single.mHz;
        event.mLength = single.mLength;
        event.mVelocity = single.mVelocity;
        event.mPan = single.mPan;
        // Singles are numbered from 1 in script order, and the counter carries on into the
        // showers.
        event.mSeed = MixSeed(mOutput.mSeed, ++counter);
        events.push_back(event);
    }
    for (size_t s = 0; s < mShowers.size(); ++s) {
        const Shower& shower = mShowers[s];
        // Each shower has its own generator seeded from its index, so one shower's draws don't
        // depend on how many notes earlier showers drew.
        Random random(MixSeed(mOutput.mSeed, 0x5CA7 + s));
        for (int i = 0; i < shower.mCount; ++i) {
            NoteEvent event;
            event.mTime = random.Range(shower.mTime.first, shower.mTime.second);
            event.mPatch = &mPatches.at(shower.mPatch);
            // Pitches spread evenly on a musical (logarithmic) scale.
            double a = std::log(shower.mHz.first), b = std::log(shower.mHz.second);
            event.mHz = std::exp(random.Range(a, b));
            event.mLength = random.Range(shower.mLength.first, shower.mLength.second);
            event.mVelocity = random.Range(shower.mVelocity.first, shower.mVelocity.second);
            event.mPan = random.Range(shower.mPan.first, shower.mPan.second);
            event.mSeed = MixSeed(mOutput.mSeed, ++counter + 0x10000);
            events.push_back(event);
        }
    }
    if (mScore.HasSong()) {
        // The score gets its own derived seed, separate from the singles and showers.
        std::vector<NoteEvent> notes = mScore.Events(mPatches, MixSeed(mOutput.mSeed, 0x50C0));
        events.insert(events.end(), notes.begin(), notes.end());
    }
    return events;
}

double SoundScript::Length() const
{
    // An explicit length wins; otherwise the song's length is used.
    if (mOutput.mLength > 0.0)
        return mOutput.mLength;
    return mScore.HasSong() ? mScore.Length() : 0.0;
}

} // namespace Fen
