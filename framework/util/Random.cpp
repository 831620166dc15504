/*
 * A linear congruential generator with one shared state, 1 until seeded, returning bits 16..30 of
 * each new state.
 */
#include "framework/util/Random.h"

namespace Fen {
namespace {
uint32_t gState = 1;
}

void SeedRandom(uint32_t seed) { gState = seed; }

int Rand() {
    gState = gState * 214013u + 2531011u;
    return int((gState >> 16) & 0x7FFF);
}

float RandomFloat(float a, float b) { return a + float(Rand()) / float(kRandMax) * (b - a); }

} // namespace Fen
