#pragma once

#include <array>
#include <string>

#include "battle/BattleState.h"
#include "battle/BattleView.h"
#include "battle/CardKind.h"

namespace quorvel::battle {

// A fight's totals: the card sums each side has played, the totals they make with the front
// character's ATK or DEF and the scripts' modifier lists, and what the distance strip shows.
// Sides are 1 (the player) and 2 (the computer).
class Totals {
public:
    explicit Totals(BattleView& view) : view_(view) {}

    int cardSum(int side, CardKind kind) const { return sums_[side][static_cast<int>(kind)]; }
    int total(int side) const { return totals_[side]; }
    int stripTotal(int side) const { return strip_[side]; }
    // A side whose total was below 1 when the fight's totals were shown rolls no dice.
    bool zeroTotal(int side) const { return zero_[side]; }
    // The modifier list a side issued for a target side's total, by source kind (1 active skill,
    // 2 passive skill, 3 buff, 4 actual status).
    const std::string& formulaList(int issuer, int target, int source) const { return lists_[issuer][target][source]; }

    // A played face adds its value to the side's sum of its kind (a taken-back face, `value`
    // negative, takes it away); the total moves with it when the face counts for `use`.
    void countFace(int side, CardKind kind, int value, AIPlanMode use, int distance);
    void clearSums() { sums_ = {}; }
    // Totals and the strip back to 0, as a fight step or a new turn begins.
    void clearTotals();
    void clearZeroTotals() { zero_ = {}; }
    void markZeroTotal(int side) { zero_[side] = true; }
    // The totals, the modifier lists and their locks go before the scripts are asked for new lists.
    void beginCompute();
    // A script's modifier item ("+2=") joins the list it issued for `target`.
    void appendFormula(int issuer, int target, int source, const std::string& item);
    // Each side's base (the front character's ATK with the counted cards, or its DEF with its
    // DEF cards) with the ability adjustment, then its own lists and the opponent's.
    void compute(const BattleState& state);
    // The defending front character's DEF joins its total and the strip once per fight.
    void addDefenceBase(int side, int def);
    void allowDefenceBase(int side) { defenceAdded_[side] = false; }
    // Copies both totals onto the distance strip (a negative total shows 0).
    void show();
    // Shows again a total the strip no longer matches: a script set it (`setTotal`) after the
    // strip last showed it, and the dice will follow the total.
    void showChanged();
    // Sets a side's total as it stands, for tools and tests that start a fight from its figures.
    void setTotal(int side, int value) { totals_[side] = value; }
    // A new match: the sums, totals and zero marks go (the lists, their locks and the strip
    // stay, as the match start always left them).
    void matchStart();

private:
    BattleView& view_;
    PerSide<CountedFromOne<int, kCountedKinds>> sums_{};  // [side][kind 1..5]
    PerSide<int> totals_{};
    PerSide<int> strip_{};
    PerSide<bool> zero_{};
    PerSide<bool> defenceAdded_{};
    PerSide<int> locks_{};
    // [issuing side][target side][source kind 1..4]
    PerSide<PerSide<CountedFromOne<std::string, 4>>> lists_{};
};

}  // namespace quorvel::battle
