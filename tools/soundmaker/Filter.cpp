/*
 * Computes a Filter's coefficients for its type, cutoff, Q and gain, leaving the running state
 * untouched so it can be called again mid-sound.
 */
#include "tools/soundmaker/Filter.h"

#include <algorithm>
#include <cmath>

#include "tools/soundmaker/StereoBuffer.h"

namespace Fen {

void Filter::Setup(FilterType type, double hz, double q, double gainDb)
{
    // Keeps the cutoff between 10 Hz and 0.45 of the sample rate, below Nyquist, where the
    // formulas fail.
    hz = std::clamp(hz, 10.0, kSampleRate * 0.45);
    double w = 2.0 * M_PI * hz / kSampleRate;
    if (type == FilterType::LowPass1 || type == FilterType::HighPass1) {
        mOnePole = true;
        mHighPass = type == FilterType::HighPass1;
        // One-pole smoothing coefficient; the high-pass variant is formed in Process as the input
        // minus this low pass.
        mA1 = float(1.0 - std::exp(-w));
        return;
    }
    mOnePole = false;
    double cw = std::cos(w), sw = std::sin(w);
    double alpha = sw / (2.0 * q);
    double b0 = 0, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (type) {
    case FilterType::LowPass:
        b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = (1 - cw) / 2;
        a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
        break;
    case FilterType::HighPass:
        b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = (1 + cw) / 2;
        a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
        break;
    case FilterType::BandPass: // 0 dB at the centre
        b0 = alpha; b1 = 0; b2 = -alpha;
        a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
        break;
    case FilterType::Notch:
        b0 = 1; b1 = -2 * cw; b2 = 1;
        a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
        break;
    case FilterType::Peak: {
        // a is the square root of the linear gain, and the centre response works out to a²; gainDb
        // 6 gives about 2x.
        double a = std::pow(10.0, gainDb / 40.0);
        b0 = 1 + alpha * a; b1 = -2 * cw; b2 = 1 - alpha * a;
        a0 = 1 + alpha / a; a1 = -2 * cw; a2 = 1 - alpha / a;
        break;
    }
    default:
        break;
    }
    // Dividing by a0 normalises it to 1, which Process assumes.
    mB0 = float(b0 / a0);
    mB1 = float(b1 / a0);
    mB2 = float(b2 / a0);
    mA1 = float(a1 / a0);
    mA2 = float(a2 / a0);
}

} // namespace Fen
