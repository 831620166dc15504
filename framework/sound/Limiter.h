#pragma once
// Keeps the summed mix within -1..1 without clipping: when a frame would go over, the
// gain drops at once to just fit it and then recovers smoothly (about 100 ms). Below full
// scale the signal passes untouched.
namespace Fen {

class Limiter {
public:
    explicit Limiter(int rate = 44100);

    // Works in place on interleaved stereo frames.
    void Process(float* stereo, int frames);
    float Gain() const { return float(mGain); }
    void Reset() { mGain = 1.0; }

private:
    double mGain = 1.0;
    double mRecovery;
};

} // namespace Fen
