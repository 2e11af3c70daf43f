#pragma once

#include <array>
#include <string>

#include "battle/BattleState.h"
#include "eventcards/EventCardModes.h"
#include "platform/Random.h"

namespace quorvel::eventcards {

inline constexpr int kDeckPositions = 18;

// EventCardCount: 12 when neither side fields more than one character, else 18.
int eventCardCountSet(int usMembers, int comMembers);

// One position of an event deck: the card's name ("" none) and picture code.
struct EventDeckEntry {
    std::string name;
    std::string picture;
};

// Both sides' event decks (EventCardDecks), positions 1..18. Entries stay when they are dealt.
class EventCardDecks {
public:
    // Position `position` of `side`'s deck; an empty entry outside 1..2 × 1..18.
    const EventDeckEntry& at(int side, int position) const;
    void clear();
    // EventDeckBuildUs / Com: count 18, the 18 slots in a uniformly random order; count 12,
    // slots 1..6 in a random order, then slots 7..12 in slot order; any other count, empty.
    void build(int side, int count, const SlotTexts& slots, Random& random);
    // BattleInsertEventCard: puts a catalogue card at `position`, the later ones one place on and
    // the last one out. Refused (false, nothing changes) for a side other than 1 or 2, a position
    // outside 1..18 or a name outside the catalogue.
    bool insert(int side, int position, const std::string& name);

private:
    battle::PerSide<battle::CountedFromOne<EventDeckEntry, kDeckPositions>> cells_{};
};

}  // namespace quorvel::eventcards
