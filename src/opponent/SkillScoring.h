#pragma once

namespace quorvel::opponent {

class CardPlan;
struct PlanRequest;
struct PlanTally;

// The front character's skills' say in a plan: called once per plan after the base scores and
// before the choice, it may change any pattern's score (also below 0) and mark further cards
// used. Without a scorer the base scores stand.
class SkillScoring {
public:
    virtual ~SkillScoring() = default;
    // A decision begins: what the scorer read of the battle for an earlier one is out of date.
    virtual void startDecision() {}
    // The decision is made (not called when a script's failure ended it).
    virtual void endDecision() {}
    // Whether a plan of this request would ask any skill at all; when not, score() changes
    // nothing and the planner may take its shortcuts.
    virtual bool asks(const PlanRequest&) const { return true; }
    virtual void score(CardPlan& plan, const PlanRequest& request) = 0;
    // For a plan of which only the best score counts: scores each of its patterns as the plan's
    // walk shows it, with the same effect as score(), into `tally`. False, having changed nothing
    // a script could see, when it cannot; the plan is then built and scored in full.
    virtual bool tally(CardPlan&, const PlanRequest&, PlanTally&) { return false; }
};

}  // namespace quorvel::opponent
