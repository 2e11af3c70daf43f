#include "opponent/Planner.h"

#include <algorithm>

#include "opponent/PlanSize.h"
#include "opponent/SkillScoring.h"

namespace quorvel::opponent {

Decision Planner::decide(const PlanInput& input) {
    if (input.hand.empty()) return {};
    if (skills_) skills_->startDecision();
    Decision decision = decideHand(input);
    if (skills_) skills_->endDecision();
    return decision;
}

Decision Planner::decideHand(const PlanInput& input) {
    Decision decision;
    const int n = static_cast<int>(input.hand.size());
    const std::vector<PlanCard> cards = toPlanCards(input.hand);
    const int size = normalisePlanSize(input.planSize);
    const PlanRequest request{input.side, input.mode, input.distance, clampCardValue(input.frontAtk), false};
    const std::span<const PlanCard> all(cards);

    // As many windows as the hand needs; each is planned and applied as if it were the hand.
    for (int first = 0; first < n; first += size) {
        const auto window = all.subspan(first, std::min(size, n - first));
        plan_.run(window, request, random_, skills_);
        if (input.mode == PlanMode::Move && plan_.chosen() != CardPlan::kNoChoice) {
            // The first window that chose hands the move step to the movement planner.
            Decision moved = move_.plan(plan_, input, random_, skills_);
            decision.play.insert(decision.play.end(), moved.play.begin(), moved.play.end());
            decision.moveChoice = moved.moveChoice;
            return decision;
        }
        plan_.appendChosen(input.lastFight, decision.play);
    }
    return decision;
}

}  // namespace quorvel::opponent
