#pragma once

namespace quorvel::opponent {

class CardPlan;
struct PlanRequest;

// The front character's skills' say in a plan: called once per plan after the base scores and
// before the choice, it may change any pattern's score (also below 0) and mark further cards
// used. The skill scripts answer here once scripting exists; until then no scorer is installed
// and the base scores stand.
class SkillScoring {
public:
    virtual ~SkillScoring() = default;
    virtual void score(CardPlan& plan, const PlanRequest& request) = 0;
};

}  // namespace quorvel::opponent
