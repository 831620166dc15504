// The filters of a layer: biquads (low, high, band pass, notch, peak) and one-pole low and
// high pass, with coefficients that can be recomputed while a cutoff glides.
#pragma once

#include "tools/soundmaker/Patch.h"

namespace Fen {

class Filter {
public:
    void Setup(FilterType type, double hz, double q, double gainDb);
    float Process(float x)
    {
        if (mOnePole) {
            mZ1 = mZ1 + mA1 * (x - mZ1);
            return mHighPass ? x - mZ1 : mZ1;
        }
        // Transposed direct form II: well behaved while coefficients change.
        float y = mB0 * x + mZ1;
        mZ1 = mB1 * x - mA1 * y + mZ2;
        mZ2 = mB2 * x - mA2 * y;
        return y;
    }

private:
    bool mOnePole = false;
    bool mHighPass = false;
    float mB0 = 1, mB1 = 0, mB2 = 0, mA1 = 0, mA2 = 0;
    float mZ1 = 0, mZ2 = 0;
};

} // namespace Fen
