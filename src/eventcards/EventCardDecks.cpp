/*
 * Keeps both sides' event decks, positions 1..18. build deals a side's slot cards into a shuffled
 * order, insert pushes a catalogue card in, and at reads a position back. Each entry holds the
 * card name and the picture code the catalogue lookup gives for it.
 */
#include "eventcards/EventCardDecks.h"

#include "eventcards/EventCardCatalog.h"

namespace quorvel::eventcards {

// Both sides must field fewer than two members for 12: (1, 1) gives 12, while (1, 3) gives 18.
int eventCardCountSet(int usMembers, int comMembers) { return usMembers < 2 && comMembers < 2 ? 12 : 18; }

const EventDeckEntry& EventCardDecks::at(int side, int position) const {
    // Every out-of-range read gets this one static empty entry, so callers always receive a valid
    // reference.
    static const EventDeckEntry kEmpty;
    if (side < 1 || side > 2 || position < 1 || position > kDeckPositions) return kEmpty;
    return cells_[side][position];
}

void EventCardDecks::clear() { cells_ = {}; }

void EventCardDecks::build(int side, int count, const SlotTexts& slots, Random& random) {
    if (side < 1 || side > 2) return;
    auto& deck = cells_[side];
    deck = {};
    auto place = [&](int position, int slot) {
        deck[position].name = slots[slot - 1];
        deck[position].picture = eventCardCatalogLookup(slots[slot - 1], kQueryPicture);
    };
    // The game drew slots until it hit an unused one; one pick among the unused slots gives each
    // the same chance and always ends.
    auto shuffleInto = [&](int slotCount) {
        std::array<int, kSlots> open{};
        for (int i = 0; i < slotCount; ++i) open[i] = i + 1;
        int left = slotCount;
        for (int position = 1; position <= slotCount; ++position) {
            const int k = random.choose(left) - 1;
            place(position, open[k]);
            // Closes the gap so the first left − 1 items are the unpicked slots. With open {1..6}
            // and k 2, slot 3 is placed and open becomes {1, 2, 4, 5, 6}.
            for (int j = k; j + 1 < left; ++j) open[j] = open[j + 1];
            --left;
        }
    };
    if (count == 18) {
        shuffleInto(18);
    } else if (count == 12) {
        shuffleInto(6);
        for (int slot = 7; slot <= 12; ++slot) place(slot, slot);
    }
}

bool EventCardDecks::insert(int side, int position, const std::string& name) {
    if (side < 1 || side > 2 || position < 1 || position > kDeckPositions) return false;
    if (eventCardCatalogLookup(name, kQueryDigit) == kUnknownDigit) return false;
    auto& deck = cells_[side];
    // Copies from the back so each entry moves before it is overwritten. Inserting at 17 copies 17
    // to 18 and drops the old 18.
    for (int i = kDeckPositions; i > position; --i) deck[i] = deck[i - 1];
    deck[position] = {name, eventCardCatalogLookup(name, kQueryPicture)};
    return true;
}

}  // namespace quorvel::eventcards
