#pragma once

#include <array>
#include <string>

namespace quorvel::battle {

// One of the 29 two-faced action cards.
struct ActionCardFace {
    const char* upperKind;
    int upperValue;
    const char* lowerKind;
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

// The face whose picture number is `picture`, 0 when none.
int faceOfPicture(const std::string& picture);

}  // namespace quorvel::battle
