/*
 * Works out each side's fight total for the current phase and shows the totals on the strip. The
 * base comes from the front character's ATK or DEF, an ability bonus and the card sums that count
 * at the current distance. After the base, the dice formulas of both sides are applied. The
 * TotalsCompute event lets reactions refill the adjustments and formula lists, so these are
 * cleared and the event raised before any base is taken. defenceBaseAdd adds the front DEF at most
 * once per side, and showTotals floors the shown values at zero.
 */
#include "battle/Battle.h"
#include "battle/Formula.h"

namespace quorvel::battle {

// Example: the computer in kPhasePlayerAttacks gets kPlanDefence, and any phase that is neither
// side's attack gives kPlanMove.
AIPlanMode fightUse(int side, int battlePhase) {
    const int attacking = side == kPlayer ? kPhasePlayerAttacks : kPhaseComputerAttacks;
    const int defending = side == kPlayer ? kPhaseComputerAttacks : kPhasePlayerAttacks;
    if (battlePhase == attacking) return kPlanAttack;
    if (battlePhase == defending) return kPlanDefence;
    return kPlanMove;
}

void Battle::cardSumsClear() { state_.cardSums = {}; }

void Battle::battleTotalsCompute() {
    BattleState& s = state_;
    s.battleTotals = {0, 0};
    s.formulaLocks = {0, 0};
    for (auto& issuer : s.diceFormulaLists)
        for (auto& target : issuer)
            for (auto& cell : target) cell.clear();
    s.reactions.abilityDiceAdjust = {};
    raise(PhaseEvent::TotalsCompute, kPlayer, RunMode::BothLit);

    auto base = [&](int side) {
        const int slot = s.frontSlot(side);
        const auto& adjust = s.reactions.abilityDiceAdjust;
        // abilityDiceAdjust holds bonuses at 0 and 1 and lock flags at 2 and 3: side 1 reads
        // adjust[0] and adjust[2], side 2 reads adjust[1] and adjust[3].
        const int bonus = adjust[side - 1];
        const bool locked = adjust[side + 1] != 0;
        const AIPlanMode use = fightUse(side, s.battlePhase);
        // In a move phase, or any phase that is not a fight, the base is 0.
        if (use == kPlanMove) return 0;
        int counted = 0;
        for (int k = 1; k <= kCountedKinds; ++k)
            if (faceCounts(static_cast<CardKind>(k), use, s.battleDistance)) counted += s.cardSums[side][k];
        // A lock removes only the ATK or DEF; the bonus and the counted cards still add.
        const int ability = locked ? 0 : use == kPlanAttack ? s.atk[side][slot] : s.def[side][slot];
        // An attack without a counted card has no total; a defence always has its DEF.
        if (use == kPlanAttack && counted <= 0) return 0;
        // The sum is taken in long long before clamp16, so the addition itself cannot overflow
        // int.
        return clamp16(static_cast<long long>(ability) + bonus + counted);
    };

    for (int side = 1; side <= 2; ++side) {
        int& total = s.battleTotals[side - 1];
        int& lock = s.formulaLocks[side - 1];
        total = base(side);
        // The side's own lists first, then the opponent's, each in source-kind order.
        for (int issuer : {side, otherSide(side)})
            for (int kind = 1; kind <= 4; ++kind) formulaApply(s.diceFormulaLists[issuer][side][kind], total, lock);
    }
}

void Battle::defenceBaseAdd(int side) {
    BattleState& s = state_;
    // frontDefAdded keeps the DEF from being added twice to either the total or the strip value.
    if (s.frontDefAdded[side - 1] != 0) return;
    const int def = s.def[side][s.frontSlot(side)];
    s.battleTotals[side - 1] = clamp16(static_cast<long long>(s.battleTotals[side - 1]) + def);
    stripTotal_[side - 1] += def;
    view_.showTotal(side, stripTotal_[side - 1]);
    s.frontDefAdded[side - 1] = 1;
}

void Battle::showTotals() {
    for (int side = 1; side <= 2; ++side) {
        const int total = state_.battleTotals[side - 1];
        // Only the shown value is floored; battleTotals keeps a negative total as it is.
        stripTotal_[side - 1] = total < 0 ? 0 : total;
        view_.showTotal(side, stripTotal_[side - 1]);
    }
}

}  // namespace quorvel::battle
