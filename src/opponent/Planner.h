#pragma once

#include "opponent/CardPlan.h"
#include "opponent/MovePlanner.h"
#include "opponent/PlanTypes.h"

namespace quorvel {
class Random;
}

namespace quorvel::opponent {

class SkillScoring;

// The computer opponent's decision for one side and step (AIDecide): which hand cards to play,
// which of them to turn over first, and in the move step which way to move. A hand larger than
// the plan size is planned in windows of that many consecutive cards, each chosen on its own.
class Planner {
public:
    explicit Planner(Random& random, SkillScoring* skills = nullptr) : random_(random), skills_(skills) {}

    void setSkillScoring(SkillScoring* skills) { skills_ = skills; }

    Decision decide(const PlanInput& input);

    // The last plan (the last window's), for tests.
    const CardPlan& lastPlan() const { return plan_; }
    const MovePlanner& movePlanner() const { return move_; }

private:
    Decision decideHand(const PlanInput& input);

    Random& random_;
    SkillScoring* skills_;
    CardPlan plan_;
    MovePlanner move_;
};

}  // namespace quorvel::opponent
