// Battle value commands: the reactions to a pending damage, heal, distance change or revival, and
// the changes to move values, move choices, the initiative and the fight totals' modifiers.
#include "scripting/CommandTable.h"

namespace quorvel::scripting {

std::vector<CommandSpec> valueCommands() {
    return {
        {"EventTotalDiceChange", 3},
        {"PersonMoveControl", 3},
        {"PersonMoveActionChange", 2},
        {"PersonAttackFirstControl", 1},
        {"EventPersonAbilityDiceChange", 3},
        {"EventBloodActionOff", 1},
        {"EventBloodActionChange", 2},
        {"EventHPLActionOff", 1},
        {"EventHPLActionChange", 2},
        {"EventMoveActionOff", 1},
        {"EventPlayerAllActionOff", 1},
        {"EventPersonResurrectActionOff", 1},
    };
}

}  // namespace quorvel::scripting
