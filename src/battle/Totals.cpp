/*
 * Keeps each side's played-card sums, fight totals and strip values, and turns sums and script
 * lists into totals. As faces are played, countFace moves the sums, and the total too when the
 * face counts. Before a recompute, beginCompute clears the totals, locks and modifier lists so
 * that scripts can append new items. compute then rebuilds each total from its base and those
 * lists, and show or showChanged copy the totals onto the distance strip through the view.
 */
#include "battle/Totals.h"

#include "battle/BattleState.h"
#include "battle/Formula.h"

namespace quorvel::battle {

void Totals::countFace(int side, CardKind kind, int value, AIPlanMode use, int distance) {
    // Faces of kind Other never enter a sum or a total.
    if (kind == CardKind::Other) return;
    int& sum = sums_[side][static_cast<int>(kind)];
    // The sum is widened to long long before adding, so the addition cannot overflow before
    // clamp16 is applied.
    sum = clamp16(static_cast<long long>(sum) + value);
    // In a move step a face only feeds the sums, never the total.
    if (use != kPlanMove && faceCounts(kind, use, distance))
        totals_[side] = clamp16(static_cast<long long>(totals_[side]) + value);
}

void Totals::clearTotals() {
    totals_ = {};
    strip_ = {};
}

void Totals::beginCompute() {
    totals_ = {};
    locks_ = {};
    for (auto& issuer : lists_)
        for (auto& target : issuer)
            for (auto& cell : target) cell.clear();
}

void Totals::appendFormula(int issuer, int target, int source, const std::string& item) {
    lists_[issuer][target][source] += item;
}

void Totals::compute(const BattleState& s) {
    auto base = [&](int side) {
        const int slot = s.frontSlot(side);
        const int bonus = s.adjustments.abilityDice[side].change;
        const bool locked = s.adjustments.abilityDice[side].replaces;
        const AIPlanMode use = fightUse(side, s.battlePhase);
        // A side whose use is move gets base 0 and skips the lists' base entirely.
        if (use == kPlanMove) return 0;
        int counted = 0;
        for (int k = 1; k <= kCountedKinds; ++k)
            if (faceCounts(static_cast<CardKind>(k), use, s.battleDistance)) counted += sums_[side][k];
        // An ability adjustment that replaces drops ATK or DEF from the base, but its change is
        // still added.
        const int ability = locked ? 0 : use == kPlanAttack ? s.atk[side][slot] : s.def[side][slot];
        // An attack without a counted card has no total; a defence always has its DEF.
        if (use == kPlanAttack && counted <= 0) return 0;
        // Example: ATK 5, bonus 1 and counted 3 give 9. With replaces set, the same figures give
        // 4.
        return clamp16(static_cast<long long>(ability) + bonus + counted);
    };
    for (int side = 1; side <= 2; ++side) {
        int& total = totals_[side];
        // The same lock, cleared in beginCompute, is passed to all eight lists applied to this
        // side's total.
        int& lock = locks_[side];
        total = base(side);
        // The side's own lists first, then the opponent's, each in source-kind order.
        for (int issuer : {side, otherSide(side)})
            for (int kind = 1; kind <= 4; ++kind) formulaApply(lists_[issuer][side][kind], total, lock);
    }
}

void Totals::addDefenceBase(int side, int def) {
    // Later calls add nothing until allowDefenceBase clears the flag.
    if (defenceAdded_[side]) return;
    totals_[side] = clamp16(static_cast<long long>(totals_[side]) + def);
    // The strip value is raised without clamp16, unlike the total.
    strip_[side] += def;
    view_.showTotal(side, strip_[side]);
    defenceAdded_[side] = true;
}

void Totals::show() {
    for (int side = 1; side <= 2; ++side) {
        const int total = totals_[side];
        strip_[side] = total < 0 ? 0 : total;
        view_.showTotal(side, strip_[side]);
    }
}

void Totals::showChanged() {
    for (int side = 1; side <= 2; ++side) {
        const int shown = totals_[side] < 0 ? 0 : totals_[side];
        // Only a side whose shown value differs reaches the view.
        if (shown == strip_[side]) continue;
        strip_[side] = shown;
        view_.showTotal(side, shown);
    }
}

void Totals::matchStart() {
    sums_ = {};
    totals_ = {};
    // The strip, the lists, their locks and the defenceAdded_ marks keep their values.
    zero_ = {};
}

}  // namespace quorvel::battle
