/*
 * Measures seconds from the counter reading taken at the last restart, on the app's clock when one
 * exists, else the system clock.
 */
#include "src/app/GameClock.h"

#include "framework/app/AppBase.h"
#include "platform/Clock.h"

namespace Fen {

namespace {
int64_t gStart = 0;
int64_t gFrequency = 1;

Clock& TheClock() { return gAppBase ? gAppBase->GetClock() : SystemClock(); }
} // namespace

void GameClock::Restart() {
    gFrequency = TheClock().CounterFrequency();
    gStart = TheClock().Counter();
}

double GameClock::Seconds() {
    if (gFrequency <= 0) return 0;
    return double(TheClock().Counter() - gStart) / double(gFrequency);
}

} // namespace Fen
