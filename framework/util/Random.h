#pragma once
// The game's random numbers: a small generator with the classic C library's range
// (0..32767), seeded once at start-up, so that a fixed seed replays a run exactly.
#include <cstdint>

namespace Fen {

constexpr int kRandMax = 32767;

void SeedRandom(uint32_t seed);
int Rand();  // 0..kRandMax
// a + Rand() / 32767 x (b - a)
float RandomFloat(float a, float b);

} // namespace Fen
