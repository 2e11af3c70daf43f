// Skill-state commands: lit state, lamps, switching skills off and on, a skill's kept text.
#include "scripting/CommandTable.h"

namespace quorvel::scripting {

std::vector<CommandSpec> skillStateCommands() {
    return {
        {"AtkingLineLight", 1},
        {"AtkingTurnOnOff", 1},
        {"PersonAtkingInvalid", 2},
        {"PersonAtkingOff", 3},
        {"PersonPassiveOff", 3},
        {"PersonAtkingOffSelect", 4},
        {"PersonPassiveOffSelect", 4},
        {"AtkingInformationRecord", 1},
        {"AtkingLineLightAnother", 3},
        {"AtkingTurnOnOffAnother", 3},
    };
}

}  // namespace quorvel::scripting
