#pragma once

#include <functional>

#include "battle/CardPlanner.h"
#include "opponent/Planner.h"

namespace quorvel::opponent {

// The computer opponent as the battle asks for it: reads the side's hand from the battle's state,
// plans it, and hands the plan back for the battle to apply (marks and the computer's turns). A
// move-step plan that chose nothing carries no move choice.
class BattlePlanner : public battle::CardPlanner {
public:
    // `random` is the battle's own, so a seed replays the same battle.
    explicit BattlePlanner(Random& random, SkillScoring* skills = nullptr) : planner_(random, skills) {}

    battle::CardDecision plan(const battle::BattleState& state, const battle::PlanRequest& request) override;

    void setSkillScoring(SkillScoring* skills) { planner_.setSkillScoring(skills); }

    // How a decision is waited for: handed the decision, it makes it (the window on a thread of
    // its own) and returns once it is made, with the battle's clock standing still meanwhile and
    // nothing else touching the battle or its scripts. Unset, the decision is made in place.
    std::function<void(const std::function<void()>& decide)> decideWith;

private:
    Planner planner_;
};

// What a plan reads of the battle for the request's side: its hand in hand order, front
// character, distance and plan size.
PlanInput readPlanInput(const battle::BattleState& state, const battle::PlanRequest& request);

}  // namespace quorvel::opponent
