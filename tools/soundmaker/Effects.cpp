/*
 * Builds the send effects from small delay-line blocks. ApplyReverb sums eight damped comb filters
 * per side and passes each sum through four all-passes in series; the right side's lines are 23
 * samples longer so the two channels differ. ApplyEcho runs a ping-pong delay with a low pass in
 * its feedback. Both add into an existing buffer rather than replace it. The tail functions turn
 * the same settings into the seconds a render must run on after the last input.
 */
#include "tools/soundmaker/Effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Fen {

namespace {

// Delay line whose output is fed back through a one-pole low pass held in mStore; damp 0 passes
// the feedback unfiltered, and higher values dull it.
class Comb {
public:
    explicit Comb(size_t length) : mLine(length, 0.0f) {}
    // Returns the sample written one line length ago; the line must be at least one sample long.
    float Process(float x, float feedback, float damp)
    {
        float y = mLine[mPos];
        mStore = y * (1.0f - damp) + mStore * damp;
        mLine[mPos] = x + mStore * feedback;
        if (++mPos == mLine.size())
            mPos = 0;
        return y;
    }

private:
    std::vector<float> mLine;
    size_t mPos = 0;
    float mStore = 0.0f;
};

// Delay line that mixes the input with its delayed output at a fixed gain of 0.5, smearing echoes
// in time.
class AllPass {
public:
    explicit AllPass(size_t length) : mLine(length, 0.0f) {}
    float Process(float x)
    {
        float delayed = mLine[mPos];
        float y = delayed - x;
        mLine[mPos] = x + delayed * 0.5f;
        if (++mPos == mLine.size())
            mPos = 0;
        return y;
    }

private:
    std::vector<float> mLine;
    size_t mPos = 0;
};

// Maps size 0..1 onto comb feedback 0.7..0.98; the default 0.5 gives 0.84.
double Feedback(const ReverbSettings& s) { return 0.7 + 0.28 * std::clamp(s.mSize, 0.0, 1.0); }

} // namespace

void ApplyReverb(const ReverbSettings& settings, const StereoBuffer& send, StereoBuffer& out)
{
    static const size_t kCombs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const size_t kAllPasses[4] = {556, 441, 341, 225};
    const size_t spread = 23;
    std::vector<Comb> combsL, combsR;
    std::vector<AllPass> passL, passR;
    for (size_t c : kCombs) {
        combsL.emplace_back(c);
        combsR.emplace_back(c + spread);
    }
    for (size_t a : kAllPasses) {
        passL.emplace_back(a);
        passR.emplace_back(a + spread);
    }
    const float feedback = float(Feedback(settings));
    // Damping is scaled into 0..0.4.
    const float damp = float(std::clamp(settings.mDamp, 0.0, 1.0) * 0.4);
    const float wet = 0.12f;
    const float width = float(std::clamp(settings.mWidth, 0.0, 1.0));
    // Width 1 keeps each side's reverb on its own side (wet1 0.12, wet2 0); width 0 mixes both
    // equally (0.06 each), giving mono.
    const float wet1 = wet * (width / 2.0f + 0.5f);
    const float wet2 = wet * ((1.0f - width) / 2.0f);
    const size_t frames = std::min(send.Frames(), out.Frames());
    for (size_t i = 0; i < frames; ++i) {
        // The reverb is fed a mono sum of the send.
        float input = (send.mLeft[i] + send.mRight[i]) * 0.5f;
        float l = 0.0f, r = 0.0f;
        for (size_t k = 0; k < 8; ++k) {
            l += combsL[k].Process(input, feedback, damp);
            r += combsR[k].Process(input, feedback, damp);
        }
        for (size_t k = 0; k < 4; ++k) {
            l = passL[k].Process(l);
            r = passR[k].Process(r);
        }
        out.mLeft[i] += l * wet1 + r * wet2;
        out.mRight[i] += r * wet1 + l * wet2;
    }
}

void ApplyEcho(const EchoSettings& settings, const StereoBuffer& send, StereoBuffer& out)
{
    // The delay is at least one frame, so a zero time still gives a working line.
    const size_t delay = std::max<size_t>(1, size_t(settings.mTime * kSampleRate));
    std::vector<float> lineL(delay, 0.0f), lineR(delay, 0.0f);
    const float feedback = float(std::clamp(settings.mFeedback, 0.0, 0.95));
    // One-pole low-pass coefficient for mLowPassHz. It sits in the feedback path only, so the
    // first repeat comes out as sent and each later one is darker.
    const float a = float(1.0 - std::exp(-2.0 * M_PI * settings.mLowPassHz / kSampleRate));
    float lpL = 0.0f, lpR = 0.0f;
    size_t pos = 0;
    const size_t frames = std::min(send.Frames(), out.Frames());
    for (size_t i = 0; i < frames; ++i) {
        float dl = lineL[pos], dr = lineR[pos];
        lpL += a * (dl - lpL);
        lpR += a * (dr - lpR);
        // Ping-pong: each side feeds the other, so repeats wander across the stereo field.
        lineL[pos] = send.mLeft[i] + lpR * feedback;
        lineR[pos] = send.mRight[i] + lpL * feedback;
        if (++pos == delay)
            pos = 0;
        // The output is the raw delayed sample, not the filtered one.
        out.mLeft[i] += dl;
        out.mRight[i] += dr;
    }
}

double ReverbTail(const ReverbSettings& settings)
{
    // Time for the longest comb to fall 60 dB at this feedback.
    double fb = Feedback(settings);
    // With the default size, fb = 0.84 and 39.6 passes reach 0.001. Each pass is taken as 1640
    // samples, the longest right comb (1617 + 23), and 0.1 s is added spare.
    double passes = std::log(0.001) / std::log(fb);
    return passes * 1640.0 / kSampleRate + 0.1;
}

double EchoTail(const EchoSettings& settings)
{
    // The lower bound keeps the logarithm finite. Feedback 0.35 needs 6.6 repeats to reach 0.001,
    // so a 0.3 s time gives (6.6 + 1) * 0.3 = 2.3 s.
    double fb = std::clamp(settings.mFeedback, 0.01, 0.95);
    double repeats = std::log(0.001) / std::log(fb);
    return (repeats + 1.0) * settings.mTime;
}

} // namespace Fen
