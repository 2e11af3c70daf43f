#pragma once

#include "battle/BattleState.h"
#include "battle/EventRaiser.h"
#include "battle/Totals.h"

namespace quorvel::battle {

// The fight's totals as the battle computes them: the scripts are asked for their modifier lists
// first, and the defending front character's DEF joins once per fight.
class FightTotals {
public:
    FightTotals(BattleState& state, Totals& totals, EventRaiser& raiser)
        : state_(state), totals_(totals), raiser_(raiser) {}

    // Asks the scripts for their modifier lists, then computes both totals.
    void compute();
    // The defending front character's DEF joins the side's total once per fight.
    void addDefenceBase(int side);

private:
    BattleState& state_;
    Totals& totals_;
    EventRaiser& raiser_;
};

}  // namespace quorvel::battle
