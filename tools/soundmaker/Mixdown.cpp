/*
 * Renders a sound script to one stereo buffer. Each note event is rendered as a voice and added
 * into a dry mix, and, scaled by its patch's send levels, into echo and reverb sends. The echo
 * runs first so its repeats can also reach the reverb, and both effects add into the dry mix. The
 * result is then folded round for loops or trimmed for one-shots, and finally scaled to the
 * requested peak or RMS level.
 */
#include "tools/soundmaker/Mixdown.h"

#include <algorithm>
#include <cmath>

#include "tools/soundmaker/Voice.h"

namespace Fen {

namespace {

// Adds source into target starting at frame `at`, dropping whatever runs past target's end; gain 0
// does nothing.
void AddInto(StereoBuffer& target, const StereoBuffer& source, size_t at, float gain)
{
    if (gain == 0.0f)
        return;
    size_t n = std::min(source.Frames(), target.Frames() > at ? target.Frames() - at : 0);
    for (size_t i = 0; i < n; ++i) {
        target.mLeft[at + i] += source.mLeft[i] * gain;
        target.mRight[at + i] += source.mRight[i] * gain;
    }
}

// Everything past `length` is added onto the start again, as it would sound when the loop
// plays round: release tails, echoes and reverb ring into the next pass.
void FoldLoop(StereoBuffer& buffer, size_t length)
{
    // Wraps repeatedly: with length 100 and 250 frames, frames 100..199 land on 0..99 and 200..249
    // land on 0..49.
    for (size_t i = length; i < buffer.Frames(); ++i) {
        buffer.mLeft[i % length] += buffer.mLeft[i];
        buffer.mRight[i % length] += buffer.mRight[i];
    }
    buffer.mLeft.resize(length);
    buffer.mRight.resize(length);
}

// Cuts a one-shot after its last sample above -70 dB of its peak, with a short fade.
void TrimTail(StereoBuffer& buffer, double fadeSeconds)
{
    float peak = 0.0f;
    for (size_t i = 0; i < buffer.Frames(); ++i)
        peak = std::max({peak, std::fabs(buffer.mLeft[i]), std::fabs(buffer.mRight[i])});
    // 0.000316 of the peak is -70 dB.
    float floor = peak * 0.000316f;
    size_t end = buffer.Frames();
    while (end > 0 && std::fabs(buffer.mLeft[end - 1]) <= floor && std::fabs(buffer.mRight[end - 1]) <= floor)
        --end;
    // Keeps 10 ms past the last audible sample.
    end = std::min(buffer.Frames(), end + size_t(0.01 * kSampleRate));
    buffer.mLeft.resize(end);
    buffer.mRight.resize(end);
    // The fade runs at least 5 ms and never longer than what is left. g rises as a square from 0
    // at the final sample, counting back from the end.
    size_t fade = std::min(end, size_t(std::max(0.005, fadeSeconds) * kSampleRate));
    for (size_t i = 0; i < fade; ++i) {
        float g = float(i) / float(fade);
        g = g * g;
        buffer.mLeft[end - 1 - i] *= g;
        buffer.mRight[end - 1 - i] *= g;
    }
}

} // namespace

LevelReport MeasureLevel(const StereoBuffer& buffer)
{
    LevelReport report;
    double peak = 0.0, sum = 0.0;
    for (size_t i = 0; i < buffer.Frames(); ++i) {
        double l = buffer.mLeft[i], r = buffer.mRight[i];
        peak = std::max({peak, std::fabs(l), std::fabs(r)});
        sum += l * l + r * r;
    }
    report.mSeconds = double(buffer.Frames()) / kSampleRate;
    if (peak > 0.0)
        report.mPeakDb = 20.0 * std::log10(peak);
    if (sum > 0.0)
        report.mRmsDb = 10.0 * std::log10(sum / (2.0 * double(buffer.Frames())));
    return report;
}

StereoBuffer Mixdown(const SoundScript& script)
{
    const OutputSettings& out = script.mOutput;
    const std::vector<NoteEvent> events = script.Events();
    const double length = script.Length();
    const bool loop = out.mLoop && length > 0.0;

    double end = length;
    // The buffer must hold the latest note's release tail, plus the longest effect tail and 50 ms
    // extra.
    for (const NoteEvent& event : events)
        end = std::max(end, event.mTime + event.mPatch->TailAfter(event.mLength));
    double tail = 0.0;
    if (out.mReverb)
        tail = std::max(tail, ReverbTail(out.mReverbSettings));
    if (out.mEcho)
        tail = std::max(tail, EchoTail(out.mEchoSettings));
    const size_t frames = size_t((end + tail + 0.05) * kSampleRate);

    StereoBuffer dry, reverbSend, echoSend;
    dry.Resize(frames);
    if (out.mReverb)
        reverbSend.Resize(frames);
    if (out.mEcho)
        echoSend.Resize(frames);

    for (const NoteEvent& event : events) {
        NoteRequest note;
        note.mHz = event.mHz;
        note.mLength = event.mLength;
        note.mVelocity = event.mVelocity;
        note.mPan = event.mPan;
        note.mSeed = event.mSeed;
        // Notes at least half the loop long get the loop length as mSnapPeriod.
        if (loop && event.mLength >= length * 0.5)
            note.mSnapPeriod = length;
        StereoBuffer voice = RenderVoice(*event.mPatch, note);
        // The start frame is rounded to the nearest frame.
        size_t at = size_t(std::llround(event.mTime * kSampleRate));
        AddInto(dry, voice, at, 1.0f);
        if (out.mReverb)
            AddInto(reverbSend, voice, at, float(event.mPatch->mReverbSend));
        if (out.mEcho)
            AddInto(echoSend, voice, at, float(event.mPatch->mEchoSend));
    }
    // The echo is applied before the reverb because its output feeds the reverb send, at half
    // gain.
    if (out.mEcho) {
        // The echo's repeats also reach the reverb, as they would in a room.
        StereoBuffer echoed;
        echoed.Resize(frames);
        ApplyEcho(out.mEchoSettings, echoSend, echoed);
        AddInto(dry, echoed, 0, 1.0f);
        if (out.mReverb)
            AddInto(reverbSend, echoed, 0, 0.5f);
    }
    if (out.mReverb)
        ApplyReverb(out.mReverbSettings, reverbSend, dry);

    if (loop) {
        // Loop length in frames; everything rendered beyond it folds back onto the start.
        FoldLoop(dry, size_t(std::llround(length * kSampleRate)));
    } else if (out.mLength > 0.0) {
        // A fixed length cuts the mix there and then trims silence, with a fade of at least 20 ms.
        size_t keep = std::min(dry.Frames(), size_t(out.mLength * kSampleRate));
        dry.mLeft.resize(keep);
        dry.mRight.resize(keep);
        TrimTail(dry, std::max(out.mFadeOut, 0.02));
    } else {
        TrimTail(dry, out.mFadeOut);
    }

    LevelReport level = MeasureLevel(dry);
    // A mix peaking at or below -150 dB is left unscaled.
    if (level.mPeakDb > -150.0) {
        double gainDb = out.mLevelDb - level.mPeakDb;
        if (out.mLevelMode == LevelMode::Rms)
            gainDb = std::min(out.mLevelDb - level.mRmsDb, out.mCeilingDb - level.mPeakDb);
        float gain = float(std::pow(10.0, gainDb / 20.0));
        for (size_t i = 0; i < dry.Frames(); ++i) {
            dry.mLeft[i] *= gain;
            dry.mRight[i] *= gain;
        }
    }
    return dry;
}

} // namespace Fen
