/*
 * Shared builders for the planner tests. card() makes a hand card from two kind/value faces and a
 * row. ScriptedSkills replaces skill scoring with a lambda run over the plan, and counts its
 * calls.
 */
#pragma once

#include <functional>
#include <string>

#include "opponent/CardPlan.h"
#include "opponent/PlanTypes.h"
#include "opponent/SkillScoring.h"

namespace quorvel::opponent::test {

inline const std::string kSword = "ATK-劍";
inline const std::string kSpear = "ATK-槍";

inline HandCard card(const std::string& upKind, int upValue, const std::string& downKind, int downValue,
                     int row) {
    // Values pass through std::to_string, so face texts are plain decimal. A test needing text
    // like "01" builds a HandCard directly.
    return {{upKind, std::to_string(upValue)}, {downKind, std::to_string(downValue)}, row};
}

// Stands in for the skill scripts: runs a function over the plan.
class ScriptedSkills : public SkillScoring {
public:
    explicit ScriptedSkills(std::function<void(CardPlan&, const PlanRequest&)> body) : body_(std::move(body)) {}
    void score(CardPlan& plan, const PlanRequest& request) override {
        ++calls;
        // Counts only the calls whose request has lookahead set.
        if (request.lookahead) ++lookaheadCalls;
        body_(plan, request);
    }
    int calls = 0;
    int lookaheadCalls = 0;

private:
    std::function<void(CardPlan&, const PlanRequest&)> body_;
};

}  // namespace quorvel::opponent::test
