#pragma once

namespace quorvel::battle {

class Battle;

// What a card-choosing step plans.
enum AIPlanMode { kPlanAttack = 1, kPlanDefence = 2, kPlanMove = 3 };

// Move choices of the move step.
enum MoveChoiceCode { kMoveNone = 0, kMoveAway = 1, kMoveRest = 2, kMoveCloser = 3, kMoveChange = 4 };

// The computer opponent as the battle sees it: asked when a side must choose its cards (and, in
// the move step, its move), for the computer and for the player's automatic play.
class CardPlanner {
public:
    virtual ~CardPlanner() = default;

    // Plans `side`'s cards for the step from its hand. For the computer (side 2) it turns over
    // the hand cards it wants turned (the board's flipFaces) and marks the cards to play "1" in
    // the card table's mark column; for the player (side 1) it marks them "3" (play as it lies)
    // or "4" (turn over first). `lastFight`: the plan is for the turn's second fight, so every
    // card of the chosen pattern takes part. With an empty hand it does nothing.
    virtual void planCards(Battle& battle, int side, AIPlanMode mode, bool lastFight) = 0;

    // The side's move choice (MoveChoiceCode) for the move step, asked right after planCards in
    // move mode.
    virtual int planMove(Battle& battle, int side) = 0;
};


}  // namespace quorvel::battle
