#pragma once
// Time for the frame loop: a millisecond clock, a high-resolution counter and a sleep.
// Tests drive the loop with a fake clock whose Sleep only advances its own time.
#include <cstdint>

namespace Fen {

class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t Ticks() = 0;               // milliseconds since some fixed start
    virtual int64_t Counter() = 0;              // high-resolution count
    virtual int64_t CounterFrequency() = 0;     // counts per second
    virtual void Sleep(int ms) = 0;
};

// The real clock of this machine.
Clock& SystemClock();

} // namespace Fen
