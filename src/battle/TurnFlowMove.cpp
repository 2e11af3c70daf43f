#include "battle/TurnFlow.h"

#include <algorithm>

#include "battle/Battle.h"

namespace quorvel::battle {

void TurnFlow::movePhaseEventRaise(PhaseEvent event) {
    BattleState& s = state_;
    const auto& r = s.adjustments;
    const auto points = [&](int side) {
        const SideAdjust& a = r.movePoints[side];
        return a.replaces ? a.change : a.change + s.moveTotals[side];
    };
    int u = points(kPlayer);
    int c = points(kComputer);
    u = std::max(u, 0);
    c = std::max(c, 0);
    const auto& over = r.moveOverride;
    int p = over[kPlayer].overrides ? over[kPlayer].choice : s.playerMoveChoice;
    int q = over[kComputer].overrides ? over[kComputer].choice : (c > 0 ? s.moveChoice : kMoveRest);
    if (r.actionsCancelled[kPlayer]) p = 0;
    if (r.actionsCancelled[kComputer]) q = 0;
    battle_.raise(event, kPlayer, RunMode::BothLit, {u, c, p, q});
}

void TurnFlow::moveInitTick() {
    moveInit_->setEnabled(false);
    BattleState& s = state_;
    auto& r = s.adjustments;
    if (movePass_ != 0) {
        // Second pass: the after-move events, then the computer's move cards are revealed.
        for (PhaseEvent e : {PhaseEvent::AfterMove1, PhaseEvent::AfterMove2, PhaseEvent::AfterMove3})
            battle_.raise(e, s.initiative, RunMode::BothLit);
        comPlayCursor_ = 0;
        battle_.board().restartCollectSide();
        battle_.board().fieldSort(kComputer);
        reveal_->setEnabled(true);
        return;
    }
    const int before = s.battleDistance;
    s.moveTotals[kComputer] = battle_.totals().cardSum(kComputer, CardKind::Move);
    s.moveTotals[kPlayer] = battle_.totals().cardSum(kPlayer, CardKind::Move);
    r.moveOverride = {};
    r.movePoints = {};
    r.forcedFirstAttacker = 0;
    for (PhaseEvent e : {PhaseEvent::MoveTally1, PhaseEvent::MoveTally2, PhaseEvent::MoveTally3, PhaseEvent::MoveTallyLast})
        movePhaseEventRaise(e);
    for (int side : {kPlayer, kComputer}) {
        const SideAdjust& a = r.movePoints[side];
        const int total = a.replaces ? a.change : a.change + s.moveTotals[side];
        s.moveTotals[side] = std::max(clamp16(total), 0);
        s.moveValues[side] = s.moveTotals[side];
    }
    if (s.moveValues[kComputer] == 0) s.moveChoice = kMoveRest;
    const auto& over = r.moveOverride;
    if (over[kPlayer].overrides) s.playerMoveChoice = over[kPlayer].choice;
    if (over[kComputer].overrides) s.moveChoice = over[kComputer].choice;
    if (r.actionsCancelled[kPlayer]) s.playerMoveChoice = 0;
    if (r.actionsCancelled[kComputer]) s.moveChoice = 0;
    battle_.raise(PhaseEvent::MoveResolved, kPlayer, RunMode::BothLit, {s.moveTotals[kPlayer], s.moveTotals[kComputer], s.playerMoveChoice, s.moveChoice});

    const int p = s.playerMoveChoice;
    ShownMove us, com;
    if (p == kMoveAway) {
        us = {MoveDirection::Out, s.moveValues[kPlayer]};
    } else if (p == kMoveCloser) {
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
            if (s.hp[kComputer][slot] < s.hpMax[kComputer][slot]) battle_.life().heal(kComputer, 1, 1);
            break;
        }
        case kMoveChange:
            s.changeRequests.asked[kComputer] = true;
            break;
        default:
            break;
    }
    if (p == kMoveRest) battle_.life().heal(kPlayer, 1, 1);
    else if (p == kMoveChange) s.changeRequests.asked[kPlayer] = true;
    shownMoves_ = {us, com};

    int n = before;
    if (p == kMoveAway || p == kMoveCloser) n += s.moveTotals[kPlayer];
    if (s.moveChoice == kMoveAway || s.moveChoice == kMoveCloser) n += s.moveTotals[kComputer];
    battle_.battleDistanceSet(std::clamp(n, 1, 3), -1);

    if (r.forcedFirstAttacker == 1 || r.forcedFirstAttacker == 2) battle_.initiative(r.forcedFirstAttacker);
    else if (s.moveValues[kPlayer] > s.moveValues[kComputer]) battle_.initiative(kPlayer);
    else if (s.moveValues[kComputer] > s.moveValues[kPlayer]) battle_.initiative(kComputer);
    else battle_.initiative(battle_.random().choose(2));
    s.fightRecord.firstAttacker = s.initiative;
    addAction2(Action2::MoveSecondPass);
}

}  // namespace quorvel::battle
