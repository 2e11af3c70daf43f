#include "opponent/MovePlanner.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "opponent/PlanSize.h"
#include "opponent/SkillScoring.h"
#include "platform/Random.h"

namespace quorvel::opponent {

namespace {

int contribution(const PlanFace& face, const PlanRequest& request) {
    return faceCounts(face.kind, request.mode, request.distance) ? face.value : 0;
}

}  // namespace

// Without skills a plan's best score is separable: each kept card adds the better of its two
// faces, and the plan draws among equals exactly when a kept card scores the same either way
// while showing different faces (turning it gives a second best multiset the dedupe keeps).
// When that best sum is below 0 no way reaches 0: nothing is chosen and nothing drawn. It holds
// while the ATK added to a positive sum is not negative; otherwise the full plan runs.
PlanRequest MovePlanner::passRequest(int pass, const PlanInput& input) {
    const PlanMode mode = pass == kStayPass ? PlanMode::Defence : PlanMode::Attack;
    const int distance = pass == kNearPass ? 1 : pass == kFarPass ? 3 : input.distance;
    return {input.side, mode, distance, clampCardValue(input.frontAtk), true};
}

bool MovePlanner::prepareQuickLook(std::span<const PlanCard> hand, const PlanInput& input) {
    if (clampCardValue(input.frontAtk) < 0) return false;
    for (int p = 0; p < kPasses; ++p) {
        const PlanRequest request = passRequest(p, input);
        quick_[p].bonus = request.mode == PlanMode::Attack ? clampCardValue(input.frontAtk) : 0;
        quick_[p].freeChoice = 0;
        for (std::size_t c = 0; c < hand.size(); ++c) {
            const int a = contribution(hand[c].face[0], request);
            const int b = contribution(hand[c].face[1], request);
            quick_[p].best[c] = std::max(a, b);
            if (a == b && hand[c].face[0].id != hand[c].face[1].id) quick_[p].freeChoice |= 1U << c;
        }
    }
    return true;
}

namespace {

// Statuses come from scripts: no sum of them may overflow.
std::int64_t applyStatuses(std::int64_t value, const PlanInput& input, bool lastStand) {
    for (const MoveStatus& status : input.frontStatuses) {
        if (status.identifier == kBuffMoveMinus) value -= status.value;
        else if (status.identifier == kBuffMovePlus) value += status.value;
        else if (status.identifier == kBuffRooted) value = -100;
        else if (lastStand && status.identifier == kBuffLastStand && input.frontHp == 1) value = -100;
        value = std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX);
    }
    return value;
}

}  // namespace

int MovePlanner::moveValue(int moveSum, const PlanInput& input) {
    return static_cast<int>(applyStatuses(moveSum, input, true));
}

int MovePlanner::moveBonus(const PlanInput& input) {
    return static_cast<int>(applyStatuses(0, input, false));
}

int MovePlanner::lookahead(std::span<const PlanCard> hand, std::uint32_t plays, int pass, const PlanInput& input,
                           Random& random, SkillScoring* skills) {
    const std::uint32_t keptMask = ((1U << hand.size()) - 1) & ~plays;
    if (keptMask == 0) return 0;
    if (quick_[pass].ready) {
        const QuickPass& q = quick_[pass];
        int sum = 0;
        for (std::uint32_t bits = keptMask; bits != 0; bits &= bits - 1) sum += q.best[std::countr_zero(bits)];
        if (sum < 0) return 0;
        if (q.freeChoice & keptMask) random.next();  // the full plan's pick among equals
        return sum > 0 ? sum + q.bonus : 0;
    }
    kept_.clear();
    for (std::size_t c = 0; c < hand.size(); ++c)
        if ((keptMask >> c) & 1U) kept_.push_back(hand[c]);
    return scratch_.bestScore(kept_, passRequest(pass, input), random, skills);
}

Decision MovePlanner::plan(const CardPlan& stepPlan, const PlanInput& input, Random& random,
                           SkillScoring* skills) {
    Decision decision;
    options_.clear();
    stayDefence_ = 0;
    const int n = stepPlan.cardCount();
    const int chosen = stepPlan.chosen();
    if (n < 1 || chosen == CardPlan::kNoChoice) return decision;

    const int moveSum = stepPlan.kindSum(chosen, CardKind::Move);
    if (moveValue(moveSum, input) < 2) {
        decision.moveChoice = kMoveRest;
        stepPlan.appendChosen(input.lastFight, decision.play);
        return decision;
    }

    // The hand as it lies now; the lookahead may turn any kept card.
    std::vector<PlanCard> hand(n);
    std::vector<int> movable;
    for (int c = 0; c < n; ++c) {
        hand[c] = stepPlan.card(c);
        const PlanFace& face = stepPlan.faceInUse(chosen, c);
        if (face.kind == CardKind::Move && !stepPlan.used(chosen, c)) movable.push_back(c);
    }
    const int m = static_cast<int>(movable.size());
    // A pass that asks no skill has the base scores only, and the quick look holds for it.
    const bool quick = prepareQuickLook(hand, input);
    for (int p = 0; p < kPasses; ++p) quick_[p].ready = quick && !(skills && skills->asks(passRequest(p, input)));
    const std::uint32_t subsets = 1U << m;

    // What every way plays alike: the cards the plan uses.
    MoveOption common;
    for (int c = 0; c < n; ++c) {
        if (!stepPlan.used(chosen, c)) continue;
        common.plays |= 1U << c;
        const PlanFace& face = stepPlan.faceInUse(chosen, c);
        if (face.kind == CardKind::Move) {
            common.moveSum += face.value;
            ++common.moveCards;
        }
    }
    // Non-empty subsets by size, each size in counting order (a counting sort by size), then
    // staying. Subset bit m-1-j stands for movable card j.
    std::array<std::uint32_t, kMaxPlanSize + 2> firstOfSize{};
    for (std::uint32_t p = 1; p < subsets; ++p) ++firstOfSize[std::popcount(p) + 1];
    for (int size = 1; size <= m + 1; ++size) firstOfSize[size] += firstOfSize[size - 1];
    options_.assign(subsets, common);
    for (std::uint32_t p = 1; p < subsets; ++p) {
        MoveOption& option = options_[firstOfSize[std::popcount(p)]++];
        for (int j = 0; j < m; ++j) {
            if (!((p >> (m - 1 - j)) & 1U)) continue;
            option.plays |= 1U << movable[j];
            option.moveSum += stepPlan.faceInUse(chosen, movable[j]).value;
            ++option.moveCards;
        }
    }

    for (std::size_t r = 0; r < options_.size(); ++r) {
        MoveOption& option = options_[r];
        option.nearScore = lookahead(hand, option.plays, kNearPass, input, random, skills);
        option.farScore = lookahead(hand, option.plays, kFarPass, input, random, skills);
    }
    const MoveOption& stayOption = options_.back();
    stayDefence_ = lookahead(hand, stayOption.plays, kStayPass, input, random, skills);

    int near = 0, far = 0;
    bool anyFeasible = false;
    const std::int64_t bonus = moveBonus(input);
    for (MoveOption& option : options_) {
        option.feasible = option.moveSum + bonus >= 2;
        if (!option.feasible) continue;
        anyFeasible = true;
        near = std::max(near, option.nearScore);
        far = std::max(far, option.farScore);
    }

    const MoveOption* taken = &stayOption;
    decision.moveChoice = kMoveRest;
    // With no feasible way there is nothing to move with: the side rests.
    if (anyFeasible) {
        int target = 0;
        int MoveOption::*score = nullptr;
        if (near >= far && near >= stayDefence_) {
            decision.moveChoice = kMoveCloser;
            score = &MoveOption::nearScore;
            target = near;
        } else if (far >= near && far >= stayDefence_) {
            decision.moveChoice = kMoveAway;
            score = &MoveOption::farScore;
            target = far;
        }
        if (score) {
            // Among equal lookaheads: most move cards, then the largest move sum, then chance.
            std::vector<const MoveOption*> candidates;
            for (const MoveOption& option : options_)
                if (option.feasible && option.*score == target) candidates.push_back(&option);
            int most = candidates.front()->moveCards;
            for (const MoveOption* option : candidates) most = std::max(most, option->moveCards);
            std::erase_if(candidates, [most](const MoveOption* o) { return o->moveCards != most; });
            int largest = candidates.front()->moveSum;
            for (const MoveOption* option : candidates) largest = std::max(largest, option->moveSum);
            if (candidates.size() > 1)
                std::erase_if(candidates, [largest](const MoveOption* o) { return o->moveSum != largest; });
            taken = candidates.size() > 1 ? candidates[random.choose(static_cast<int>(candidates.size())) - 1]
                                          : candidates.front();
        }
    }

    for (int c = 0; c < n; ++c)
        if ((taken->plays >> c) & 1U) decision.play.push_back({hand[c].row, stepPlan.turned(chosen, c)});
    return decision;
}

}  // namespace quorvel::opponent
