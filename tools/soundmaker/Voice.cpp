/*
 * Renders one note of a patch into a stereo buffer. RenderVoice sizes the buffer from the patch's
 * tail after the note length. It renders each layer into a mono scratch buffer with RenderLayer,
 * then pans that buffer and adds it in. RenderLayer works per sample: envelope, pitch from sweep,
 * vibrato and jitter, phase modulation, the oscillator or plucked string, filters, amplitude
 * modulation and drive. Each layer draws from its own generator, seeded from the note seed and the
 * layer index.
 */
#include "tools/soundmaker/Voice.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "tools/soundmaker/Filter.h"
#include "tools/soundmaker/Random.h"

namespace Fen {

namespace {

constexpr double kTwoPi = 2.0 * M_PI;
// exp(-kLn1000) is 1/1000, so a curve exp(-kLn1000 × x) has fallen 60 dB at x = 1.
constexpr double kLn1000 = 6.907755; // 60 dB

double Snap(double hz, double period)
{
    if (period <= 0.0 || hz <= 0.0)
        return hz;
    // Rounds so a whole number of cycles, at least one, fits the period. Example: 445 Hz with
    // period 0.1 gives 44.5, rounded to 45, which is 450 Hz.
    return std::max(1.0, std::round(hz * period)) / period;
}

// Band-limited step correction for saw and square edges.
double PolyBlep(double t, double dt)
{
    // The correction acts only within one step dt on either side of the wrap at phase 0; elsewhere
    // it returns 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Wrap(double x) { return x - std::floor(x); }

// Level of the envelope while the key is held, t seconds after the onset.
double HeldLevel(const Layer& layer, double t)
{
    // The attack is a linear ramp, or a quarter sine for the Power shape. A zero attack never
    // enters this branch.
    if (t < layer.mAttack) {
        double x = t / layer.mAttack;
        return layer.mFade == FadeShape::Power ? std::sin(0.5 * M_PI * x) : x;
    }
    if (layer.mDecay <= 0.0)
        return layer.mSustain;
    // mDecay is the time to cover 60 dB of the distance to sustain. After one mDecay the level is
    // sustain + 0.001 × (1 − sustain).
    double d = (t - layer.mAttack) / layer.mDecay;
    return layer.mSustain + (1.0 - layer.mSustain) * std::exp(-kLn1000 * d);
}

double ReleaseFactor(const Layer& layer, double t)
{
    // Linear reaches 0 at mRelease, Power follows a quarter cosine to 0 at mRelease, and other
    // shapes fall 60 dB by mRelease.
    double x = t / layer.mRelease;
    switch (layer.mFade) {
    case FadeShape::Linear:
        return std::max(0.0, 1.0 - x);
    case FadeShape::Power:
        return x >= 1.0 ? 0.0 : std::cos(0.5 * M_PI * x);
    default:
        return std::exp(-kLn1000 * x);
    }
}

// A plucked string: a noise burst circulating in a tuned, damped delay line.
class PluckString {
public:
    PluckString(double hz, double damp, double decay, Random& random)
    {
        // damp 0 gives 0.5 and damp 1 gives 0.95 as the weight of the newest sample in the
        // feedback average.
        mMix = 0.5 + 0.45 * damp;
        hz = std::clamp(hz, 20.0, kSampleRate * 0.25);
        // The two-tap average delays the loop by (1 − mMix) sample, which is subtracted to keep it
        // in tune. At 441 Hz with mix 0.5 this gives 100 − 0.5 = 99.5 samples.
        mDelay = std::max(2.0, kSampleRate / hz - (1.0 - mMix));
        // This is the gain per pass through the loop. decay × hz passes occur in decay seconds and
        // multiply to 10^-3, i.e. −60 dB. For 2 s at 100 Hz that is 200 passes of about 0.966.
        mGain = std::pow(10.0, -3.0 / (decay * hz));
        size_t size = 1;
        // A power-of-two size lets the mask wrap indices, and the margin of 4 covers the
        // interpolation tap.
        while (size < size_t(mDelay) + 4)
            size <<= 1;
        mLine.assign(size, 0.0f);
        mMask = size - 1;
        // The cutoff runs from 1200 Hz at damp 0 to 10200 Hz at damp 1, so more damp also gives a
        // brighter burst.
        double cutoff = 1200.0 + 9000.0 * damp * damp;
        double a = 1.0 - std::exp(-kTwoPi * cutoff / kSampleRate);
        double lp = 0.0;
        // The burst is about one period long and is one-pole low-passed noise.
        mBurst.resize(size_t(mDelay) + 1);
        for (float& s : mBurst) {
            lp += a * (random.Bipolar() - lp);
            s = float(lp);
        }
        // Remove the burst's offset so the string does not start with a thump.
        double mean = 0.0;
        for (float s : mBurst)
            mean += s;
        mean /= double(mBurst.size());
        for (float& s : mBurst)
            s = float((s - mean) * 1.6);
    }

    float Next()
    {
        // Reads between two samples with linear interpolation. For the first samples read is
        // negative; keeping floor's sign through int64_t lets the mask land on cells that are
        // still zero.
        double read = double(mWrite) - mDelay;
        double base = std::floor(read);
        double frac = read - base;
        size_t i0 = size_t(int64_t(base)) & mMask;
        size_t i1 = (i0 + 1) & mMask;
        double delayed = mLine[i0] * (1.0 - frac) + mLine[i1] * frac;
        double fb = mGain * (mMix * delayed + (1.0 - mMix) * mLast);
        mLast = delayed;
        // The burst is fed in only during its first samples; after that the loop rings on its own
        // feedback.
        double in = fb + (mCount < mBurst.size() ? mBurst[mCount] : 0.0);
        ++mCount;
        mLine[mWrite & mMask] = float(in);
        ++mWrite;
        return float(in);
    }

private:
    std::vector<float> mLine, mBurst;
    size_t mMask = 0, mWrite = 0, mCount = 0;
    double mDelay = 2.0, mGain = 0.99, mMix = 0.5, mLast = 0.0;
};

void RenderLayer(const Layer& layer, const NoteRequest& note, uint64_t seed,
                 size_t frames, std::vector<float>& out)
{
    Random random(seed);
    const double snap = note.mSnapPeriod;
    // Steady means the pitch never moves, so frequencies can be snapped once up front.
    const bool steady = layer.mSweepTime <= 0.0 && layer.mSweepFrom == layer.mSweepTo &&
                        layer.mVibratoCents == 0.0 && layer.mJitterCents == 0.0;
    double baseHz = layer.mFixedHz > 0.0 ? layer.mFixedHz : note.mHz * layer.mRatio;
    baseHz *= std::pow(2.0, layer.mDetuneCents / 1200.0);
    if (steady)
        baseHz = Snap(baseHz, snap);
    // The modulator is snapped only when the pitch is steady. Otherwise it follows hz sample by
    // sample in the loop.
    const double fmHz = Snap(baseHz * layer.mFmRatio, steady ? snap : 0.0);
    const double amHz = Snap(layer.mAmHz, snap);
    const double vibHz = Snap(layer.mVibratoHz, snap);

    // The layer delay in frames. Samples before start are left at zero.
    const size_t start = size_t(layer.mDelay * kSampleRate);
    const double gain = std::pow(10.0, layer.mGainDb / 20.0);
    // Makes a full-scale input map back to full scale, since tanh(drive × 1) × 1/tanh(drive) = 1.
    const double driveNorm = layer.mDrive > 0.0 ? 1.0 / std::tanh(layer.mDrive) : 1.0;

    std::vector<Filter> filters(layer.mFilters.size());
    // Coefficients must be recomputed while the layer plays when a filter envelope runs, or when a
    // relative cutoff tracks a moving pitch.
    const bool filterMoves = layer.mFilterEnvTime > 0.0 ||
                             std::any_of(layer.mFilters.begin(), layer.mFilters.end(),
                                         [&](const FilterSpec& f) { return f.mRelative && !steady; });

    // Sines start at phase 0; other waves start at a random phase.
    double phase = layer.mWave == Wave::Sine ? 0.0 : random.Unit();
    double fmPhase = 0.0, amPhase = 0.0, vibPhase = 0.0;
    double pink[7] = {0, 0, 0, 0, 0, 0, 0};
    double brown = 0.0;
    double jitterFrom = 0.0, jitterTo = random.Bipolar(), jitterPos = 0.0;
    std::unique_ptr<PluckString> pluck;
    if (layer.mWave == Wave::Pluck)
        pluck = std::make_unique<PluckString>(baseHz, layer.mPluckDamp, layer.mPluckDecay, random);

    const double dtSec = 1.0 / kSampleRate;
    for (size_t i = start; i < frames; ++i) {
        double t = double(i - start) * dtSec;
        // After release, the release curve scales the level reached at release time, so the
        // envelope does not jump.
        double env = t < note.mLength ? HeldLevel(layer, t)
                                      : HeldLevel(layer, note.mLength) * ReleaseFactor(layer, t - note.mLength);

        double hz = baseHz;
        if (layer.mSweepTime > 0.0 || layer.mSweepFrom != layer.mSweepTo) {
            double x = layer.mSweepTime > 0.0 ? std::min(1.0, t / layer.mSweepTime) : 1.0;
            // The multiplier moves exponentially from mSweepFrom to mSweepTo. From 2 to 1 over 0.1
            // s, it is √2 at 0.05 s; a zero sweep time jumps straight to mSweepTo.
            hz *= layer.mSweepFrom * std::pow(layer.mSweepTo / layer.mSweepFrom, x);
        }
        if (layer.mVibratoCents != 0.0 && t >= layer.mVibratoDelay) {
            // Vibrato fades in over 0.3 s once mVibratoDelay has passed.
            double fadeIn = std::min(1.0, (t - layer.mVibratoDelay) / 0.3);
            hz *= std::pow(2.0, fadeIn * layer.mVibratoCents * std::sin(kTwoPi * vibPhase) / 1200.0);
            vibPhase = Wrap(vibPhase + vibHz * dtSec);
        }
        if (layer.mJitterCents != 0.0) {
            jitterPos += layer.mJitterHz * dtSec;
            if (jitterPos >= 1.0) {
                jitterPos -= 1.0;
                jitterFrom = jitterTo;
                jitterTo = random.Bipolar();
            }
            // Cosine easing between the previous and next random target. A new target is drawn
            // every 1/mJitterHz seconds.
            double smooth = 0.5 - 0.5 * std::cos(M_PI * jitterPos);
            double value = jitterFrom + (jitterTo - jitterFrom) * smooth;
            hz *= std::pow(2.0, layer.mJitterCents * value / 1200.0);
        }

        double pm = 0.0;
        if (layer.mFmIndex != 0.0 && layer.mFmRatio > 0.0) {
            double index = layer.mFmIndex;
            if (layer.mFmDecay > 0.0)
                index *= std::exp(-t / layer.mFmDecay);
            double modHz = steady ? fmHz : hz * layer.mFmRatio;
            // pm is in cycles, so mFmIndex is the peak phase deviation in radians.
            pm = index * std::sin(kTwoPi * fmPhase) / kTwoPi;
            fmPhase = Wrap(fmPhase + modHz * dtSec);
        }

        // dt is capped at 0.5 so PolyBlep's two correction regions never overlap at high pitch.
        double dt = std::min(0.5, hz * dtSec);
        double p = Wrap(phase + pm);
        double s = 0.0;
        switch (layer.mWave) {
        case Wave::Sine:
            s = std::sin(kTwoPi * p);
            break;
        case Wave::Saw:
            s = 2.0 * p - 1.0 - PolyBlep(p, dt);
            break;
        case Wave::Square:
        case Wave::Pulse: {
            double w = layer.mWave == Wave::Square ? 0.5 : layer.mWidth;
            s = p < w ? 1.0 : -1.0;
            // The second correction, at phase w, smooths the falling edge.
            s += PolyBlep(p, dt) - PolyBlep(Wrap(p + 1.0 - w), dt);
            break;
        }
        case Wave::Triangle:
            s = 4.0 * std::fabs(p - 0.5) - 1.0;
            break;
        case Wave::Noise:
            s = random.Bipolar();
            break;
        case Wave::Pink: {
            double w = random.Bipolar();
            pink[0] = 0.99886 * pink[0] + w * 0.0555179;
            pink[1] = 0.99332 * pink[1] + w * 0.0750759;
            pink[2] = 0.96900 * pink[2] + w * 0.1538520;
            pink[3] = 0.86650 * pink[3] + w * 0.3104856;
            pink[4] = 0.55000 * pink[4] + w * 0.5329522;
            pink[5] = -0.7616 * pink[5] - w * 0.0168980;
            s = (pink[0] + pink[1] + pink[2] + pink[3] + pink[4] + pink[5] + pink[6] + w * 0.5362) * 0.2;
            pink[6] = w * 0.115926;
            break;
        }
        case Wave::Brown:
            // A leaky integrator of white noise.
            brown = (brown + 0.02 * random.Bipolar()) / 1.02;
            s = brown * 3.5;
            break;
        case Wave::Pluck:
            s = pluck->Next();
            break;
        }
        phase = Wrap(phase + hz * dtSec);

        // Coefficients are set every 16 samples when the filter moves, otherwise once at the first
        // sample.
        if (!filters.empty() && (filterMoves ? (i - start) % 16 == 0 : i == start)) {
            double envMul = 1.0;
            if (layer.mFilterEnvTime > 0.0)
                envMul = std::pow(layer.mFilterEnvFrom, 1.0 - std::min(1.0, t / layer.mFilterEnvTime));
            for (size_t k = 0; k < filters.size(); ++k) {
                const FilterSpec& filter = layer.mFilters[k];
                // A relative cutoff is a multiple of the current, modulated pitch.
                double cutoff = (filter.mRelative ? filter.mHz * hz : filter.mHz) * envMul;
                filters[k].Setup(filter.mType, cutoff, filter.mQ, filter.mGainDb);
            }
        }
        for (Filter& filter : filters)
            s = filter.Process(float(s));

        if (layer.mAmDepth > 0.0) {
            double m = std::sin(kTwoPi * amPhase);
            double g = 0.5 + 0.5 * m;
            if (layer.mAmShape == AmShape::Square)
                g = 0.5 + 0.5 * std::tanh(5.0 * m) / std::tanh(5.0);
            else if (layer.mAmShape == AmShape::Pulse)
                g = g * g * g * g;
            // Depth 0.5 swings the gain between 0.5 and 1.
            s *= 1.0 - layer.mAmDepth + layer.mAmDepth * g;
            amPhase = Wrap(amPhase + amHz * dtSec);
        }
        if (layer.mDrive > 0.0)
            s = std::tanh(layer.mDrive * s) * driveNorm;
        out[i] += float(s * env * gain);
    }
}

} // namespace

StereoBuffer RenderVoice(const Patch& patch, const NoteRequest& note)
{
    StereoBuffer result;
    // 10 ms is added after the tail so the buffer does not end exactly on the last computed
    // sample.
    const size_t frames = size_t((patch.TailAfter(note.mLength) + 0.01) * kSampleRate);
    result.Resize(frames);
    const double patchGain = std::pow(10.0, patch.mGainDb / 20.0) * note.mVelocity;
    std::vector<float> mono;
    for (size_t k = 0; k < patch.mLayers.size(); ++k) {
        const Layer& layer = patch.mLayers[k];
        mono.assign(frames, 0.0f);
        // Layer seeds start at k + 1 so each layer has its own noise and phases.
        RenderLayer(layer, note, MixSeed(note.mSeed, k + 1), frames, mono);
        // Constant-power pan of the layer within the note's own position.
        double pan = std::clamp(note.mPan + patch.mPan + layer.mPan, -1.0, 1.0);
        // Pan −1..1 maps to an angle of 0..π/2. At pan 0 both gains are cos(π/4) × √2 = 1; at pan
        // −1 the left gain is √2 and the right 0.
        double angle = (pan + 1.0) * 0.25 * M_PI;
        float left = float(std::cos(angle) * M_SQRT2 * patchGain);
        float right = float(std::sin(angle) * M_SQRT2 * patchGain);
        for (size_t i = 0; i < frames; ++i) {
            result.mLeft[i] += mono[i] * left;
            result.mRight[i] += mono[i] * right;
        }
    }
    return result;
}

} // namespace Fen
