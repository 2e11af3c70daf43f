// Draw and event-deck commands.
#include "scripting/CommandTable.h"

namespace quorvel::scripting {

std::vector<CommandEntry> drawCommands() {
    return {
        {"AtkingDrawCards", 3},
        {"BattleInsertEventCard", 3},
    };
}

}  // namespace quorvel::scripting
