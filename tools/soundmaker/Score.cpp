/*
 * Parses the music lines of a sound script into tracks, drum kits, patterns and a song order,
 * checks them, and turns the song into timed note events. ApplyLine takes one script line at a
 * time. A "pattern" line opens a pattern that later track, kit and "&" lines fill through
 * ReadPatternLine and ReadCell, and a "song" line closes it and appends pattern indices to the
 * play order. Tracks and every kit drum are entries in one instrument list, and hits refer to them
 * by index. Finish must run after all lines are read and before Events, because Events reads every
 * line's cells up to the first line's step count.
 */
#include "tools/soundmaker/Score.h"

#include <cmath>
#include <cstdlib>

#include "tools/soundmaker/Pitch.h"
#include "tools/soundmaker/Random.h"

namespace Fen {

namespace {

// Splits "a+b+c" into its parts.
std::vector<std::string> SplitPlus(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        // When no '+' is left, find returns npos and substr takes the rest of the text, so the
        // last part is always pushed before the loop ends; "a+" yields a trailing empty part.
        size_t plus = text.find('+', start);
        parts.push_back(text.substr(start, plus - start));
        if (plus == std::string::npos)
            break;
        start = plus + 1;
    }
    return parts;
}

// Takes the velocity suffix off a token: "!" loud, "?" soft, ":NN" in percent.
double TakeVelocity(const ScriptLine& line, std::string& token)
{
    // A token without a suffix plays at 0.8. Only one suffix is read: "C4!" gives 1.0, and "C4:70"
    // gives 0.7 once ":70" is cut off.
    double velocity = 0.8;
    if (!token.empty() && token.back() == '!') {
        velocity = 1.0;
        token.pop_back();
    } else if (!token.empty() && token.back() == '?') {
        velocity = 0.55;
        token.pop_back();
    } else {
        size_t colon = token.rfind(':');
        if (colon != std::string::npos) {
            char* end = nullptr;
            double percent = std::strtod(token.c_str() + colon + 1, &end);
            // Everything after the last colon must be a number, so "C4:7x" stops at 'x' and is
            // rejected. A negative percent is rejected too, but there is no upper bound, so ":150"
            // gives 1.5.
            if (*end != '\0' || percent < 0.0)
                throw ScriptError(line, "bad velocity in \"" + token + "\"");
            velocity = percent / 100.0;
            token.resize(colon);
        }
    }
    return velocity;
}

} // namespace

bool Score::ApplyLine(const ScriptLine& line)
{
    // Every line that arrives here has at least one word, because the script reader drops empty
    // lines.
    const std::string& key = line.mWords[0];
    if (key == "tempo") {
        mTempo = ParseNumber(line, 1);
        // The test is written as a negation so that a NaN tempo also fails.
        if (!(mTempo >= 20.0 && mTempo <= 400.0))
            throw ScriptError(line, "tempo must be 20..400");
    } else if (key == "steps") {
        // The value is truncated to int before the range check, so "4.9" becomes 4.
        mStepsPerBeat = int(ParseNumber(line, 1));
        if (mStepsPerBeat < 1 || mStepsPerBeat > 16)
            throw ScriptError(line, "steps must be 1..16");
    } else if (key == "swing") {
        mSwing = ParseNumber(line, 1);
    } else if (key == "humanize") {
        mHumanizeMs = ParseNumber(line, 1);
        mHumanizeVel = ParseNumberOr(line, 2, 0.0);
    } else if (key == "track") {
        if (line.mWords.size() < 3)
            throw ScriptError(line, "track needs a name and a patch");
        ScoreInstrument instrument;
        instrument.mName = line.mWords[1];
        instrument.mPatch = line.mWords[2];
        // Options come in name/value pairs after the patch word, for example "track bass saw gain
        // -6 transpose -12".
        for (size_t i = 3; i + 1 < line.mWords.size(); i += 2) {
            const std::string& option = line.mWords[i];
            if (option == "gain")
                instrument.mGainDb = ParseNumber(line, i + 1);
            else if (option == "pan")
                instrument.mPan = ParseNumber(line, i + 1);
            else if (option == "transpose")
                instrument.mTranspose = int(ParseNumber(line, i + 1));
            else
                throw ScriptError(line, "unknown track option \"" + option + "\"");
        }
        // Tracks and kits share one name space, because a pattern line is looked up by its first
        // word in both maps.
        if (mTracks.count(instrument.mName) || mKits.count(instrument.mName))
            throw ScriptError(line, "\"" + instrument.mName + "\" is defined twice");
        // The name maps to the index the instrument is about to get in mInstruments.
        mTracks[instrument.mName] = int(mInstruments.size());
        mInstruments.push_back(instrument);
    } else if (key == "kit") {
        if (line.mWords.size() < 3)
            throw ScriptError(line, "kit needs a name and at least one drum");
        const std::string& name = line.mWords[1];
        if (mTracks.count(name) || mKits.count(name))
            throw ScriptError(line, "\"" + name + "\" is defined twice");
        auto& kit = mKits[name];
        for (size_t i = 2; i < line.mWords.size(); ++i) {
            // SYMBOL=PATCH:PITCH[:GAIN_DB[:PAN]]
            const std::string& word = line.mWords[i];
            // The drum symbol must be non-empty, so '=' cannot be the first character.
            size_t eq = word.find('=');
            if (eq == std::string::npos || eq == 0)
                throw ScriptError(line, "kit drum \"" + word + "\" is not SYMBOL=PATCH:PITCH");
            std::vector<std::string> parts;
            size_t start = eq + 1;
            // Splits the text after '=' at colons, so "k=thump:C2:-3:0.2" gives {"thump", "C2",
            // "-3", "0.2"}.
            while (true) {
                size_t colon = word.find(':', start);
                parts.push_back(word.substr(start, colon - start));
                if (colon == std::string::npos)
                    break;
                start = colon + 1;
            }
            if (parts.size() < 2)
                throw ScriptError(line, "kit drum \"" + word + "\" needs a pitch");
            auto hz = ParsePitchHz(parts[1]);
            if (!hz)
                throw ScriptError(line, "bad pitch \"" + parts[1] + "\"");
            ScoreInstrument drum;
            drum.mName = name + "." + word.substr(0, eq);
            drum.mPatch = parts[0];
            drum.mFixedPitch = true;
            // The pitch is stored as a MIDI number and marked fixed, so every hit on this drum
            // sounds at it.
            drum.mMidi = HzToMidi(*hz);
            // The optional gain and pan are copied into a line shaped like "kit GAIN PAN".
            // ParseNumberOr can then read them by position, still reporting the script location on
            // a bad number. A missing value defaults to 0.
            ScriptLine values = line;
            values.mWords = {"kit"};
            values.mWords.insert(values.mWords.end(), parts.begin() + 2, parts.end());
            drum.mGainDb = ParseNumberOr(values, 1, 0.0);
            drum.mPan = ParseNumberOr(values, 2, 0.0);
            // The symbol that pattern cells use maps to the drum's instrument index.
            kit[word.substr(0, eq)] = int(mInstruments.size());
            mInstruments.push_back(drum);
        }
    } else if (key == "pattern") {
        if (line.mWords.size() != 2)
            throw ScriptError(line, "pattern takes one name");
        for (const ScorePattern& p : mPatterns)
            if (p.mName == line.mWords[1])
                throw ScriptError(line, "pattern \"" + line.mWords[1] + "\" is defined twice");
        // The new pattern becomes current, so the following track and kit lines land in it.
        mPatterns.push_back({line.mWords[1], {}});
        mCurrent = int(mPatterns.size()) - 1;
        mLastTrack.clear();
    } else if (key == "song") {
        for (size_t i = 1; i < line.mWords.size(); ++i) {
            std::string name = line.mWords[i];
            int times = 1;
            // "verse*3" queues the pattern three times, and a name without a star queues it once.
            // atoi gives 0 for a non-number after the star, which fails the times check below.
            size_t star = name.find('*');
            if (star != std::string::npos) {
                times = std::atoi(name.c_str() + star + 1);
                name.resize(star);
            }
            int index = -1;
            // Only patterns defined above the song line are found.
            for (size_t p = 0; p < mPatterns.size(); ++p)
                if (mPatterns[p].mName == name)
                    index = int(p);
            if (index < 0 || times < 1)
                throw ScriptError(line, "unknown pattern \"" + line.mWords[i] + "\"");
            for (int t = 0; t < times; ++t)
                mSong.push_back(index);
        }
        mCurrent = -1;
    } else if (mCurrent >= 0 && key == "&") {
        ReadPatternLine(line, 1, true);
    } else if (mCurrent >= 0 && (mTracks.count(key) || mKits.count(key))) {
        ReadPatternLine(line, 1, false);
    } else {
        // False lets the caller try other readers or report the unknown keyword.
        return false;
    }
    return true;
}

ScoreCell Score::ReadCell(const ScriptLine& line, const std::string& track, const std::string& token) const
{
    ScoreCell cell;
    // A rest has no hits and no stop, so Empty() is true and notes already sounding on the line
    // keep ringing.
    if (token == ".")
        return cell;
    if (token == "-") {
        cell.mStop = true;
        return cell;
    }
    std::string body = token;
    double velocity = TakeVelocity(line, body);
    // The kit lookup is done once per cell. Kit lines hold drum symbols, and track lines hold note
    // names or chord symbols.
    auto kit = mKits.find(track);
    for (const std::string& part : SplitPlus(body)) {
        if (kit != mKits.end()) {
            auto drum = kit->second.find(part);
            if (drum == kit->second.end())
                throw ScriptError(line, "kit \"" + track + "\" has no drum \"" + part + "\"");
            // A drum hit carries the drum's own fixed MIDI pitch.
            cell.mHits.push_back({drum->second, mInstruments[drum->second].mMidi, velocity});
            continue;
        }
        // at() finds the name, because ApplyLine reaches a cell only for a name in mTracks or
        // mKits, and the kit case has already continued above.
        int instrument = mTracks.at(track);
        // A plain note name is tried first. Only if that fails is the part read as a chord, and
        // each chord tone becomes a hit at the same velocity.
        if (auto note = ParseNoteName(part)) {
            cell.mHits.push_back({instrument, double(*note), velocity});
        } else if (auto chord = ParseChordSymbol(part)) {
            for (int n : *chord)
                cell.mHits.push_back({instrument, double(n), velocity});
        } else {
            throw ScriptError(line, "\"" + part + "\" is no note, chord or step");
        }
    }
    return cell;
}

void Score::ReadPatternLine(const ScriptLine& line, size_t first, bool append)
{
    ScorePattern& pattern = mPatterns[size_t(mCurrent)];
    if (append && pattern.mLines.empty())
        throw ScriptError(line, "\"&\" continues a pattern line, but there is none yet");
    if (!append) {
        // A new line is tagged with its track, while "&" cells extend the previous line, so one
        // long row can span several script lines.
        pattern.mLines.push_back({line.mWords[0], {}});
        mLastTrack = line.mWords[0];
    }
    ScoreLine& target = pattern.mLines.back();
    for (size_t i = first; i < line.mWords.size(); ++i) {
        // "|" is a bar marker for the reader and takes no step.
        if (line.mWords[i] == "|")
            continue;
        target.mCells.push_back(ReadCell(line, mLastTrack, line.mWords[i]));
    }
}

void Score::Finish(const std::map<std::string, Patch>& patches)
{
    // Patch names are checked here rather than at "track" or "kit", so a track may name a patch
    // defined further down the script.
    for (const ScoreInstrument& instrument : mInstruments)
        if (!patches.count(instrument.mPatch))
            throw ScriptError("instrument \"" + instrument.mName + "\" plays unknown patch \"" +
                              instrument.mPatch + "\"");
    for (const ScorePattern& pattern : mPatterns) {
        // The first line sets the step count every other line must match. A 16-step first line
        // followed by a 12-step line is rejected.
        if (pattern.mLines.empty())
            throw ScriptError("pattern \"" + pattern.mName + "\" has no lines");
        for (const ScoreLine& line : pattern.mLines)
            if (line.mCells.size() != pattern.Steps())
                throw ScriptError("pattern \"" + pattern.mName + "\": line \"" + line.mTrack + "\" has " +
                                  std::to_string(line.mCells.size()) + " steps, the first line " +
                                  std::to_string(pattern.Steps()));
    }
}

double Score::Length() const
{
    size_t steps = 0;
    for (int index : mSong)
        steps += mPatterns[size_t(index)].Steps();
    return double(steps) * StepSeconds();
}

std::vector<NoteEvent> Score::Events(const std::map<std::string, Patch>& patches, uint64_t seed) const
{
    std::vector<NoteEvent> events;
    Random random(MixSeed(seed, 0x5C0E));
    const double step = StepSeconds();
    // Odd steps are delayed by mSwing of a step. With swing 0.2 and 0.125 s steps, step 1 starts
    // at 0.125 + 0.025 = 0.15 s.
    auto stepTime = [&](size_t s) { return double(s) * step + ((s & 1) ? mSwing * step : 0.0); };
    double offset = 0.0;
    for (int index : mSong) {
        const ScorePattern& pattern = mPatterns[size_t(index)];
        const size_t steps = pattern.Steps();
        for (const ScoreLine& line : pattern.mLines) {
            // Holds indices rather than references, because push_back on events may reallocate.
            std::vector<size_t> sounding; // indices into events, started on this line
            auto endSounding = [&](size_t s) {
                // Notes cut by a later cell end at that cell's swung time. Notes still sounding at
                // the end of the pattern end at steps × step, without swing.
                double end = s >= steps ? double(steps) * step : stepTime(s);
                for (size_t e : sounding)
                    events[e].mLength = std::max(0.02, offset + end - events[e].mTime);
                sounding.clear();
            };
            for (size_t s = 0; s < steps; ++s) {
                const ScoreCell& cell = line.mCells[s];
                // Empty cells let notes ring on. Any other cell, hits or "-", first ends the notes
                // the line already has sounding.
                if (cell.Empty())
                    continue;
                endSounding(s);
                for (const ScoreHit& hit : cell.mHits) {
                    const ScoreInstrument& instrument = mInstruments[size_t(hit.mInstrument)];
                    NoteEvent event;
                    event.mTime = offset + stepTime(s);
                    // Humanize is given in milliseconds, so the random offset is scaled to
                    // seconds. The clamp keeps a note at the song start from moving before zero.
                    if (mHumanizeMs > 0.0)
                        event.mTime += random.Range(-mHumanizeMs, mHumanizeMs) * 0.001;
                    event.mTime = std::max(0.0, event.mTime);
                    event.mPatch = &patches.at(instrument.mPatch);
                    // Tracks add their transpose to the hit pitch, while kit drums ignore both and
                    // play their stored pitch.
                    double midi = instrument.mFixedPitch ? instrument.mMidi : hit.mMidi + instrument.mTranspose;
                    event.mHz = MidiToHz(midi);
                    // Gain in dB becomes an amplitude factor, so -6 dB multiplies the velocity by
                    // about 0.5.
                    event.mVelocity = hit.mVelocity * std::pow(10.0, instrument.mGainDb / 20.0);
                    if (mHumanizeVel > 0.0)
                        event.mVelocity *= 1.0 + random.Range(-mHumanizeVel, mHumanizeVel);
                    event.mPan = instrument.mPan;
                    // Each note's seed mixes the score seed with its position in events.
                    event.mSeed = MixSeed(seed, events.size() + 1);
                    sounding.push_back(events.size());
                    events.push_back(event);
                }
            }
            // Notes still sounding when the line ends are cut at the pattern end, so nothing
            // carries into the next pattern.
            endSounding(steps);
        }
        // Each song entry starts where the previous pattern's full length ends.
        offset += double(steps) * step;
    }
    return events;
}

} // namespace Fen
