#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "battle/CardPlanner.h"

namespace quorvel::battle {

// Card kinds as the card table writes them; the first five index the card sums in this order.
inline constexpr const char* kKindSword = "ATK-劍";
inline constexpr const char* kKindDefence = "DEF";
inline constexpr const char* kKindMove = "MOV";
inline constexpr const char* kKindSpecial = "SPE";
inline constexpr const char* kKindSpear = "ATK-槍";

// The action-card kinds, numbered as the card sums are. Event-card kinds are Other.
enum class CardKind { Other = 0, Sword = 1, Defence = 2, Move = 3, Special = 4, Spear = 5 };
inline constexpr int kCountedKinds = 5;

CardKind cardKindOf(const std::string& kind);

// A card face's kind: the action-card kinds and the event-card kinds, a closed set of texts.
enum class FaceKind : std::uint8_t { None, Sword, Defence, Move, Special, Spear, Draw, Brk, Hpl, Hpw };
// The kind of a face text; any text outside the set (and "") is None.
FaceKind faceKindOf(std::string_view text);
// The text of a kind, "" for None.
const char* faceKindText(FaceKind kind);
CardKind cardKindOf(FaceKind kind);

// Whether a face of `kind` counts towards what a side's cards are played for at `distance`:
// an attack counts swords at short distance and spears beyond it, a defence its DEF cards, a
// move its MOV cards. The battle's totals and both planners count by this one rule.
constexpr bool faceCounts(CardKind kind, AIPlanMode use, int distance) {
    switch (use) {
        case kPlanAttack:
            return distance == 1 ? kind == CardKind::Sword : distance > 1 && kind == CardKind::Spear;
        case kPlanDefence:
            return kind == CardKind::Defence;
        case kPlanMove:
            return kind == CardKind::Move;
    }
    return false;
}

}  // namespace quorvel::battle
