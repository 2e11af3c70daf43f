#pragma once

#include <string>
#include <vector>

namespace quorvel::opponent {

// What a plan is for.
enum class PlanMode { Attack = 1, Defence = 2, Move = 3 };

// The kinds a planner counts, numbered as the card sums are. Event-card kinds are Other.
enum class CardKind { Other = 0, Sword = 1, Defence = 2, Move = 3, Special = 4, Spear = 5 };
inline constexpr int kCountedKinds = 5;

CardKind cardKindOf(const std::string& kind);

// One face of a card exactly as the card table holds it: kind and value as text, because two
// faces are alike only when both texts are ("1" and "01" differ).
struct CardFace {
    std::string kind;
    std::string value;
};

// A hand card as it lies now: `up` is the face that counts, `down` the one a turn brings up.
struct HandCard {
    CardFace up;
    CardFace down;
    int row = 0;  // the card table row, handed back in the plan
};

// A buff of the front character that changes its move value, in collection order.
struct MoveStatus {
    std::string identifier;
    int value = 0;
};

inline constexpr const char* kBuffMovePlus = "BUFFN00301";
inline constexpr const char* kBuffMoveMinus = "BUFFN00302";
inline constexpr const char* kBuffLastStand = "BUFFN00501";
inline constexpr const char* kBuffRooted = "BUFFN00801";

// Move-step choice codes as the battle keeps them.
enum MoveChoiceCode { kMoveNone = 0, kMoveAway = 1, kMoveRest = 2, kMoveCloser = 3 };

// Everything a decision reads of the battle, for one side.
struct PlanInput {
    int side = 2;  // 1 the player (automatic play), 2 the computer
    PlanMode mode = PlanMode::Attack;
    int distance = 1;        // 1 short, 2 middle, 3 long
    bool lastFight = false;  // the second fight of the turn: every planned card takes part
    int frontAtk = 0;        // ATK of the side's front character
    int frontHp = 0;
    std::vector<MoveStatus> frontStatuses;
    std::vector<HandCard> hand;  // in hand order
    int planSize = 7;            // cards planned at once; see normalisePlanSize
};

// A card the side plays, and whether it is turned over before.
struct CardOrder {
    int row = 0;
    bool turnFirst = false;
    bool operator==(const CardOrder&) const = default;
};

struct Decision {
    std::vector<CardOrder> play;  // in hand order
    int moveChoice = kMoveNone;   // written only by a move-step decision
};

}  // namespace quorvel::opponent
