// Card-moving commands: seize, destroy, give and take back cards, play or turn a card as if
// clicked, and return the discards to the deck.
#include "scripting/CommandTable.h"

namespace quorvel::scripting {

std::vector<CommandEntry> cardCommands() {
    return {
        {"AtkingSeizeEnemyCards", 2},
        {"BattleDeckShuffle", 1},
        {"AtkingDestroyCards", 2},
        {"AtkingGiveCards", 2},
        {"AtkingGetUsedCards", 1},
        {"AtkingOneSelfCardControl", 3},
    };
}

}  // namespace quorvel::scripting
