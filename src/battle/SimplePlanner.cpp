/*
 * Picks a side's cards to play and its move direction from simple counts of card kinds. planCards
 * scans the side's hand and marks each card whose upper or lower face has the kind that counts in
 * the given step. planMove compares the side's faces of kind 1 and kind 5, together with the
 * distance, to choose a direction.
 */
#include "battle/Battle.h"
#include "battle/CardPlanner.h"

namespace quorvel::battle {

namespace {
// The card kind that adds to the side's total in this step (0: none).
int countingKind(const BattleState& s, AIPlanMode mode) {
    if (mode == kPlanMove) return 3;
    if (mode == kPlanDefence) return 2;
    // Any other mode takes its kind from the distance: 1 at distance 1, otherwise 5.
    return s.battleDistance == 1 ? 1 : 5;
}
}  // namespace

void SimplePlanner::planCards(Battle& battle, int side, AIPlanMode mode, bool) {
    BattleState& s = battle.state();
    const int kind = countingKind(s, mode);
    // Only rows 1 through cardRowRanges[1] are scanned.
    const int deck = s.cardRowRanges[1];
    for (int row = 1; row <= deck; ++row) {
        if (s.cards.number(row, kOwner) != side || s.cards.number(row, kPlace) != kInHand) continue;
        const bool upper = cardKindIndex(s.cards.cell(row, kUpperKind)) == kind;
        const bool lower = cardKindIndex(s.cards.cell(row, kLowerKind)) == kind;
        // A card with neither face of the counting kind stays unmarked.
        if (!upper && !lower) continue;
        if (side == kComputer) {
            // A computer card that counts only on its lower face is turned over before it is
            // marked. One that counts on both faces stays as it lies.
            if (!upper) battle.turnOverInHand(row);
            s.cards.cell(row, kMark) = "1";
        } else {
            // The mark is 3 when the upper face counts (also when both do) and 4 when only the
            // lower face does.
            s.cards.cell(row, kMark) = upper ? "3" : "4";
        }
    }
}

int SimplePlanner::planMove(Battle& battle, int side) {
    const BattleState& s = battle.state();
    int sword = 0, spear = 0;
    for (int row = 1; row <= s.cardRowRanges[1]; ++row) {
        if (s.cards.number(row, kOwner) != side || s.cards.number(row, kPlace) != kInHand) continue;
        for (int column : {kUpperKind, kLowerKind}) {
            const int kind = cardKindIndex(s.cards.cell(row, column));
            sword += kind == 1;
            spear += kind == 5;
        }
    }
    // Example: 3 sword faces against 1 spear at distance 2 give kMoveCloser, but at distance 1
    // they give kMoveRest. Equal counts always rest.
    if (sword > spear && s.battleDistance > 1) return kMoveCloser;
    if (spear > sword && s.battleDistance < 3) return kMoveAway;
    return kMoveRest;
}

}  // namespace quorvel::battle
