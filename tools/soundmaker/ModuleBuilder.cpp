/*
 * Converts a script's score into a Module in passes. It first walks every pattern line to give
 * each track's k-th line a fixed block of channels as wide as its biggest chord, noting each
 * instrument's pitches and longest note. It then renders each instrument's patch once per octave
 * it plays, scales all renders together into 16-bit samples and maps the 96 keys to the nearest
 * octave. Last it fills the pattern cells and copies the song as the order list.
 */
#include "tools/soundmaker/ModuleBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "tools/soundmaker/Pitch.h"
#include "tools/soundmaker/Random.h"
#include "tools/soundmaker/Voice.h"

namespace Fen {

namespace {

constexpr int kMidiOfFirstNote = 12; // module note 1 (C-0) is MIDI 12; C-4 is middle C

// MIDI 60 gives 60 - 12 + 1 = 49; results are clamped to the 96 playable notes.
int ModuleNote(double midi) { return std::clamp(int(std::lround(midi)) - kMidiOfFirstNote + 1, 1, 96); }

// Relative note and finetune that make a sample recorded at `hz` sound at the right pitch.
void TuneSample(ModuleSample& sample, double hz)
{
    // The semitone shift is split into a rounded relative note and a remainder in 1/128 steps: 2.3
    // gives 2 and 38, and -0.6 gives -1 and 51.
    double value = 12.0 * std::log2(kSampleRate * MidiToHz(60.0) / (8363.0 * hz));
    sample.mRelativeNote = int(std::lround(value));
    sample.mFinetune = std::clamp(int(std::lround((value - sample.mRelativeNote) * 128.0)), -128, 127);
}

// Per instrument: the rounded MIDI pitches it is struck at, and its longest hit in seconds, at
// least 0.1.
struct PlayedNotes {
    std::set<int> mMidis;
    double mLongest = 0.1;
};

} // namespace

Module BuildModule(const SoundScript& script, const std::string& name)
{
    const Score& score = script.mScore;
    if (!score.HasSong())
        throw ScriptError("a module needs a song");
    Module module;
    module.mName = name;
    module.mSpeed = 6;
    // Speed is fixed at 6, so tempo 120 at 4 steps per beat gives bpm 120.
    int bpm = int(std::lround(score.mTempo * score.mStepsPerBeat / 4.0));
    if (bpm < 32 || bpm > 255)
        throw ScriptError("tempo x steps / 4 must be 32..255 for a module");
    module.mBpm = bpm;
    const double step = score.StepSeconds();

    // Channels: the k-th line of a track in a pattern always uses the same channels.
    std::map<std::pair<std::string, int>, int> width, base;
    std::vector<std::pair<std::string, int>> keysInOrder;
    std::vector<PlayedNotes> played(score.mInstruments.size());
    for (const ScorePattern& pattern : score.mPatterns) {
        std::map<std::string, int> seen;
        for (const ScoreLine& line : pattern.mLines) {
            // Keyed by track and that track's line count so far in this pattern, so a track's
            // second line gets the same channels in every pattern.
            auto key = std::make_pair(line.mTrack, seen[line.mTrack]++);
            if (!width.count(key))
                keysInOrder.push_back(key);
            int& w = width[key];
            size_t lastStart = 0;
            std::vector<int> sounding;
            // Runs one past the end so the last hit also gets a length. A hit lasts until the next
            // non-empty cell, so hits at steps 0 and 4 with 0.125 s steps last 0.5 s.
            for (size_t s = 0; s <= line.mCells.size(); ++s) {
                if (s < line.mCells.size() && line.mCells[s].Empty())
                    continue;
                for (int instrument : sounding)
                    played[size_t(instrument)].mLongest =
                        std::max(played[size_t(instrument)].mLongest, double(s - lastStart) * step);
                sounding.clear();
                if (s == line.mCells.size())
                    break;
                lastStart = s;
                w = std::max(w, int(line.mCells[s].mHits.size()));
                for (const ScoreHit& hit : line.mCells[s].mHits) {
                    const ScoreInstrument& instrument = score.mInstruments[size_t(hit.mInstrument)];
                    played[size_t(hit.mInstrument)].mMidis.insert(
                        int(std::lround(instrument.mFixedPitch ? instrument.mMidi : hit.mMidi + instrument.mTranspose)));
                    sounding.push_back(hit.mInstrument);
                }
            }
        }
    }
    int channels = 0;
    for (const auto& key : keysInOrder) {
        base[key] = channels;
        channels += std::max(1, width[key]);
    }
    if (channels > 32)
        throw ScriptError("the score needs " + std::to_string(channels) + " channels, a module has 32");
    // Rounded up to even and to at least 2: 5 channels become 6.
    module.mChannels = std::max(2, channels + (channels & 1));

    // Instruments, sampled from their patches. All samples share one scale so that the
    // balance between instruments stays as the score sets it.
    std::vector<std::vector<float>> raw;
    std::vector<std::pair<size_t, size_t>> owner; // (instrument, sample) of each raw sample
    const double ticksPerSecond = bpm * 0.4;
    for (size_t i = 0; i < score.mInstruments.size(); ++i) {
        const ScoreInstrument& source = score.mInstruments[i];
        const Patch& patch = script.mPatches.at(source.mPatch);
        ModuleInstrument instrument;
        instrument.mName = source.mName;
        double release = 0.05;
        for (const Layer& layer : patch.mLayers)
            release = std::max(release, layer.mRelease);
        // Spreads 65536 over the longest layer release: bpm 125 gives 50 ticks per second, so a
        // 0.5 s release gives round(65536 / 25) = 2621.
        instrument.mFadeout = int(std::lround(65536.0 / (release * ticksPerSecond)));

        std::set<int> zones;
        // Zones are octaves, MIDI / 12; a fixed-pitch or unplayed instrument gets only its own
        // octave.
        if (source.mFixedPitch || played[i].mMidis.empty())
            zones.insert(int(std::lround(source.mMidi)) / 12);
        else
            for (int midi : played[i].mMidis)
                zones.insert(midi / 12);
        std::vector<int> zoneList(zones.begin(), zones.end());
        // The set is sorted, so the cap keeps the 16 lowest octaves.
        if (zoneList.size() > 16)
            zoneList.resize(16);
        for (size_t z = 0; z < zoneList.size(); ++z) {
            // Each zone renders the patch at mid-octave, held at most 3 s, with a seed of its own.
            double midi = source.mFixedPitch ? source.mMidi : zoneList[z] * 12 + 6;
            NoteRequest note;
            note.mHz = MidiToHz(midi);
            note.mLength = std::min(3.0, played[i].mLongest);
            note.mVelocity = std::pow(10.0, source.mGainDb / 20.0);
            note.mSeed = MixSeed(script.mOutput.mSeed, i * 16 + z + 1);
            StereoBuffer voice = RenderVoice(patch, note);
            std::vector<float> mono(voice.Frames());
            for (size_t k = 0; k < mono.size(); ++k)
                mono[k] = 0.5f * (voice.mLeft[k] + voice.mRight[k]);
            // Linear fade over the last 441 frames; the final frame becomes 0.
            size_t fade = std::min<size_t>(mono.size(), 441);
            for (size_t k = 0; k < fade; ++k)
                mono[mono.size() - 1 - k] *= float(k) / float(fade);
            ModuleSample sample;
            sample.mName = source.mPatch;
            sample.mPan = std::clamp(int(std::lround(128.0 + 127.0 * (source.mPan + patch.mPan))), 0, 255);
            TuneSample(sample, note.mHz);
            raw.push_back(std::move(mono));
            // The instrument is pushed after this loop, so the current size is its future index.
            owner.emplace_back(module.mInstruments.size(), instrument.mSamples.size());
            instrument.mSamples.push_back(sample);
        }
        for (int n = 0; n < 96; ++n) {
            // Index n is MIDI n + 12. Ties go to the lower zone: with zones 4 and 6, octave 5 uses
            // zone 4.
            int zone = (n + kMidiOfFirstNote) / 12;
            size_t best = 0;
            for (size_t z = 1; z < zoneList.size(); ++z)
                if (std::abs(zoneList[z] - zone) < std::abs(zoneList[best] - zone))
                    best = z;
            instrument.mKeymap[size_t(n)] = uint8_t(best);
        }
        module.mInstruments.push_back(std::move(instrument));
    }
    // One shared peak maps the loudest value to 30000 so instruments keep their balance; the floor
    // avoids dividing by zero on silence.
    float peak = 1e-6f;
    for (const auto& data : raw)
        for (float v : data)
            peak = std::max(peak, std::fabs(v));
    const float scale = 30000.0f / peak;
    for (size_t r = 0; r < raw.size(); ++r) {
        ModuleSample& sample = module.mInstruments[owner[r].first].mSamples[owner[r].second];
        sample.mData.resize(raw[r].size());
        for (size_t k = 0; k < raw[r].size(); ++k)
            sample.mData[k] = int16_t(std::lround(std::clamp(raw[r][k] * scale, -32767.0f, 32767.0f)));
    }

    // Patterns, in the score's own numbering; the song becomes the order list. The loudest
    // note of the score plays at full volume: a module has no headroom to spare.
    double loudest = 0.05;
    for (const ScorePattern& pattern : score.mPatterns)
        for (const ScoreLine& line : pattern.mLines)
            for (const ScoreCell& cell : line.mCells)
                for (const ScoreHit& hit : cell.mHits)
                    loudest = std::max(loudest, hit.mVelocity);
    // Swing 0.33 at speed 6 gives 2 ticks.
    const int swingTicks = std::clamp(int(std::lround(score.mSwing * module.mSpeed)), 0, 15);
    for (const ScorePattern& pattern : score.mPatterns) {
        ModulePattern out;
        out.mRows = int(pattern.Steps());
        if (out.mRows > 256)
            throw ScriptError("pattern \"" + pattern.mName + "\" is longer than 256 steps");
        out.mCells.resize(size_t(out.mRows * module.mChannels));
        std::map<std::string, int> seen;
        for (const ScoreLine& line : pattern.mLines) {
            auto key = std::make_pair(line.mTrack, seen[line.mTrack]++);
            const int first = base[key], lineWidth = std::max(1, width[key]);
            for (size_t s = 0; s < line.mCells.size(); ++s) {
                const ScoreCell& cell = line.mCells[s];
                if (cell.Empty())
                    continue;
                // Channels past this chord's hits get a key-off, which stops notes left from a
                // wider chord.
                for (int c = 0; c < lineWidth; ++c) {
                    ModuleCell& target = out.mCells[s * size_t(module.mChannels) + size_t(first + c)];
                    if (size_t(c) < cell.mHits.size()) {
                        const ScoreHit& hit = cell.mHits[size_t(c)];
                        const ScoreInstrument& instrument = score.mInstruments[size_t(hit.mInstrument)];
                        double midi = instrument.mFixedPitch ? instrument.mMidi : hit.mMidi + instrument.mTranspose;
                        target.mNote = uint8_t(ModuleNote(midi));
                        // Module instruments count from 1; 0 means none.
                        target.mInstrument = uint8_t(hit.mInstrument + 1);
                        // Loudest 0.8 and velocity 0.4 give 32, stored as 0x30.
                        target.mVolume = uint8_t(0x10 + std::clamp(int(std::lround(hit.mVelocity / loudest * 64.0)), 0, 64));
                    } else {
                        target.mNote = kModuleKeyOff;
                    }
                    // Effect EDx in the .xm format delays the note by x ticks, so odd steps start
                    // late.
                    if ((s & 1) && swingTicks > 0) {
                        target.mEffect = 0x0E;
                        target.mParam = uint8_t(0xD0 | swingTicks);
                    }
                }
            }
        }
        module.mPatterns.push_back(std::move(out));
    }
    for (int index : score.mSong)
        module.mOrder.push_back(uint8_t(index));
    return module;
}

} // namespace Fen
