#pragma once

#include <cstdint>
#include <functional>

#include "platform/Scheduler.h"

namespace quorvel::board {

// The window's battle on the virtual clock, as fast as the machine allows: the scheduler steps
// from tick to tick as it does headless, so the battle goes the way quorvel-sim plays it, while
// the window's own widgets and animations do their work; every frame of virtual time the window's
// events are handled (its paints, the pointer's recheck, a close request). Nothing the window's
// events do moves the clock: the battle's course depends on the ticks alone.
class FastForward {
public:
    // Virtual milliseconds between two handlings of the window's events.
    static constexpr std::int64_t kFrameMs = 250;

    explicit FastForward(Scheduler& scheduler) : scheduler_(scheduler) {}

    // Steps until `done` holds; false when no timer is on before then (the battle stands still)
    // or `limitMs` of virtual time pass first.
    bool runUntil(const std::function<bool()>& done, std::int64_t limitMs);

private:
    Scheduler& scheduler_;
};

}  // namespace quorvel::board
