#pragma once

#include <string>
#include <vector>

#include "battle/CardKind.h"

namespace quorvel::opponent {

// What a plan is for.
// Numbered as the battle's plan modes.
enum class PlanMode { Attack = battle::kPlanAttack, Defence = battle::kPlanDefence, Move = battle::kPlanMove };

// The kinds a planner counts are the battle's, and so is the rule of which face counts.
using battle::CardKind;
using battle::cardKindOf;
using battle::kCountedKinds;
// Whether `kind` counts for a plan of `mode` at `distance`.
inline bool faceCounts(CardKind kind, PlanMode mode, int distance) {
    return battle::faceCounts(kind, static_cast<battle::AIPlanMode>(mode), distance);
}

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

// Move-step choice codes are the battle's.
using battle::MoveChoiceCode;
using battle::kMoveNone;
using battle::kMoveAway;
using battle::kMoveRest;
using battle::kMoveCloser;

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
