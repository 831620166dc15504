#pragma once
// The process-wide high-resolution game clock, restarted whenever a board is entered.
#include <cstdint>

namespace Fen {

class GameClock {
public:
    static void Restart();
    // Seconds since the last restart.
    static double Seconds();
};

} // namespace Fen
