#pragma once

#include <functional>
#include <vector>

#include "battle/PhaseEvents.h"

namespace quorvel::battle {

struct BattleState;

// A test's stand-in for the script layer: records every event raised, with the arguments it saw,
// and lets a test react to it as a script would (veto, change an amount) by writing the battle
// state's reaction variables.
class RecordingPhaseEvents : public PhaseEvents {
public:
    struct Raised {
        int side;
        int code;
        int mode;
        std::vector<int> args;
    };

    explicit RecordingPhaseEvents(BattleState* state = nullptr) : state_(state) {}
    void attach(BattleState& state) { state_ = &state; }

    void runPhaseScripts(int side, int code, int mode) override;

    // Codes raised, in order, optionally only those of one code.
    std::vector<int> codes() const;
    int count(int code) const;

    std::vector<Raised> raised;
    std::function<void(BattleState&, const Raised&)> react;

private:
    BattleState* state_;
};

}  // namespace quorvel::battle
