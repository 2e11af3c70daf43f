#pragma once

#include <array>
#include <string>

#include "battle/CardKind.h"

namespace quorvel::battle {

// One of the 29 two-faced action cards.
struct ActionCardFace {
    FaceKind upperKind;
    int upperValue;
    FaceKind lowerKind;
    int lowerValue;
    const char* picture;
};

inline constexpr int kFaceCount = 29;

// Faces 1..29 (element 0 unused).
const std::array<ActionCardFace, kFaceCount + 1>& actionCardFaces();

// The stage deck: its size and the limit of each face (element f for face f).
struct StageDeck {
    int size = 0;
    std::array<int, kFaceCount + 1> limits{};
};

// The deck of a map-list entry (1..14); entry 4 and anything else give the default deck.
StageDeck stageDeck(int stageEntry);

// The event-card kinds, numbered as the event-card layer numbers them.
enum class EventCardKind : int { None = 0, Draw = 1, Brk = 2, Hpl = 3, Hpw = 4 };
inline constexpr EventCardKind kEventCardKinds[] = {EventCardKind::Draw, EventCardKind::Brk, EventCardKind::Hpl,
                                                    EventCardKind::Hpw};
// The event-card kind of a card face, None for an action-card face.
EventCardKind eventCardKind(FaceKind faceKind);
// Whether an event card of `kind` can be used in the battle step `battlePhase`: a BRK card only
// in a fight step, the others in any.
bool eventCardUsable(EventCardKind kind, int battlePhase);

// The face whose picture number is `picture`, 0 when none.
int faceOfPicture(const std::string& picture);

}  // namespace quorvel::battle
