#pragma once

#include "battle/Battle.h"

namespace quorvel::battle {

// The tests' way into a battle's components: they set up positions and look at parts that no
// operation offers. The game's layers never use it; they read the battle const and change it
// through their part of the operations. A tool or benchmark that must set up such a position uses it too.
class BattleInternals {
public:
    explicit BattleInternals(Battle& battle) : battle_(battle) {}

    BattleState& state() const { return battle_.state(); }
    Scheduler& scheduler() const { return battle_.scheduler(); }
    Random& random() const { return battle_.random(); }
    BattleView& view() const { return battle_.view(); }
    PhaseEvents& events() const { return battle_.events(); }
    CardPlanner* planner() const { return battle_.planner(); }
    Dispatcher& queue() const { return battle_.queue(); }
    Dispatcher& queue2() const { return battle_.queue2(); }
    TurnFlow& turnFlow() const { return battle_.turnFlow(); }
    CardBoard& board() const { return battle_.board(); }
    CardOneSteps& oneSteps() const { return battle_.oneSteps(); }
    Totals& totals() const { return battle_.totals(); }
    Life& life() const { return battle_.life(); }
    TurnTimeBar& timeBar() const { return battle_.timeBar(); }
    EndSequence& endSequence() const { return battle_.endSequence(); }
    ChangeChain& changeChain() const { return battle_.changeChain(); }
    PendingVerdicts& pendingVerdicts() const { return battle_.pendingVerdicts(); }
    Dice& dice() const { return battle_.dice(); }

    // The raw card handlers, without the row checks of the operations.
    void cardClick(int row) const { battle_.cardClick(row); }
    void cardButtonClickin(int row) const { battle_.cardButtonClickin(row); }
    void cardButtonClickout(int row) const { battle_.cardButtonClickout(row); }
    void cardPlayCom(int row) const { battle_.cardPlayCom(row); }
    void cardUnplayCom(int row) const { battle_.cardUnplayCom(row); }
    void cardFlip(int row) const { battle_.cardFlip(row); }

    // The battle's own steps, which the layers above reach only through the operations.
    void addAction(Action code) const { battle_.addAction(code); }
    void addAction2(Action2 code) const { battle_.addAction2(code); }
    void battleTotalsCompute() const { battle_.battleTotalsCompute(); }
    void defenceBaseAdd(int side) const { battle_.defenceBaseAdd(side); }
    void showTotals() const { battle_.showTotals(); }
    void bnokClick() const { battle_.bnokClick(); }
    void eventCardFinished(int side) const { battle_.eventCardFinished(side); }
    void battleDistanceSet(int distance, DistanceHook hook) const { battle_.battleDistanceSet(distance, hook); }
    bool battleTurnLimitCheck() const { return battle_.battleTurnLimitCheck(); }
    void battleDefeatCheck() const { battle_.battleDefeatCheck(); }
    void raise(PhaseEvent event, int side, RunMode mode, std::initializer_list<int> args = {}) const {
        battle_.raise(event, side, mode, args);
    }

private:
    Battle& battle_;
};

inline BattleInternals internals(Battle& battle) { return BattleInternals(battle); }

}  // namespace quorvel::battle
