#include "support/RecordingPhaseEvents.h"

#include <algorithm>

#include "battle/BattleState.h"

namespace quorvel::battle {

void RecordingPhaseEvents::runPhaseScripts(int side, int code, int mode) {
    Raised event{side, code, mode, state_ ? state_->phaseEventArgs : std::vector<int>{}};
    raised.push_back(event);
    if (react && state_) react(*state_, event);
    if (state_) state_->phaseEventArgs.assign(1, 0);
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
