#pragma once

#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "opponent/PlanSize.h"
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

using KindSums = std::array<int, kCountedKinds + 1>;  // by kind; slot 0 collects the kinds not summed

// A pattern as the skill scoring reads it: which of the plan's n cards it turns and what its faces
// in use add up to.
struct PatternView {
    std::uint32_t turns = 0;  // bit n-1-k for hand position k
    const KindSums* sums = nullptr;
    int n = 0;

    bool turned(int k) const { return (turns >> (n - 1 - k)) & 1U; }
    int kindSum(CardKind kind) const { return (*sums)[static_cast<std::size_t>(kind)]; }
};

// The best score of patterns scored one by one (never below 0) and how many reach it, as a plan
// chooses among them.
struct PlanTally {
    int top = INT_MIN;
    int atTop = 0;

    void add(int score) {
        if (score > top) {
            top = score;
            atTop = 1;
        } else if (score == top) {
            ++atTop;
        }
    }
    int best() const { return top > 0 ? top : 0; }
    int candidates() const { return top >= 0 ? atTop : 0; }
};

// One plan over at most 14 cards: every way of turning them, each multiset of faces in use kept
// once (the lowest-numbered pattern of each), scored, and one of the best chosen at random. Its
// tables are kept between plans so that planning allocates nothing per pattern.
class CardPlan {
public:
    static constexpr int kNoChoice = -1;

    void run(std::span<const PlanCard> cards, const PlanRequest& request, Random& random,
             SkillScoring* skills);
    // Only the best score of such a plan, with the same draw among equals, for a look ahead: its
    // patterns are scored as they are walked and not kept (patternCount() is 0 after it).
    int bestScore(std::span<const PlanCard> cards, const PlanRequest& request, Random& random,
                  SkillScoring* skills);

    // Walks the patterns of the cards being planned in counting order, each set of faces in use
    // once (the lowest-numbered way). Everything a way adds up (its face multiset, kind sums and
    // raw score) changes by a fixed step per counter increment, so each way costs O(1) plus one
    // look into the set of multisets already seen.
    class Walk {
    public:
        // Up to this many numbers more that grow by a fixed amount per card turned can be carried
        // along (see track()).
        static constexpr int kChannels = 4;

        bool next() {
            while (++v_ < total_) {
                if (v_ != 0) advance(step_[static_cast<std::size_t>(std::countr_zero(v_))]);
                if (allDistinct_ || plan_.firstSeen(current_.key)) return true;
            }
            return false;
        }
        // Carries channel c along: `atZero` for the way that turns nothing, and byBit[b] more for
        // each turned card of counter bit b (hand position n-1-b). Set before the first next().
        void track(int c, int atZero, std::span<const int> byBit) {
            current_.channels[static_cast<std::size_t>(c)] = atZero;
            int undone = 0;
            for (std::size_t b = 0; b < byBit.size() && b < step_.size(); ++b) {
                step_[b].channels[static_cast<std::size_t>(c)] = byBit[b] - undone;
                undone += byBit[b];
            }
        }
        // The whole walk for a caller that needs of each way only its turns, base score and first
        // `Channels` channels: f(turns, score, channels) for each. The kind sums are not carried
        // along (the plan's sumsOf() reads them), and what is carried is kept where nothing else
        // reaches it.
        template <int Channels, typename F>
        void forEachScore(F&& f) {
            static_assert(Channels <= kChannels);
            Key key = current_.key;
            int raw = current_.score;
            std::array<int, Channels> channels{};
            for (std::size_t c = 0; c < channels.size(); ++c) channels[c] = current_.channels[c];
            for (std::uint32_t v = 0; v < total_; ++v) {
                if (v != 0) {
                    const Totals& step = step_[static_cast<std::size_t>(std::countr_zero(v))];
                    raw += step.score;
                    for (std::size_t c = 0; c < channels.size(); ++c) channels[c] += step.channels[c];
                    if (!allDistinct_) {
                        key += step.key;
                        if (!plan_.firstSeen(key)) continue;
                    }
                } else if (!allDistinct_) {
                    plan_.firstSeen(key);
                }
                f(v, attackBonus_ != 0 && raw > 0 ? raw + attackBonus_ : raw, std::as_const(channels));
            }
        }
        std::uint32_t turns() const { return v_; }
        const KindSums& sums() const { return current_.sums; }
        // The base score: the counting faces, and the ATK with an attack that scores.
        int score() const { return attackBonus_ != 0 && current_.score > 0 ? current_.score + attackBonus_ : current_.score; }

    private:
        friend class CardPlan;
        using Key = unsigned __int128;
        struct Totals {
            Key key = 0;
            int score = 0;
            KindSums sums{};
            std::array<int, kChannels> channels{};
        };
        void advance(const Totals& step) {
            current_.score += step.score;
            static_assert(kCountedKinds + 1 == 6 && kChannels == 4);
            current_.channels[0] += step.channels[0];
            current_.channels[1] += step.channels[1];
            current_.channels[2] += step.channels[2];
            current_.channels[3] += step.channels[3];
            current_.key += step.key;
            current_.sums[0] += step.sums[0];
            current_.sums[1] += step.sums[1];
            current_.sums[2] += step.sums[2];
            current_.sums[3] += step.sums[3];
            current_.sums[4] += step.sums[4];
            current_.sums[5] += step.sums[5];
        }
        static void add(Totals& to, const Totals& from, int sign) {
            to.key += sign > 0 ? from.key : -from.key;  // wraps; every finished total is exact
            to.score += sign * from.score;
            for (int k = 0; k <= kCountedKinds; ++k) to.sums[k] += sign * from.sums[k];
        }
        explicit Walk(CardPlan& plan) : plan_(plan) {}

        CardPlan& plan_;
        Totals current_;
        std::array<Totals, kMaxPlanSize> step_{};  // by counter bit b, hand position n-1-b
        std::uint32_t v_ = UINT32_MAX;             // the way shown; the first next() makes it 0
        std::uint32_t total_ = 0;
        bool allDistinct_ = false;
        int attackBonus_ = 0;
    };
    // The walk over the patterns of the cards loaded by run() or bestScore().
    Walk walk(const PlanRequest& request);
    // The kind sums of the faces a way turning `turns` shows.
    KindSums sumsOf(std::uint32_t turns) const;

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
    PatternView pattern(int i) const { return {patterns_[i], &sums_[i], n_}; }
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
    void load(std::span<const PlanCard> cards);
    // Whether a face multiset is new to the current walk; it is seen from now on.
    bool firstSeen(unsigned __int128 key);
    void buildPatterns(const PlanRequest& request);
    void choose(Random& random);

    int n_ = 0;
    std::vector<PlanCard> cards_;
    std::vector<std::uint32_t> patterns_;
    std::vector<KindSums> sums_;
    std::vector<std::uint32_t> used_;  // by counter bit, like the patterns
    std::vector<int> scores_;
    int best_ = 0;
    int candidates_ = 0;
    int chosen_ = kNoChoice;

    // The dedupe's open-addressed set of face multisets, cleared by generation, not by filling.
    std::vector<unsigned __int128> seenKeys_;
    std::vector<std::uint32_t> seenStamp_;
    std::uint32_t stamp_ = 0;
    std::size_t seenMask_ = 0;
};

}  // namespace quorvel::opponent
