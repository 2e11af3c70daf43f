#pragma once

#include <vector>

namespace quorvel::battle {

struct BattleState;

// A card of a side's hand: its order key and its card-table row.
struct SortedCard {
    int order = 0;
    int row = 0;
};

// The side's hand cards by order key, and for the computer also its field cards chosen to play.
// Cards with equal keys keep the order of the hand's own swap sort, which is not stable: the
// hand's alignment and the computer opponent both read this order, and replays depend on it.
// Only the battle's card rows are read.
std::vector<SortedCard> sortedHand(const BattleState& state, int side);

}  // namespace quorvel::battle
