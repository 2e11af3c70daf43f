#pragma once

#include "battle/Battle.h"
#include "battle/OpResult.h"
#include "battle/OperationChecks.h"

namespace quorvel::battle {

// The computer opponent's plan as the turn flow applies it, checked like every operation: the
// planner only reads the battle, the flow marks the cards it chose.
class PlanOperations : private OperationChecks {
public:
    explicit PlanOperations(Battle& battle) : OperationChecks(battle) {}

    // The plan for a hand card of `side`: the computer's card is turned over now if asked and
    // marked to play; the player's is marked for the automatic player to play as it lies or to
    // turn over first.
    OpResult markForPlay(int side, int row, bool turnFirst);
};

}  // namespace quorvel::battle
