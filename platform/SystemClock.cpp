/*
 * Gives the program one shared Clock built on std::chrono::steady_clock, whose readings never jump
 * when the wall clock is changed; SystemClock creates it on first use.
 */
#include <chrono>
#include <thread>

#include "platform/Clock.h"

namespace Fen {
namespace {

class SteadyClock : public Clock {
public:
    SteadyClock() : mStart(std::chrono::steady_clock::now()) {}
    // Milliseconds since this clock was made, cut to 32 bits, so the value wraps after 2^32 ms,
    // about 49.7 days.
    uint32_t Ticks() override {
        return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - mStart)
                            .count());
    }
    int64_t Counter() override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    int64_t CounterFrequency() override { return 1000000000; }
    void Sleep(int ms) override {
        if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }

private:
    std::chrono::steady_clock::time_point mStart;
};

} // namespace

Clock& SystemClock() {
    static SteadyClock clock;
    return clock;
}

} // namespace Fen
