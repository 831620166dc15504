#include "framework/sound/Limiter.h"

#include <algorithm>
#include <cmath>

namespace Fen {

Limiter::Limiter(int rate) : mRecovery(1.0 - std::exp(-1.0 / (0.1 * std::max(rate, 1)))) {}

void Limiter::Process(float* stereo, int frames) {
    // In double: a float gain stalls just under 1 once the steps fall below its precision.
    double gain = mGain;
    for (int i = 0; i < frames; ++i) {
        float& l = stereo[2 * i];
        float& r = stereo[2 * i + 1];
        // A broken decoder must not poison the gain for good.
        if (!std::isfinite(l)) l = 0.0f;
        if (!std::isfinite(r)) r = 0.0f;
        gain += (1.0 - gain) * mRecovery;
        if (gain > 0.99999) gain = 1.0;  // recovered: quiet mixes stay bit-exact
        const double peak = std::max(std::fabs(l), std::fabs(r));
        if (peak * gain > 1.0) gain = 1.0 / peak;
        if (gain < 1.0) {
            l = std::clamp(float(l * gain), -1.0f, 1.0f);
            r = std::clamp(float(r * gain), -1.0f, 1.0f);
        }
    }
    mGain = gain;
}

} // namespace Fen
