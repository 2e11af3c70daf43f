/*
 * fightUse maps a side and a battle phase to an AI plan mode. compute raises TotalsCompute between
 * starting and finishing the totals.
 */
#include "battle/FightTotals.h"

namespace quorvel::battle {

AIPlanMode fightUse(int side, int battlePhase) {
    const int attacking = side == kPlayer ? kPhasePlayerAttacks : kPhaseComputerAttacks;
    const int defending = side == kPlayer ? kPhaseComputerAttacks : kPhasePlayerAttacks;
    if (battlePhase == attacking) return kPlanAttack;
    if (battlePhase == defending) return kPlanDefence;
    // Any phase other than the two attack phases gives a move plan.
    return kPlanMove;
}

void FightTotals::compute() {
    totals_.beginCompute();
    // The ability dice are cleared before the event, so the scripts it runs start from none.
    state_.adjustments.abilityDice = {};
    raiser_.raise(PhaseEvent::TotalsCompute, kPlayer, RunMode::BothLit);
    totals_.compute(state_);
}

void FightTotals::addDefenceBase(int side) { totals_.addDefenceBase(side, state_.def[side][state_.frontSlot(side)]); }

}  // namespace quorvel::battle
