#include "battle/ActionCards.h"

#include "battle/BattleState.h"

namespace quorvel::battle {

const std::array<ActionCardFace, kFaceCount + 1>& actionCardFaces() {
    static const std::array<ActionCardFace, kFaceCount + 1> faces{{
        {"", 0, "", 0, ""},
        {kKindMove, 1, kKindSpear, 1, "021"},
        {kKindMove, 1, kKindSpear, 2, "019"},
        {kKindMove, 1, kKindSpear, 3, "017"},
        {kKindMove, 1, kKindDefence, 1, "025"},
        {kKindMove, 1, kKindDefence, 2, "024"},
        {kKindMove, 1, kKindDefence, 3, "023"},
        {kKindMove, 2, kKindSpecial, 3, "026"},
        {kKindMove, 3, kKindMove, 3, "027"},
        {kKindSword, 6, kKindSword, 6, "001"},
        {kKindSword, 1, kKindSpear, 1, "011"},
        {kKindSword, 2, kKindSpear, 1, "007"},
        {kKindSword, 2, kKindSpear, 2, "006"},
        {kKindSword, 3, kKindSpear, 3, "004"},
        {kKindSword, 5, kKindSpear, 5, "028"},
        {kKindSword, 1, kKindDefence, 1, "012"},
        {kKindSword, 2, kKindDefence, 1, "009"},
        {kKindSword, 2, kKindDefence, 2, "008"},
        {kKindSword, 3, kKindDefence, 3, "005"},
        {kKindSword, 1, kKindSpecial, 1, "013"},
        {kKindSword, 2, kKindSpecial, 1, "010"},
        {kKindSword, 4, kKindSpecial, 1, "003"},
        {kKindSword, 5, kKindSpecial, 2, "002"},
        {kKindSpear, 4, kKindSpear, 4, "015"},
        {kKindSpear, 2, kKindSpecial, 1, "020"},
        {kKindSpear, 3, kKindSpecial, 2, "018"},
        {kKindSpear, 4, kKindSpecial, 1, "016"},
        {kKindSpear, 5, kKindSpecial, 2, "014"},
        {kKindDefence, 5, kKindDefence, 5, "022"},
        {kKindDefence, 3, kKindSpecial, 5, "029"},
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
    const int entry = (stageEntry >= 1 && stageEntry <= 14 && stageEntry != 4) ? stageEntry : 4;
    StageDeck deck;
    for (int f = 1; f <= kFaceCount; ++f) {
        deck.limits[f] = kStageLimits[entry][f - 1];
        deck.size += deck.limits[f];
    }
    return deck;
}

int faceOfPicture(const std::string& picture) {
    const auto& faces = actionCardFaces();
    for (int f = 1; f <= kFaceCount; ++f)
        if (picture == faces[f].picture) return f;
    return 0;
}

EventCardKind eventCardKind(const std::string& faceKind) {
    if (faceKind == "DRAW") return EventCardKind::Draw;
    if (faceKind == "BRK") return EventCardKind::Brk;
    if (faceKind == "HPL") return EventCardKind::Hpl;
    if (faceKind == "HPW") return EventCardKind::Hpw;
    return EventCardKind::None;
}

bool eventCardUsable(EventCardKind kind, int battlePhase) {
    if (kind == EventCardKind::None) return false;
    if (kind != EventCardKind::Brk) return true;
    return battlePhase == kPhasePlayerAttacks || battlePhase == kPhaseComputerAttacks;
}

}  // namespace quorvel::battle
