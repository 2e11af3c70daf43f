#pragma once

#include <array>
#include <string>
#include <string_view>

#include "battle/CardKind.h"

namespace quorvel::eventcards {

// What EventCardCatalogLookup answers.
enum EventCardQuery { kQueryDigit = 1, kQueryPicture = 2, kQueryFaces = 3 };

// The event kinds of a card face, numbered as the effect machines know them.
enum EventCardKind { kKindNone = 0, kKindDraw = 1, kKindBrk = 2, kKindHpl = 3, kKindHpw = 4 };

// One row of the catalogue. `faces` is "upper kind=value=lower kind=value".
struct EventCardEntry {
    std::string_view name;
    int digit;  // SlotColourDigit 0..7
    std::string_view picture;
    std::string_view faces;
};

inline constexpr int kCatalogSize = 69;
inline constexpr int kChoiceListSize = 68;
// Item 0 of every slot list: the slot holds no card. Not a catalogue name.
inline constexpr std::string_view kNoCard = "(無)";
// The answer to the digit query for a name outside the catalogue.
inline constexpr std::string_view kUnknownDigit = "99";

// The 69 cards, in the order of the choice list; the last two are known but not offered.
const std::array<EventCardEntry, kCatalogSize>& eventCardCatalog();
// The 68 names every event-card slot offers, item 0 "(無)".
const std::array<std::string_view, kChoiceListSize>& eventCardChoiceList();

// The catalogue row of a name compared exactly, or nullptr.
const EventCardEntry* findEventCard(std::string_view name);
// Query 1: the digit as text ("99" outside the catalogue); 2: the picture code; 3: the faces;
// "" for anything else.
std::string eventCardCatalogLookup(std::string_view name, int query);

// The EventCardKind of a card face's kind (DRAW, BRK, HPL, HPW), else kKindNone.
EventCardKind eventCardKindOf(battle::FaceKind kind);

// The slot-colour rule: a card of digit 0 fits every slot, any other only a slot of its own digit
// (`slotDigit` is the slot's caption, "0".."7" or "").
bool fitsSlotColour(std::string_view name, std::string_view slotDigit);

}  // namespace quorvel::eventcards
