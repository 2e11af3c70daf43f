#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>

#include "battle/Battle.h"
#include "platform/Scheduler.h"

namespace quorvel::battle {

// The tests' way into a battle's components: they set up positions and look at parts that no
// operation offers. The game's layers never use it; they read the battle const and change it
// through their part of the operations. A tool or benchmark that must set up such a position uses it too.
// A part is handed as a reference: a test that uses it includes the part's own (private) header.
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
    // The timer of a ranked row of the battle's timer table (battle/BattleTimers.h).
    Scheduler::TimerId rankedTimer(BattleTimer which) const { return battle_.rankedTimer(which); }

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

    // Out of line (BattleInternals.cpp), so that the tests of the layers above that drive them
    // name neither the turn flow nor the change chain: the flow's planning as the computer's
    // tests drive it, and a front change as the change chain makes it (`then` once it shows).
    std::optional<int> planCards(int side, AIPlanMode mode, bool lastFight) const;
    void changeFront(int side, int position, std::function<void()> then) const;

private:
    Battle& battle_;
};

inline BattleInternals internals(Battle& battle) { return BattleInternals(battle); }

namespace testing {

// Sees every code either queue carries out (queue 1 or 2, code), before its action; nullptr
// stops watching.
inline void watchQueues(Battle& battle, std::function<void(int, int)> watch) {
    if (!watch) {
        battle.watchQueues(nullptr, nullptr);
        return;
    }
    battle.watchQueues([watch](int code) { watch(1, code); }, [watch](int code) { watch(2, code); });
}

// Runs the clock (at most `limitMs`) until the first queue carries out a code, that code's own
// step included, then empties the queue: the turn stops after the step that queued it, so what
// that step left can be checked without the rest of the turn running over it. Returns the code,
// 0 if none came.
int runToNextActionThenStop(Battle& battle, Scheduler& scheduler,
                            std::int64_t limitMs = Scheduler::kMaxVirtualWaitMs);

}  // namespace testing

}  // namespace quorvel::battle
