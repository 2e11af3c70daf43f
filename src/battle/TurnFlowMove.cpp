/*
 * Runs a battle turn's move phase in two passes of one self-disabling tick. The first pass sums
 * each side's move cards and lets scripts adjust points and choices through the tally events. It
 * then applies the chosen moves to distance, healing and change requests, picks the first attacker
 * and queues Action2::MoveSecondPass. When movePass_ is nonzero the tick instead raises the
 * after-move events and enables the reveal of the computer's cards.
 */
#include "battle/TurnFlow.h"

#include <algorithm>

#include "battle/CardBoard.h"

namespace quorvel::battle {

// Computes, without writing state, the values a tally event reports as {player points, computer
// points, player choice, computer choice}, so each event sees the adjustments made by the ones
// before it.
void TurnFlow::movePhaseEventRaise(PhaseEvent event) {
    BattleState& s = state_;
    const auto& r = s.adjustments;
    const auto points = [&](int side) {
        const SideAdjust& a = r.movePoints[side];
        // A replacing adjustment gives its change alone; otherwise it is added to the card total,
        // e.g. total 3 and change -5 give -2, which is then floored to 0.
        return a.replaces ? a.change : a.change + s.moveTotals[side];
    };
    int u = points(kPlayer);
    int c = points(kComputer);
    u = std::max(u, 0);
    c = std::max(c, 0);
    const auto& over = r.moveOverride;
    int p = over[kPlayer].overrides ? over[kPlayer].choice : s.playerMoveChoice;
    // With no override, a computer left with 0 points shows kMoveRest, matching what the first
    // pass stores.
    int q = over[kComputer].overrides ? over[kComputer].choice : (c > 0 ? s.moveChoice : kMoveRest);
    // Cancellation is checked after the override, so it wins over it, in the same order the first
    // pass applies them.
    if (r.actionsCancelled[kPlayer]) p = 0;
    if (r.actionsCancelled[kComputer]) q = 0;
    raiser_.raise(event, kPlayer, RunMode::BothLit, {u, c, p, q});
}

void TurnFlow::moveInitTick() {
    // Disabled at once so each enabling runs the tick one time.
    moveInit_->setEnabled(false);
    BattleState& s = state_;
    auto& r = s.adjustments;
    if (movePass_ != 0) {
        // Second pass: the after-move events, then the computer's move cards are revealed.
        for (PhaseEvent e : {PhaseEvent::AfterMove1, PhaseEvent::AfterMove2, PhaseEvent::AfterMove3})
            raiser_.raise(e, s.initiative, RunMode::BothLit);
        comPlayCursor_ = 0;
        board_->restartCollectSide();
        board_->fieldSort(kComputer);
        reveal_->setEnabled(true);
        return;
    }
    const int before = s.battleDistance;
    s.moveTotals[kComputer] = totals_.cardSum(kComputer, CardKind::Move);
    s.moveTotals[kPlayer] = totals_.cardSum(kPlayer, CardKind::Move);
    // Adjustments are cleared before the tally events so this turn's scripts start from no change.
    r.moveOverride = {};
    r.movePoints = {};
    r.forcedFirstAttacker = 0;
    for (PhaseEvent e : {PhaseEvent::MoveTally1, PhaseEvent::MoveTally2, PhaseEvent::MoveTally3, PhaseEvent::MoveTallyLast})
        movePhaseEventRaise(e);
    for (int side : {kPlayer, kComputer}) {
        const SideAdjust& a = r.movePoints[side];
        const int total = a.replaces ? a.change : a.change + s.moveTotals[side];
        // clamp16 keeps the total in 16-bit range, then a negative total becomes 0.
        s.moveTotals[side] = std::max(clamp16(total), 0);
        // moveValues keep the unsigned amount, while moveTotals become signed below for a side
        // moving closer.
        s.moveValues[side] = s.moveTotals[side];
    }
    if (s.moveValues[kComputer] == 0) s.moveChoice = kMoveRest;
    const auto& over = r.moveOverride;
    if (over[kPlayer].overrides) s.playerMoveChoice = over[kPlayer].choice;
    if (over[kComputer].overrides) s.moveChoice = over[kComputer].choice;
    if (r.actionsCancelled[kPlayer]) s.playerMoveChoice = 0;
    if (r.actionsCancelled[kComputer]) s.moveChoice = 0;
    // Reported before moveTotals are negated, so listeners see the unsigned amounts.
    raiser_.raise(PhaseEvent::MoveResolved, kPlayer, RunMode::BothLit, {s.moveTotals[kPlayer], s.moveTotals[kComputer], s.playerMoveChoice, s.moveChoice});

    const int p = s.playerMoveChoice;
    ShownMove us, com;
    if (p == kMoveAway) {
        us = {MoveDirection::Out, s.moveValues[kPlayer]};
    } else if (p == kMoveCloser) {
        // Negated so adding it to the distance shrinks it: distance 3, player closer by 2,
        // computer away by 1 gives 3 - 2 + 1 = 2.
        s.moveTotals[kPlayer] = -s.moveTotals[kPlayer];
        us = {MoveDirection::In, s.moveValues[kPlayer]};
    }
    switch (s.moveChoice) {
        case kMoveAway:
            com = {MoveDirection::Out, s.moveValues[kComputer]};
            break;
        case kMoveCloser:
            s.moveTotals[kComputer] = -s.moveTotals[kComputer];
            com = {MoveDirection::In, s.moveValues[kComputer]};
            break;
        case kMoveRest: {
            const int slot = s.frontSlot(kComputer);
            // The computer heals only when its front character is below maximum HP; the player's
            // rest below has no such check.
            if (s.hp[kComputer][slot] < s.hpMax[kComputer][slot]) life_.heal(kComputer, 1, 1);
            break;
        }
        case kMoveChange:
            s.changeRequests.asked[kComputer] = true;
            break;
        default:
            break;
    }
    if (p == kMoveRest) life_.heal(kPlayer, 1, 1);
    else if (p == kMoveChange) s.changeRequests.asked[kPlayer] = true;
    // A side that did not move away or closer keeps a default ShownMove.
    shownMoves_ = {us, com};

    int n = before;
    if (p == kMoveAway || p == kMoveCloser) n += s.moveTotals[kPlayer];
    if (s.moveChoice == kMoveAway || s.moveChoice == kMoveCloser) n += s.moveTotals[kComputer];
    // The result is held to 1..3, e.g. 1 - 2 - 1 = -2 becomes 1.
    distance_.set(std::clamp(n, 1, 3), DistanceHook::AskScripts);

    // A forced first attacker wins; otherwise the larger move value does, and a tie is settled by
    // random_.
    if (r.forcedFirstAttacker == 1 || r.forcedFirstAttacker == 2) initiative(r.forcedFirstAttacker);
    else if (s.moveValues[kPlayer] > s.moveValues[kComputer]) initiative(kPlayer);
    else if (s.moveValues[kComputer] > s.moveValues[kPlayer]) initiative(kComputer);
    else initiative(random_.choose(2));
    s.fightRecord.firstAttacker = s.initiative;
    addAction2(Action2::MoveSecondPass);
}

// Shows the player's or the opponent's initiative message, stores the side and sets
// fightRecord.fight to 1.
void TurnFlow::initiative(int side) {
    BattleState& s = state_;
    view_.showMessage(side == kPlayer ? "你有主動權。" : "對方有主動權。");
    s.initiative = side;
    s.fightRecord.fight = 1;
    view_.showInitiative(side);
}

}  // namespace quorvel::battle
