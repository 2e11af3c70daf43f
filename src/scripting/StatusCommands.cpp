// Actual-status commands.
#include "scripting/CommandTable.h"

namespace quorvel::scripting {

std::vector<CommandEntry> statusCommands() {
    return {
        {"PersonAddActualStatus", 4},
        {"PersonRemoveActualStatus", 2},
        {"EventAddActualStatusData", 8, true},
        {"ActualStatusEnd", kAnyFieldCount},
        {"EventRemoveActualStatusActionOff", 1},
    };
}

}  // namespace quorvel::scripting
