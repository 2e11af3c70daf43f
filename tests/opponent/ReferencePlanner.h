#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "opponent/PlanTypes.h"
#include "platform/Random.h"

namespace quorvel::opponent::reference {

// A plain, literal transcription of the planning algorithm: pattern texts, a dedupe that
// compares every pattern with every earlier one face by face, a bubble sort, option rows built
// from texts. Slow on purpose; the tests hold the fast planner to its choices and random draws.
// The one difference kept from the fast planner is the mended window count.
//
// The skill scoring sees each plan as its tables: pattern texts ("0" as it lies, "1" turned),
// the sums by kind (1..5), the used marks and the scores it may change.
struct ScoringPlan {
    int side = 2;
    PlanMode mode = PlanMode::Attack;
    int distance = 1;
    bool lookahead = false;
    const std::vector<HandCard>& hand;
    const std::vector<std::string>& patterns;
    const std::vector<std::array<int, 6>>& sums;
    std::vector<std::vector<int>>& used;
    std::vector<int>& scores;
};
using Scoring = std::function<void(ScoringPlan&)>;

// What a decision found on the way, for a closer look than its choice: the best score of its last
// plan (the last window's) and, when the movement planner ran, each way's look-ahead scores near
// and far in row order (staying last) and staying's defence.
struct DecisionTrace {
    int lastBest = 0;
    std::vector<std::array<int, 2>> lookahead;
    int stayDefence = 0;
};

Decision decide(const PlanInput& input, Random& random, const Scoring& scoring = {}, DecisionTrace* trace = nullptr);

}  // namespace quorvel::opponent::reference
