#pragma once

#include <array>
#include <string>

#include "battle/CardKind.h"

namespace quorvel::battle {

inline constexpr int kMaxCardRows = 999;

// Card places.
enum CardPlace { kNoPlace = 0, kInHand = 1, kOnField = 2, kDiscarded = 3, kInDeck = 4, kOutOfPlay = 5 };

// Play marks.
enum CardMark {
    kMarkNone = 0,           // as dealt or taken back
    kMarkComputerChosen = 1, // a computer card the opponent chose to play
    kMarkComputerPlayed = 2, // a computer card played onto the field
    kMarkAutoAsItLies = 3,   // a player card the automatic player plays as it lies
    kMarkAutoTurnFirst = 4,  // a player card it turns over first
};

struct CardFace {
    FaceKind kind = FaceKind::None;
    int value = 0;
    bool operator==(const CardFace&) const = default;
};

// Where a card's slide starts. A row that never slid starts at 0, 0 (not at the deck).
struct SlideFrom {
    int left = 0;
    int top = 0;
};

// One card widget's row: the face on top and the one below, who holds it and where.
struct CardRecord {
    CardFace upper, lower;
    int owner = 0;              // 1 or 2; 0 for a row never dealt
    CardPlace place = kNoPlace;
    int order = 0;              // the hand or field order number
    std::string picture;        // the picture code
    SlideFrom slideFrom;
    CardMark mark = kMarkNone;
};

// The battle's card rows 1..999 (row 0 unused).
class CardTable {
public:
    CardRecord& operator[](int row) { return rows_[static_cast<std::size_t>(row)]; }
    const CardRecord& operator[](int row) const { return rows_[static_cast<std::size_t>(row)]; }
    void setPlace(int row, CardPlace place) { (*this)[row].place = place; }
    void setMark(int row, CardMark mark) { (*this)[row].mark = mark; }
    void clear() { rows_.fill({}); }

private:
    std::array<CardRecord, kMaxCardRows + 1> rows_{};
};

}  // namespace quorvel::battle
