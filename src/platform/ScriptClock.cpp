#include "platform/ScriptClock.h"

namespace quorvel {

namespace {
struct Thread {
    ScriptClock::Clock::duration given{};  // stood still so far
    ScriptClock::Clock::time_point since;  // the start of the stand-still under way
    bool still = false;
};
thread_local Thread tClock;
}  // namespace

ScriptClock::Clock::time_point ScriptClock::now() {
    return (tClock.still ? tClock.since : Clock::now()) - tClock.given;
}

ScriptClock::Clock::time_point ScriptClock::runStarts() {
    const Clock::time_point real = Clock::now();
    if (tClock.still) [[unlikely]] {
        tClock.given += real - tClock.since;
        tClock.still = false;
    }
    return real - tClock.given;
}

ScriptClock::StandStill::StandStill() : wasStill_(tClock.still) {
    if (wasStill_) return;
    tClock.since = Clock::now();
    tClock.still = true;
}

ScriptClock::StandStill::~StandStill() {
    // Over already when a run started inside it; an outer one goes on standing still.
    if (wasStill_ || !tClock.still) return;
    tClock.given += Clock::now() - tClock.since;
    tClock.still = false;
}

}  // namespace quorvel
