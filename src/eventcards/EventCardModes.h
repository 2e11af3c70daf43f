#pragma once

#include <array>
#include <string>

#include "battle/GameOptions.h"
#include "platform/Random.h"

namespace quorvel {
class PersonInfo;
}

namespace quorvel::eventcards {

inline constexpr int kSlots = 18;
inline constexpr int kSlotsPerMember = 6;
// Slot i (element i − 1) of a side: a card name, or a slot's colour digit.
using SlotTexts = std::array<std::string, kSlots>;

enum EventCardMode { kModeNone = 1, kModeCustom = 2, kModeMaximum = 3, kModeRandom = 4 };

// The slot-colour digit of each slot: character ((i − 1) mod 6) + 1 of the `persontg` cell of the
// side's character record (i − 1) \ 6 + 1, "" where the cell is shorter. Every record is read,
// also one the match does not field: its slots are dealt in an 18-card match all the same.
SlotTexts personColourSlots(const PersonInfo& info, int side);

// Fills a side's 18 slots by its mode and rules box (EventCardModeApplyUs / Com). `count` is the
// match's EventCardCount. Every card it chooses passes the slot-colour rule when the box is
// ticked. A slot holding a name outside the catalogue counts as "(無)".
void eventCardModeApply(int side, const battle::EventCardOptions& options, int count, const SlotTexts& digits,
                        SlotTexts& slots, Random& random);

}  // namespace quorvel::eventcards
