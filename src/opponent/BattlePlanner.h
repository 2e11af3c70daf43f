#pragma once

#include <array>
#include <functional>
#include <vector>

#include "battle/CardPlanner.h"
#include "opponent/Planner.h"

namespace quorvel::battle {
class Battle;
}

namespace quorvel::opponent {

// The computer opponent as the battle asks for it: reads the side's hand from the card table,
// plans it, and leaves the plan in the table (marks and the computer's turns). The move choice of
// a move-step plan is kept for the battle's next planMove; a plan that chose nothing leaves the
// side's choice as it was.
class BattlePlanner : public battle::CardPlanner {
public:
    // `random` is the battle's own, so a seed replays the same battle.
    explicit BattlePlanner(Random& random, SkillScoring* skills = nullptr) : planner_(random, skills) {}

    void planCards(battle::Battle& battle, int side, battle::AIPlanMode mode, bool lastFight) override;
    int planMove(battle::Battle& battle, int side) override;

    void setSkillScoring(SkillScoring* skills) { planner_.setSkillScoring(skills); }

    // The front character's buffs that change its move value, in collection order; by default
    // those the script layer holds, through the battle's scripted events.
    std::function<std::vector<MoveStatus>(const battle::Battle&, int side)> frontStatuses;

    // How a decision is waited for: handed the decision, it makes it (the window on a thread of
    // its own) and returns once it is made, with the battle's clock standing still meanwhile and
    // nothing else touching the battle or its scripts. Unset, the decision is made in place.
    std::function<void(const std::function<void()>& decide)> decideWith;

private:
    static constexpr int kNoDecision = -1;
    Planner planner_;
    std::array<int, 3> moveChoice_{kNoDecision, kNoDecision, kNoDecision};  // by side
};

// What a plan reads of the battle for `side`: its hand in hand order, front character, distance
// and the plan size of the options.
PlanInput readPlanInput(battle::Battle& battle, int side, PlanMode mode, bool lastFight);

// Leaves a decision in the card table: the computer's cards are turned as planned and marked "1";
// the player's are marked "4" (turn over first) or "3" (play as it lies).
void applyDecision(battle::Battle& battle, int side, const Decision& decision);

}  // namespace quorvel::opponent
