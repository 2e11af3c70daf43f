/*
 * Builds the refusal text for each kind of argument check. Every check returns an empty string
 * when the value passes, so callers can chain checks through first; the card checks only read the
 * battle's card rows and table.
 */
#include "battle/OperationChecks.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace quorvel::battle {

namespace {
std::string sideName(int side) { return side == kPlayer ? "the player's" : "the computer's"; }
}  // namespace

// Any place code other than the four named ones is worded as out of play.
std::string OperationChecks::placeName(int place) {
    switch (place) {
        case kInHand:
            return "in the hand";
        case kOnField:
            return "on the field";
        case kDiscarded:
            return "discarded";
        case kInDeck:
            return "in the deck";
        default:
            return "out of play";
    }
}

std::string OperationChecks::checkSide(int side) const {
    if (side == kPlayer || side == kComputer) return {};
    return "side " + std::to_string(side) + " is neither 1 (the player) nor 2 (the computer)";
}

std::string OperationChecks::checkPosition(int position) const {
    if (position >= 1 && position <= 3) return {};
    return "battle position " + std::to_string(position) + " is not 1 to 3";
}

std::string OperationChecks::checkAmount(const char* what, int amount) const {
    // Amounts must fit a signed 16-bit integer, the range clamp16 saturates to.
    if (amount >= std::numeric_limits<std::int16_t>::min() && amount <= std::numeric_limits<std::int16_t>::max())
        return {};
    return std::string(what) + " " + std::to_string(amount) + " is outside -32768 to 32767";
}

std::string OperationChecks::checkRow(int row) const {
    // Valid rows run from 1 to the table's last row; with last at 0 every row is refused.
    const int rows = std::as_const(battle_).state().cardRows.last;
    if (row >= 1 && row <= rows) return {};
    return "card row " + std::to_string(row) + " is not a card of this battle (1 to " + std::to_string(rows) + ")";
}

std::string OperationChecks::checkCard(int row, int owner, int place) const {
    // The row is checked first so the table is indexed only within range.
    if (std::string e = checkRow(row); !e.empty()) return e;
    const CardTable& t = std::as_const(battle_).state().cards;
    if (t[row].owner == owner && t[row].place == place) return {};
    return "card row " + std::to_string(row) + " is not " + sideName(owner) + " card " + placeName(place);
}

// Only the upper bound is checked, since damage and heal announce positions below 1 and then deal
// nothing.
std::string OperationChecks::checkAnnouncedPosition(int position) const {
    if (position <= 3) return {};
    return "battle position " + std::to_string(position) + " is above 3";
}

std::string OperationChecks::checkSlot(const char* what, int value, int last) const {
    if (value >= 1 && value <= last) return {};
    return std::string(what) + " " + std::to_string(value) + " is not 1 to " + std::to_string(last);
}

}  // namespace quorvel::battle
