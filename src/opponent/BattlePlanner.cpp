#include "opponent/BattlePlanner.h"

#include <algorithm>

#include "battle/BattleState.h"
#include "battle/SortedHand.h"

namespace quorvel::opponent {

using battle::BattleState;

PlanInput readPlanInput(const BattleState& s, const battle::PlanRequest& request) {
    const int side = request.side;
    PlanInput input;
    input.side = side;
    input.mode = static_cast<PlanMode>(request.mode);
    input.distance = s.battleDistance;
    input.lastFight = request.lastFight;
    const int front = s.frontSlot(side);
    input.frontAtk = s.atk[side][front];
    input.frontHp = s.hp[side][front];
    input.planSize = request.planSize;
    for (const battle::PlanStatus& status : request.frontStatuses)
        input.frontStatuses.push_back({status.identifier, status.value});

    const int n = s.handCount[side];
    if (n < 1) return input;
    // The hand count may run ahead of the hand (or the computer's chosen field cards follow it):
    // the plan takes the first cards there are, at most the count.
    const std::vector<battle::SortedCard> sorted = battle::sortedHand(s, side);
    const battle::CardTable& t = s.cards;
    const std::size_t count = std::min(sorted.size(), static_cast<std::size_t>(std::min(n, battle::kMaxCardRows)));
    // The plan compares faces as texts (kind and value), the form its tables are built on.
    const auto text = [](battle::CardFace f) { return CardFace{battle::faceKindText(f.kind), std::to_string(f.value)}; };
    for (std::size_t c = 0; c < count; ++c) {
        const int row = sorted[c].row;
        input.hand.push_back({text(t[row].upper), text(t[row].lower), row});
    }
    return input;
}

battle::CardDecision BattlePlanner::plan(const BattleState& state, const battle::PlanRequest& request) {
    if (request.side != battle::kPlayer && request.side != battle::kComputer) return {};
    const PlanInput input = readPlanInput(state, request);
    // The decision reads only the input, and works the scripts' arrays and engines; every random
    // draw of it is made here, before the battle applies anything.
    Decision decision;
    const auto decide = [&] { decision = planner_.decide(input); };
    if (decideWith && !input.hand.empty())
        decideWith(decide);
    else
        decide();
    battle::CardDecision out;
    for (const CardOrder& card : decision.play) out.play.push_back({card.row, card.turnFirst});
    if (decision.moveChoice != kMoveNone) out.moveChoice = decision.moveChoice;
    return out;
}

}  // namespace quorvel::opponent
