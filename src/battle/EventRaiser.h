#pragma once

#include <initializer_list>

#include "battle/PhaseEvent.h"
#include "battle/PhaseEvents.h"
#include "battle/Verdicts.h"

namespace quorvel::battle {

// Raises the battle's scripted events: makes the event's argument list and runs its scripts with
// it. It owns the verdicts of the pending events being raised, which the reacting scripts answer
// into.
class EventRaiser {
public:
    explicit EventRaiser(PhaseEvents& events) : events_(events) {}

    // Raises `event` for `side`. The arguments fill the event's list in the order the event's
    // layout names them (missing ones are 0); an event without arguments hands an empty list.
    void raise(PhaseEvent event, int side, RunMode mode, std::initializer_list<int> args = {});
    PendingVerdicts& pending() { return pending_; }
    const PendingVerdicts& pending() const { return pending_; }

private:
    PhaseEvents& events_;
    PendingVerdicts pending_;
};

}  // namespace quorvel::battle
