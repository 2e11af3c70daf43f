// Direct battle value commands: HP, totals, fight damage, distance, turn counter, hand size,
// messages and the battle picture.
#include "scripting/CommandTable.h"

namespace quorvel::scripting {

std::vector<CommandEntry> directCommands() {
    return {
        {"PersonTotalDiceControl", 3},
        {"PersonBloodControl", 4},
        {"BattleMoveControl", 1},
        {"BattleTurnControl", 2},
        {"BattleSendMessage", 1},
        {"AtkingTrueDiceControl", 2},
        {"PersonMaxCardsNumControl", 3},
        {"PersonResurrect", 2},
        {"PersonChangeBattleImage", 2},
    };
}

}  // namespace quorvel::scripting
