/*
 * Describes the action cards' faces and how many of each a stage's deck holds. actionCardFaces is
 * a fixed table indexed by face number, with entry 0 an empty face. faceOfPicture maps a picture
 * name back to that number by searching the table, and stageDeck turns one row of per-face limits
 * into a deck and its total size. The event-card helpers map a face kind to an event card kind and
 * say in which battle phase that kind may be played.
 */
#include "battle/ActionCards.h"

#include "battle/BattleState.h"

namespace quorvel::battle {

// Each face has two halves, each a kind and a value, plus a picture name. Index 0 is left empty so
// that a face number from 1 to kFaceCount indexes the table directly and 0 can mean no face.
const std::array<ActionCardFace, kFaceCount + 1>& actionCardFaces() {
    // Built once on the first call; the returned reference stays valid for the rest of the
    // program.
    static const std::array<ActionCardFace, kFaceCount + 1> faces{{
        {FaceKind::None, 0, FaceKind::None, 0, ""},
        {FaceKind::Move, 1, FaceKind::Spear, 1, "021"},
        {FaceKind::Move, 1, FaceKind::Spear, 2, "019"},
        {FaceKind::Move, 1, FaceKind::Spear, 3, "017"},
        {FaceKind::Move, 1, FaceKind::Defence, 1, "025"},
        {FaceKind::Move, 1, FaceKind::Defence, 2, "024"},
        {FaceKind::Move, 1, FaceKind::Defence, 3, "023"},
        {FaceKind::Move, 2, FaceKind::Special, 3, "026"},
        {FaceKind::Move, 3, FaceKind::Move, 3, "027"},
        {FaceKind::Sword, 6, FaceKind::Sword, 6, "001"},
        {FaceKind::Sword, 1, FaceKind::Spear, 1, "011"},
        {FaceKind::Sword, 2, FaceKind::Spear, 1, "007"},
        {FaceKind::Sword, 2, FaceKind::Spear, 2, "006"},
        {FaceKind::Sword, 3, FaceKind::Spear, 3, "004"},
        {FaceKind::Sword, 5, FaceKind::Spear, 5, "028"},
        {FaceKind::Sword, 1, FaceKind::Defence, 1, "012"},
        {FaceKind::Sword, 2, FaceKind::Defence, 1, "009"},
        {FaceKind::Sword, 2, FaceKind::Defence, 2, "008"},
        {FaceKind::Sword, 3, FaceKind::Defence, 3, "005"},
        {FaceKind::Sword, 1, FaceKind::Special, 1, "013"},
        {FaceKind::Sword, 2, FaceKind::Special, 1, "010"},
        {FaceKind::Sword, 4, FaceKind::Special, 1, "003"},
        {FaceKind::Sword, 5, FaceKind::Special, 2, "002"},
        {FaceKind::Spear, 4, FaceKind::Spear, 4, "015"},
        {FaceKind::Spear, 2, FaceKind::Special, 1, "020"},
        {FaceKind::Spear, 3, FaceKind::Special, 2, "018"},
        {FaceKind::Spear, 4, FaceKind::Special, 1, "016"},
        {FaceKind::Spear, 5, FaceKind::Special, 2, "014"},
        {FaceKind::Defence, 5, FaceKind::Defence, 5, "022"},
        {FaceKind::Defence, 3, FaceKind::Special, 5, "029"},
    }};
    return faces;
}

namespace {
using Limits = std::array<int, kFaceCount>;
// Rows of the stage table, faces 1..29; the default row is entry 4's.
constexpr std::array<Limits, 15> kStageLimits{{
    {},  // unused
    {6, 2, 2, 4, 2, 1, 3, 0, 1, 0, 2, 2, 2, 1, 2, 2, 2, 2, 1, 1, 2, 2, 1, 1, 1, 2, 2, 1, 0},
    {6, 2, 2, 6, 2, 1, 2, 0, 0, 4, 2, 2, 2, 0, 4, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0},
    {4, 2, 2, 2, 2, 1, 3, 0, 1, 4, 2, 2, 2, 1, 4, 2, 2, 2, 1, 1, 2, 2, 1, 1, 1, 2, 2, 1, 1},
    {6, 2, 2, 6, 2, 1, 3, 0, 1, 4, 2, 2, 2, 0, 4, 2, 2, 2, 1, 1, 2, 2, 1, 1, 1, 2, 2, 1, 0},
    {2, 2, 2, 6, 2, 1, 3, 1, 1, 4, 2, 2, 2, 1, 4, 2, 2, 2, 1, 1, 2, 2, 1, 1, 1, 2, 2, 1, 0},
    {6, 2, 2, 6, 2, 1, 3, 1, 1, 2, 2, 2, 2, 1, 2, 2, 2, 2, 0, 0, 2, 2, 1, 1, 1, 1, 2, 0, 1},
    {6, 2, 1, 6, 2, 1, 2, 1, 1, 2, 2, 2, 2, 1, 4, 2, 2, 2, 1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1},
    {6, 2, 2, 6, 2, 1, 3, 0, 1, 4, 2, 2, 2, 0, 4, 2, 2, 2, 1, 1, 2, 2, 1, 1, 1, 2, 2, 1, 0},
    {2, 0, 2, 2, 0, 1, 2, 1, 1, 4, 2, 2, 2, 1, 4, 2, 2, 2, 1, 1, 2, 2, 1, 1, 1, 2, 2, 1, 1},
    {6, 2, 2, 6, 2, 1, 3, 1, 1, 4, 2, 2, 2, 0, 4, 2, 2, 2, 1, 1, 2, 2, 1, 1, 0, 1, 0, 1, 0},
    {6, 2, 2, 6, 2, 1, 3, 0, 1, 4, 2, 2, 2, 1, 2, 0, 2, 2, 0, 0, 1, 1, 1, 1, 1, 2, 2, 1, 0},
    {6, 1, 1, 3, 2, 1, 2, 0, 1, 4, 2, 2, 1, 1, 2, 2, 2, 2, 1, 1, 2, 2, 1, 1, 1, 2, 1, 1, 1},
    {6, 2, 2, 3, 2, 1, 3, 1, 1, 3, 1, 1, 0, 1, 4, 2, 2, 2, 1, 1, 2, 2, 1, 1, 1, 2, 2, 1, 1},
    {0, 2, 2, 2, 2, 1, 3, 1, 1, 0, 2, 2, 2, 1, 0, 2, 2, 2, 1, 1, 2, 2, 1, 1, 1, 2, 2, 1, 1},
}};
}  // namespace

StageDeck stageDeck(int stageEntry) {
    // Entries outside 1..14 fall back to row 4, so row 0 is never read. For example, stageEntry 0
    // or 15 both give row 4's deck.
    const int entry = (stageEntry >= 1 && stageEntry <= 14 && stageEntry != 4) ? stageEntry : 4;
    StageDeck deck;
    for (int f = 1; f <= kFaceCount; ++f) {
        // Row columns start at face 1, so face f reads column f-1. The size is the sum of the
        // limits: row 4 gives 6+2+2+6+… = 57 cards.
        deck.limits[f] = kStageLimits[entry][f - 1];
        deck.size += deck.limits[f];
    }
    return deck;
}

int faceOfPicture(const std::string& picture) {
    const auto& faces = actionCardFaces();
    // Starts at 1, so the empty picture of entry 0 never matches. An unknown or empty name returns
    // 0, and the first matching face wins.
    for (int f = 1; f <= kFaceCount; ++f)
        if (picture == faces[f].picture) return f;
    return 0;
}

EventCardKind eventCardKind(FaceKind faceKind) {
    // Only these four kinds are event cards. Every other kind gives None, including each kind used
    // in the face table.
    switch (faceKind) {
        case FaceKind::Draw: return EventCardKind::Draw;
        case FaceKind::Brk: return EventCardKind::Brk;
        case FaceKind::Hpl: return EventCardKind::Hpl;
        case FaceKind::Hpw: return EventCardKind::Hpw;
        default: return EventCardKind::None;
    }
}

bool eventCardUsable(EventCardKind kind, int battlePhase) {
    if (kind == EventCardKind::None) return false;
    // Brk may be played only while the player or the computer attacks; the other event kinds may
    // be played in any phase.
    if (kind != EventCardKind::Brk) return true;
    return battlePhase == kPhasePlayerAttacks || battlePhase == kPhaseComputerAttacks;
}

}  // namespace quorvel::battle
