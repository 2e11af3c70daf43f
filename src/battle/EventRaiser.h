#pragma once

#include <initializer_list>

#include "battle/BattleState.h"
#include "battle/PhaseEvent.h"
#include "battle/PhaseEvents.h"
#include "battle/Verdicts.h"

namespace quorvel::battle {

// Raises the battle's scripted events: fills the event's argument list in the battle state and
// runs its scripts. It owns the verdicts of the pending events being raised, which the reacting
// scripts answer into.
class EventRaiser {
public:
    EventRaiser(BattleState& state, PhaseEvents& events) : state_(state), events_(events) {}

    // Raises `event` for `side`. The arguments fill the event's list in the order the event's
    // layout names them (missing ones are 0); an event without arguments leaves the list as it is.
    void raise(PhaseEvent event, int side, RunMode mode, std::initializer_list<int> args = {});
    PendingVerdicts& pending() { return pending_; }
    const PendingVerdicts& pending() const { return pending_; }

private:
    BattleState& state_;
    PhaseEvents& events_;
    PendingVerdicts pending_;
};

}  // namespace quorvel::battle
