#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "opponent/CardPlan.h"
#include "opponent/PlanTypes.h"

namespace quorvel {
class Random;
}

namespace quorvel::opponent {

class SkillScoring;

// One way of playing the movable cards in the move step, with its lookahead.
struct MoveOption {
    std::uint32_t plays = 0;   // hand positions played, bit k for position k (0-based)
    int moveSum = 0;           // "MOV" values of the played faces
    int moveCards = 0;         // played cards whose face in use is "MOV"
    int nearScore = 0;         // best attack of the kept cards at distance 1
    int farScore = 0;          // ... at distance 3
    bool feasible = false;     // its move value with the statuses reaches 2
};

// After a move-step plan has chosen a pattern: can the side move, which way, and with which cards.
// Every way of playing the movable cards (unused "MOV" faces of the chosen pattern) is looked
// ahead: the cards it keeps are planned for an attack near and far, and staying also for a
// defence here. The best feasible way wins, ties going to moving closer, then away.
class MovePlanner {
public:
    Decision plan(const CardPlan& stepPlan, const PlanInput& input, Random& random, SkillScoring* skills);

    // The last plan's options, the stay option last (for tests and the curious).
    const std::vector<MoveOption>& options() const { return options_; }
    int stayDefence() const { return stayDefence_; }

    // The move value the chosen pattern gives with the front character's statuses; the side can
    // move when it reaches 2. A rooted status (or last stand at 1 HP) sets the value to -100.
    static int moveValue(int moveSum, const PlanInput& input);
    // What the statuses add to each way's move sum when the ways are weighed: there a rooted
    // status sets the addition, not the sum, to -100, and last stand plays no part.
    static int moveBonus(const PlanInput& input);

private:
    // The three looks: attack near, attack far, and for staying defence here.
    enum Pass { kNearPass, kFarPass, kStayPass, kPasses };
    struct QuickPass {
        std::array<int, 32> best{};   // by hand position: the better face's score
        std::uint32_t freeChoice = 0;  // positions that score alike either way with different faces
        int bonus = 0;
        bool ready = false;  // the pass may take the quick look
    };

    int lookahead(std::span<const PlanCard> hand, std::uint32_t plays, int pass, const PlanInput& input,
                  Random& random, SkillScoring* skills);
    static PlanRequest passRequest(int pass, const PlanInput& input);
    bool prepareQuickLook(std::span<const PlanCard> hand, const PlanInput& input);

    std::vector<MoveOption> options_;
    int stayDefence_ = 0;
    std::array<QuickPass, kPasses> quick_{};
    CardPlan scratch_;
    std::vector<PlanCard> kept_;
};

}  // namespace quorvel::opponent
