#pragma once

#include <functional>
#include <vector>

#include "battle/PhaseEvents.h"

namespace quorvel::battle {

class Battle;
class ScriptOperations;

// A test's stand-in for the script layer: records every event raised, with the arguments it saw,
// and lets a test react to it as a script would (veto, change an amount) through the operations
// the scripts' commands use.
class RecordingPhaseEvents : public PhaseEvents {
public:
    struct Raised {
        int side;
        int code;
        int mode;
        std::vector<int> args;
    };

    void attach(Battle& battle) { battle_ = &battle; }

    void runPhaseScripts(int side, PhaseEvent event, RunMode mode, std::vector<int> arguments) override;

    // Codes raised, in order, optionally only those of one code.
    std::vector<int> codes() const;
    int count(int code) const;

    std::vector<Raised> raised;
    std::function<void(ScriptOperations&, const Raised&)> react;

private:
    Battle* battle_ = nullptr;
};

}  // namespace quorvel::battle
