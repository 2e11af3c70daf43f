/*
 * Maps kind texts to CardKind and FaceKind values and back, stops the program on a table index out
 * of range, and erases the battle-owned tables when a match starts.
 */
#include "battle/BattleState.h"

#include <cstdio>
#include <cstdlib>

namespace quorvel::battle {

CardKind cardKindOf(const std::string& kind) {
    if (kind == kKindSword) return CardKind::Sword;
    if (kind == kKindDefence) return CardKind::Defence;
    if (kind == kKindMove) return CardKind::Move;
    if (kind == kKindSpecial) return CardKind::Special;
    if (kind == kKindSpear) return CardKind::Spear;
    return CardKind::Other;
}

namespace {
// A text's index here is its FaceKind value; element 0 is the empty text of FaceKind::None.
constexpr const char* kFaceKindTexts[] = {"", kKindSword, kKindDefence, kKindMove, kKindSpecial, kKindSpear,
                                          "DRAW", "BRK", "HPL", "HPW"};
}  // namespace

// The search starts at index 1 so the empty element never matches; an empty or unknown text gives
// None.
FaceKind faceKindOf(std::string_view text) {
    if (text.empty()) return FaceKind::None;
    for (std::size_t k = 1; k < std::size(kFaceKindTexts); ++k)
        if (text == kFaceKindTexts[k]) return static_cast<FaceKind>(k);
    return FaceKind::None;
}

// Has no range check, so `kind` must be one of the table's indexes.
const char* faceKindText(FaceKind kind) { return kFaceKindTexts[static_cast<std::size_t>(kind)]; }

// Only the five faces shared with CardKind carry over; every other face, draw and event faces
// included, gives Other.
CardKind cardKindOf(FaceKind kind) {
    switch (kind) {
        case FaceKind::Sword: return CardKind::Sword;
        case FaceKind::Defence: return CardKind::Defence;
        case FaceKind::Move: return CardKind::Move;
        case FaceKind::Special: return CardKind::Special;
        case FaceKind::Spear: return CardKind::Spear;
        default: return CardKind::Other;
    }
}

// Reports on stderr, then aborts, so it never returns to the caller.
void countedIndexOutOfRange(int n, int count) {
    std::fprintf(stderr, "battle state: index %d outside 1 to %d\n", n, count);
    std::abort();
}

void gameStateReset(BattleState& s) {
    // The four HP tables share one type, so a single loop through pointers resets them all.
    for (auto* table : {&s.hp, &s.hpMax, &s.hpLabel, &s.cardPanelHp}) *table = {};
    s.handOrder = {};
    s.fieldCount = {};
    s.handCount = {};
    s.skillLamp = {};
    s.hpBarStep = {};
    s.cards.clear();
    s.handLimit = {};
    for (auto& list : s.cardSortBuffer) list = {};
    s.changeRequests = {};
    s.fightRecord = FightRecord{};
    s.deckTally = {};
    s.cardRows = {};
    s.battleImage = {};
    s.fadingFigures = 0;
    s.fell = {};
    s.cardClickArmed = 0;
    s.cardPickArmed = 0;
    s.defeatCheckStage = kDefeatCheckNone;
    s.battleWinner = 0;
    s.moveChoice = 0;
    s.comActedFlag = 0;
    s.diceForFight = 0;
    s.adjustments = StepAdjustments{};
    // Not erased, so they keep what the previous battle left: phase, initiative, card rotation, the
    // move totals and values, the computer's DEF flag, the formula locks and lists, the queues.
}

}  // namespace quorvel::battle
