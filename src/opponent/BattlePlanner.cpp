#include "opponent/BattlePlanner.h"

#include <stdexcept>

#include "battle/BattleOperations.h"
#include "battle/Battle.h"

namespace quorvel::opponent {

using battle::Battle;
using battle::BattleState;

PlanInput readPlanInput(Battle& battle, int side, PlanMode mode, bool lastFight) {
    BattleState& s = battle.state();
    PlanInput input;
    input.side = side;
    input.mode = mode;
    input.distance = s.battleDistance;
    input.lastFight = lastFight;
    const int front = s.frontSlot(side);
    input.frontAtk = s.atk[side][front];
    input.frontHp = s.hp[side][front];
    input.planSize = battle.options().planSize;

    const int n = s.handCounts[side - 1];
    if (n < 1) return input;
    battle.board().handSort(side);
    const auto& sorted = s.cardSortBuffer[2 * side];
    for (int c = 1; c <= n && c <= battle::kMaxCardRows; ++c) {
        const int row = sorted[c][1];
        if (row < 1) break;  // the count ran ahead of the hand: plan the cards there are
        // The plan compares faces as the texts the table used to hold.
        const auto text = [](battle::CardFace f) { return CardFace{battle::faceKindText(f.kind), std::to_string(f.value)}; };
        input.hand.push_back({text(s.cards[row].upper), text(s.cards[row].lower), row});
    }
    return input;
}

void applyDecision(Battle& battle, int side, const Decision& decision) {
    battle::BattleOperations ops(battle);
    for (const CardOrder& card : decision.play) {
        // The plan names only cards it read from the side's hand; anything else is a fault here.
        if (const auto r = ops.markForPlay(side, card.row, card.turnFirst); !r.ok())
            throw std::logic_error("the computer opponent's plan: " + r.error);
    }
}

void BattlePlanner::planCards(Battle& battle, int side, battle::AIPlanMode mode, bool lastFight) {
    if (side != battle::kPlayer && side != battle::kComputer) return;
    moveChoice_[side] = kNoDecision;
    PlanInput input = readPlanInput(battle, side, static_cast<PlanMode>(mode), lastFight);
    if (frontStatuses) {
        input.frontStatuses = frontStatuses(battle, side);
    } else {
        for (const auto& held : battle.events().buffsOf(side, battle.state().frontSlot(side)))
            input.frontStatuses.push_back({held.identifier, held.value});
    }
    // What the battle says about the plan is read here, before; the decision itself reads the input
    // and works the scripts' arrays and engines, and its answer is applied after, here again.
    Decision decision;
    const auto decide = [&] { decision = planner_.decide(input); };
    if (decideWith && !input.hand.empty()) decideWith(decide);
    else decide();
    applyDecision(battle, side, decision);
    if (decision.moveChoice != kMoveNone) moveChoice_[side] = decision.moveChoice;
}

int BattlePlanner::planMove(Battle& battle, int side) {
    if (side != battle::kPlayer && side != battle::kComputer) return kMoveNone;
    if (moveChoice_[side] != kNoDecision) return moveChoice_[side];
    // No plan was chosen (every way ruled out, or no hand): the choice stays what it was.
    const BattleState& s = battle.state();
    return side == battle::kComputer ? s.moveChoice : battle.turnFlow().autoMoveChoice();
}

}  // namespace quorvel::opponent
