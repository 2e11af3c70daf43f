// Buff commands.
#include "scripting/CommandTable.h"

namespace quorvel::scripting {

std::vector<CommandEntry> buffCommands() {
    return {
        {"PersonAddBuff", 5},
        {"PersonRemoveBuffAll", 2},
        {"PersonRemoveBuffSelect", 3},
        {"BuffTurnEnd", kAnyFieldCount},
        {"EventRemoveBuffActionOff", 1},
    };
}

}  // namespace quorvel::scripting
