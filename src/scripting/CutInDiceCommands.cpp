// Skill cut-in and dice commands, each followed by a run of the issuing script.
#include "scripting/CommandTable.h"

namespace quorvel::scripting {

std::vector<CommandEntry> cutInDiceCommands() {
    return {
        {"AtkingStartPlay", 2},
        {"BattleStartDice", 1},
    };
}

}  // namespace quorvel::scripting
