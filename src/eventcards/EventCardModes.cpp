/*
 * Fills a side's 18 event-card slots for the chosen mode, with slot-colour digits read from the
 * side's character records. Unknown names are first reset to "(無)". Each mode then fills every
 * slot or only the empty ones. Its choices come from three one-point cards, a strongest list per
 * colour, a strongest set, or a uniform draw from the choice list. In a 12-card match with the
 * rules box ticked, slots 7..18 always end as one-point cards.
 */
#include "eventcards/EventCardModes.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "battle/BattleState.h"
#include "characters/PersonInfo.h"
#include "eventcards/EventCardCatalog.h"

namespace quorvel::eventcards {

namespace {
constexpr std::array<std::string_view, 3> kOnePoint = {"劍1", "槍1", "防1"};

// The strongest cards by slot colour "0".."7" (mode 3 with the rules box ticked).
const std::array<std::vector<std::string_view>, 8> kStrongestByDigit = {{
    {"劍3/槍1", "槍3/劍1", "防3/移1", "劍3/移1", "槍3/移1", "劍3/防1", "槍3/防1", "特2"},
    {"劍5/槍3", "劍5/移1", "劍8"},
    {"槍5/劍3", "槍5/移1", "槍8"},
    {"防5/移1", "防7", "HP回復3"},
    {"移3/特3", "移5"},
    {"機會5"},
    {"詛咒術5"},
    {"特3/防3", "特5"},
}};

// The strongest set (mode 3 with the rules box clear); the computer's lacks "特5".
constexpr std::array<std::string_view, 15> kStrongestSet = {
    "劍8", "槍8", "防7", "移5", "HP回復3", "機會5", "詛咒術5", "特5",
    "劍5/槍3", "槍5/劍3", "防5/移1", "槍5/移1", "劍5/移1", "移3/特3", "特3/防3",
};

// choose(3) is used as returning 1..3, so each of the three cards has the same chance.
std::string onePoint(Random& random) { return std::string(kOnePoint[random.choose(3) - 1]); }

// One uniform pick among the list's cards (item 0 "(無)" excluded) that `accept` takes. The game
// drew from the whole list until a card was accepted; picking among the acceptable ones directly
// gives each the same chance and always ends.
template <typename Accept>
std::string listDraw(Random& random, Accept accept) {
    const auto& list = eventCardChoiceList();
    std::vector<std::string_view> acceptable;
    for (int k = 1; k < kChoiceListSize; ++k)
        if (accept(list[k])) acceptable.push_back(list[k]);
    // No acceptable card, for instance when the set filter matches nothing in the list, leaves the
    // slot holding no card.
    if (acceptable.empty()) return std::string(kNoCard);
    return std::string(acceptable[random.choose(static_cast<int>(acceptable.size())) - 1]);
}

int captionDigit(const std::string& caption) {
    // Only one byte from "0" to "7" is a digit; "" and longer captions give −1, so that slot keeps
    // its card.
    if (caption.size() != 1 || caption[0] < '0' || caption[0] > '7') return -1;
    return caption[0] - '0';
}
}  // namespace

SlotTexts personColourSlots(const PersonInfo& info, int side) {
    SlotTexts digits;
    for (int i = 1; i <= kSlots; ++i) {
        // Six slots per member: slot 8 reads byte 1 of member 2's cell, and slot 18 reads byte 5
        // of member 3's.
        const int member = (i - 1) / kSlotsPerMember + 1;
        const std::size_t p = static_cast<std::size_t>((i - 1) % kSlotsPerMember);
        const std::string& tg = info.at(side, member, cell::persontg.group, cell::persontg.item, cell::persontg.layer);
        if (p < tg.size()) digits[i - 1] = tg.substr(p, 1);
    }
    return digits;
}

void eventCardModeApply(int side, const battle::EventCardOptions& options, int count, const SlotTexts& digits,
                        SlotTexts& slots, Random& random) {
    // Normalising first lets the mode branches test only against kNoCard.
    for (std::string& slot : slots)
        if (!findEventCard(slot)) slot = std::string(kNoCard);
    const bool computer = side == battle::kComputer;
    auto lowerSlotsOnePoint = [&] {
        // Only a 12-card match deals slots 7..18 in slot order, so only there are they forced to
        // one-point cards.
        if (count != 12) return;
        for (int i = 7; i <= kSlots; ++i) slots[i - 1] = onePoint(random);
    };

    switch (options.mode) {
        case kModeNone:
            for (std::string& slot : slots) slot = onePoint(random);
            break;
        case kModeCustom:
            // In an 18-card match, or with the box clear, only empty slots are filled. With the
            // box ticked in a 12-card match, slots 7..18 are replaced whatever they hold.
            if (count == 18 || !options.rules) {
                for (std::string& slot : slots)
                    if (slot == kNoCard) slot = onePoint(random);
            } else {
                for (int i = 1; i <= kSlots; ++i)
                    if (i >= 7 || slots[i - 1] == kNoCard) slots[i - 1] = onePoint(random);
            }
            break;
        case kModeMaximum:
            if (options.rules) {
                for (int i = 1; i <= kSlots; ++i) {
                    const int digit = captionDigit(digits[i - 1]);
                    if (digit < 0) continue;  // a slot without a colour keeps its card
                    const auto& row = kStrongestByDigit[digit];
                    // The computer always gets the first card of the digit-7 list; every other
                    // case picks uniformly from the row.
                    const int choices = computer && digit == 7 ? 1 : static_cast<int>(row.size());
                    slots[i - 1] = std::string(choices == 1 ? row[0] : row[random.choose(choices) - 1]);
                }
                lowerSlotsOnePoint();
            } else {
                for (std::string& slot : slots)
                    slot = listDraw(random, [&](std::string_view name) {
                        // The draw also keeps the choice list's restriction, so a set name absent
                        // from that list is never dealt.
                        if (computer && name == "特5") return false;
                        return std::find(kStrongestSet.begin(), kStrongestSet.end(), name) != kStrongestSet.end();
                    });
            }
            break;
        case kModeRandom:
            if (options.rules) {
                for (int i = 1; i <= kSlots; ++i)
                    slots[i - 1] = listDraw(random, [&](std::string_view name) { return fitsSlotColour(name, digits[i - 1]); });
                lowerSlotsOnePoint();
            } else {
                for (std::string& slot : slots) slot = listDraw(random, [](std::string_view) { return true; });
            }
            break;
        default:
            break;  // no mode selected: the slots stay as they are
    }
}

}  // namespace quorvel::eventcards
