/*
 * Turns a planned hand card into a mark on the card table. It refuses the call unless the row is a
 * hand card of `side`.
 */
#include "battle/PlanOperations.h"
#include "battle/CardBoard.h"

namespace quorvel::battle {

OpResult PlanOperations::markForPlay(int side, int row, bool turnFirst) {
    if (auto r = first(checkSide(side)); !r.ok()) return r;
    if (auto r = first(checkCard(row, side, kInHand)); !r.ok()) return r;
    CardTable& t = battle_.state().cards;
    if (side == kComputer) {
        // Only the computer's card is flipped now; the player's waits for the automatic player.
        if (turnFirst) battle_.board().flipFaces(row);
        t.setMark(row, kMarkComputerChosen);
    } else {
        t.setMark(row, turnFirst ? kMarkAutoTurnFirst : kMarkAutoAsItLies);
    }
    return {};
}

}  // namespace quorvel::battle
