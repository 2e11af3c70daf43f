#pragma once

#include <string>
#include <vector>

#include "battle/PhaseEvent.h"

namespace quorvel::battle {

// Scripted events: the battle raises one (side, event, run mode, arguments); the scripts answer
// through the battle's operations. The script layer implements it.
class PhaseEvents {
public:
    virtual ~PhaseEvents() = default;
    // Runs the scripts of the event and returns when they are done. `arguments` is the list the
    // scripts see: the event's code, then its arguments in the order its layout names them;
    // empty for an event raised without arguments.
    virtual void runPhaseScripts(int side, PhaseEvent event, RunMode mode, std::vector<int> arguments) = 0;

    // The buffs live with the script layer too; the other layers reach them here. Without a
    // script layer a character holds none.
    struct HeldBuff {
        std::string identifier;
        int value = 0;
        int total = 0;
        std::string imagePath;  // its icon, a game-folder path
    };
    // The buffs of the character in (side, slot), in the order they were added.
    virtual std::vector<HeldBuff> buffsOf(int /*side*/, int /*slot*/) const { return {}; }
    // The holy-water release: the buffs of the character at (side, battle position) that their
    // scripts do not keep are removed.
    virtual void releaseStatuses(int /*side*/, int /*position*/) {}
};

}  // namespace quorvel::battle
