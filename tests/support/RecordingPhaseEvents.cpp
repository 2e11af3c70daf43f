/*
 * Records each raised phase event, then, when attached to a battle, passes it to react with that
 * battle's script operations; codes and count read the record back.
 */
#include "support/RecordingPhaseEvents.h"

#include <algorithm>
#include <utility>

#include "battle/Battle.h"
#include "battle/ScriptOperations.h"

namespace quorvel::battle {

void RecordingPhaseEvents::runPhaseScripts(int side, PhaseEvent phaseEvent, RunMode mode, std::vector<int> arguments) {
    Raised event{side, code(phaseEvent), static_cast<int>(mode), std::move(arguments)};
    raised.push_back(event);
    // Unattached, events are recorded but react never runs.
    if (!battle_) return;
    ScriptOperations ops(*battle_);
    if (react) react(ops, event);
}

std::vector<int> RecordingPhaseEvents::codes() const {
    std::vector<int> out;
    out.reserve(raised.size());
    for (const auto& e : raised) out.push_back(e.code);
    return out;
}

int RecordingPhaseEvents::count(int code) const {
    return static_cast<int>(
        std::count_if(raised.begin(), raised.end(), [code](const Raised& e) { return e.code == code; }));
}

}  // namespace quorvel::battle
