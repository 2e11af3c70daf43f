#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "opponent/PlanTypes.h"

namespace quorvel {
class Random;
}

namespace quorvel::opponent {

class SkillScoring;

// A hand card reduced to what the hot loop needs: per face the kind, the value as a number and
// a small id that is equal exactly when the faces' texts are.
struct PlanFace {
    CardKind kind = CardKind::Other;
    int value = 0;
    int id = 0;
};

struct PlanCard {
    std::array<PlanFace, 2> face;  // [0] as it lies, [1] turned over
    int row = 0;
    const HandCard* source = nullptr;  // the texts, for the skill scoring
};

// Interns the faces of a hand once, so plans compare small ids instead of texts.
std::vector<PlanCard> toPlanCards(std::span<const HandCard> hand);

struct PlanRequest {
    int side = 2;
    PlanMode mode = PlanMode::Attack;
    int distance = 1;
    int frontAtk = 0;
    bool lookahead = false;  // the movement planner's look at the cards kept in hand
};

// One plan over at most 14 cards: every way of turning them, each multiset of faces in use kept
// once (the lowest-numbered pattern of each), scored, and one of the best chosen at random. Its
// tables are kept between plans so that planning allocates nothing per pattern.
class CardPlan {
public:
    static constexpr int kNoChoice = -1;

    void run(std::span<const PlanCard> cards, const PlanRequest& request, Random& random,
             SkillScoring* skills);

    int cardCount() const { return n_; }
    const PlanCard& card(int k) const { return cards_[k]; }
    // Surviving patterns, renumbered 0..count-1 in their original order.
    int patternCount() const { return static_cast<int>(patterns_.size()); }
    // Whether pattern i turns hand position k (0-based) over.
    bool turned(int i, int k) const { return (patterns_[i] >> (n_ - 1 - k)) & 1U; }
    // All of pattern i's turns: bit n-1-k for hand position k.
    std::uint32_t turns(int i) const { return patterns_[i]; }
    const PlanFace& faceInUse(int i, int k) const { return cards_[k].face[turned(i, k) ? 1 : 0]; }
    int kindSum(int i, CardKind kind) const { return sums_[i][static_cast<int>(kind)]; }
    bool used(int i, int k) const { return (used_[i] >> (n_ - 1 - k)) & 1U; }
    void markUsed(int i, int k) { used_[i] |= 1U << (n_ - 1 - k); }
    int score(int i) const { return scores_[i]; }
    void setScore(int i, int score) { scores_[i] = score; }

    // The choice: the best score (never below 0), the number of patterns that reach it, and the
    // chosen pattern or kNoChoice when every score is below 0.
    int best() const { return best_; }
    int candidateCount() const { return candidates_; }
    int chosen() const { return chosen_; }

    // The cards of the chosen pattern that take part: those it uses, or all with `everyCard`.
    void appendChosen(bool everyCard, std::vector<CardOrder>& out) const;

private:
    void buildPatterns(const PlanRequest& request);
    void choose(Random& random);

    int n_ = 0;
    std::vector<PlanCard> cards_;
    std::vector<std::uint32_t> patterns_;
    std::vector<std::array<int, kCountedKinds + 1>> sums_;
    std::vector<std::uint32_t> used_;  // by counter bit, like the patterns
    std::vector<int> scores_;
    int best_ = 0;
    int candidates_ = 0;
    int chosen_ = kNoChoice;

    // The dedupe's open-addressed set of face multisets, cleared by generation, not by filling.
    std::vector<unsigned __int128> seenKeys_;
    std::vector<std::uint32_t> seenStamp_;
    std::uint32_t stamp_ = 0;
};

}  // namespace quorvel::opponent
