#include <stdexcept>

#include "battle/PlanOperations.h"
#include "battle/TurnFlow.h"

namespace quorvel::battle {

std::optional<int> TurnFlow::planCards(int side, AIPlanMode mode, bool lastFight) {
    CardPlanner* planner = planner_;
    if (!planner) return std::nullopt;
    PlanRequest request{side, mode, lastFight, options_.planSize, {}};
    for (const auto& held : events_.buffsOf(side, state_.frontSlot(side)))
        request.frontStatuses.push_back({held.identifier, held.value});
    // The decision only reads the battle (it may be made on another thread); it is applied here,
    // where the battle runs, in the decision's order.
    const CardDecision decision = planner->plan(state_, request);
    PlanOperations& ops = *planOperations_;
    for (const PlannedCard& card : decision.play) {
        // A plan names only cards of the side's hand; anything else is a fault of the planner.
        if (const auto r = ops.markForPlay(side, card.row, card.turnFirst); !r.ok())
            throw std::logic_error("the computer opponent's plan: " + r.error);
    }
    return decision.moveChoice;
}

}  // namespace quorvel::battle
