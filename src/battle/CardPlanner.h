#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorvel::battle {

struct BattleState;

// What a card-choosing step plans.
enum AIPlanMode { kPlanAttack = 1, kPlanDefence = 2, kPlanMove = 3 };

// Move choices of the move step.
enum MoveChoiceCode { kMoveNone = 0, kMoveAway = 1, kMoveRest = 2, kMoveCloser = 3, kMoveChange = 4 };

// A buff of the side's front character, as the scripts hold it.
struct PlanStatus {
    std::string identifier;
    int value = 0;
};

// What the battle asks a plan for. The front character's buffs are read by the battle, so the
// plan needs nothing but the battle's state besides.
struct PlanRequest {
    int side = 2;  // 1 the player (automatic play), 2 the computer
    AIPlanMode mode = kPlanAttack;
    // The plan is for the turn's second fight, so every card of the chosen pattern takes part.
    bool lastFight = false;
    int planSize = 7;                       // the options' plan size
    std::vector<PlanStatus> frontStatuses;  // in the order they were added
};

// A hand card the side plays, and whether it is turned over before.
struct PlannedCard {
    int row = 0;
    bool turnFirst = false;
    bool operator==(const PlannedCard&) const = default;
};

// A plan as the battle applies it: the cards in this order (for the computer, those to turn are
// turned and all are marked "1"; for the player they are marked "4", turn over first, or "3",
// play as it lies), and in the move step the move choice (MoveChoiceCode). Without a choice the
// side's choice stays as it was.
struct CardDecision {
    std::vector<PlannedCard> play;
    std::optional<int> moveChoice;
};

// The computer opponent as the battle sees it: asked when a side must choose its cards (and, in
// the move step, its move), for the computer and for the player's automatic play. It only reads
// the battle; the battle applies the decision once it is made, so the decision may be made away
// from the battle's thread.
class CardPlanner {
public:
    virtual ~CardPlanner() = default;

    // With an empty hand, or a side other than 1 or 2, the decision is empty.
    virtual CardDecision plan(const BattleState& state, const PlanRequest& request) = 0;
};

}  // namespace quorvel::battle
