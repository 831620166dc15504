// A small deterministic random generator: the same seed gives the same numbers on every
// machine and library, which keeps the data build byte-for-byte repeatable.
#pragma once

#include <cstdint>

namespace Fen {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    void Seed(uint64_t seed)
    {
        mState = 0;
        Next();
        mState += seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull;
        Next();
    }

    // PCG32 (XSH RR): small, fast and statistically sound.
    uint32_t Next()
    {
        uint64_t old = mState;
        mState = old * 6364136223846793005ull + 1442695040888963407ull;
        uint32_t shifted = uint32_t(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = uint32_t(old >> 59u);
        return (shifted >> rot) | (shifted << ((32u - rot) & 31u));
    }

    // Uniform in [0, 1).
    double Unit() { return Next() * (1.0 / 4294967296.0); }
    // Uniform in [a, b).
    double Range(double a, double b) { return a + (b - a) * Unit(); }
    // Uniform in [-1, 1).
    float Bipolar() { return float(Unit() * 2.0 - 1.0); }

private:
    uint64_t mState = 0;
};

// Mixes several numbers into one seed, so that every voice and layer gets its own stream.
inline uint64_t MixSeed(uint64_t a, uint64_t b)
{
    uint64_t z = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull + (a << 6) + (a >> 2));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace Fen
