/*
 * Builds the list of a side's hand cards, plus the computer's field cards marked as chosen,
 * ordered by each card's order key. The header's rule on ties rests on the swap sort below.
 */
#include "battle/SortedHand.h"

#include <utility>

#include "battle/BattleState.h"

namespace quorvel::battle {

std::vector<SortedCard> sortedHand(const BattleState& state, int side) {
    const CardTable& cards = state.cards;
    std::vector<SortedCard> list;
    // Rows after the battle's last card row are never used.
    const int rows = state.cardRows.last;
    for (int row = 1; row <= rows; ++row) {
        const int place = cards[row].place;
        // Rows with place 0 are skipped, whatever their owner.
        if (place == 0) continue;
        const int owner = cards[row].owner;
        bool selected = place == kInHand && owner == side;
        if (side == kComputer && place == kOnField && owner == kComputer &&
            cards[row].mark == kMarkComputerChosen)
            selected = true;
        if (selected) list.push_back({cards[row].order, row});
    }
    const std::size_t n = list.size();
    // A later, smaller key is swapped into slot i at once, so equal keys can change places.
    // Example: keys 2a, 2b, 1 end as 1, 2b, 2a.
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (list[j].order < list[i].order) std::swap(list[i], list[j]);
    return list;
}

}  // namespace quorvel::battle
