#include "eventcards/EventCards.h"

#include <string_view>

#include "eventcards/EventCardCatalog.h"

namespace quorvel::eventcards {

EventCards::EventCards(battle::Battle& battle) : battle_(battle), effects_(battle) {}

EventCards::~EventCards() {
    if (attached_) battle_.removeHooks(*this);
}

void EventCards::attach() {
    if (attached_) return;
    battle_.addHooks(*this);
    attached_ = true;
}

void EventCards::matchStart(const std::array<SlotTexts, 2>& digits) {
    const battle::BattleState& s = battle_.state();
    effects_.reset();
    decks_.clear();
    count_ = eventCardCountSet(s.teamState[battle::kPlayer][1], s.teamState[battle::kComputer][1]);
    for (int side = 1; side <= 2; ++side) {
        const battle::EventCardOptions& options = battle_.options().eventCards[side - 1];
        slots_[side - 1] = options.cards;
        eventCardModeApply(side, options, count_, digits[side - 1], slots_[side - 1], battle_.random());
    }
    for (int side = 1; side <= 2; ++side) decks_.build(side, count_, slots_[side - 1], battle_.random());
}

void EventCards::dealTurn() {
    const int turn = battle_.state().turnNumber;
    dealEventCard(battle::kPlayer, turn);
    dealEventCard(battle::kComputer, turn);
}

int EventCards::eventCardRow(int side, int turn) const {
    const auto& ranges = battle_.state().cardRowRanges;
    return (side == battle::kPlayer ? ranges[1] : ranges[2]) + turn;
}

int EventCards::writeEventCard(int side, int turn) {
    if (side != battle::kPlayer && side != battle::kComputer) return 0;
    if (turn < 1 || turn > kDeckPositions) return 0;
    if (battle_.options().eventCards[side - 1].rules && turn > count_) return 0;
    const EventDeckEntry& entry = decks_.at(side, turn);
    if (entry.name.empty()) return 0;
    const EventCardEntry* card = findEventCard(entry.name);
    if (!card) return 0;  // "(無)" and any other name outside the catalogue deal nothing

    battle::BattleState& s = battle_.state();
    const int row = eventCardRow(side, turn);
    std::string_view faces = card->faces;
    for (int column = battle::kUpperKind; column <= battle::kLowerValue; ++column) {
        const std::size_t eq = faces.find('=');
        s.cards.cell(row, column) = std::string(faces.substr(0, eq));
        faces = eq == std::string_view::npos ? std::string_view() : faces.substr(eq + 1);
    }
    s.cards.set(row, battle::kOwner, side);
    s.cards.cell(row, battle::kPlace) = "1";
    s.cards.cell(row, battle::kPicture) = entry.picture;
    s.cards.cell(row, battle::kMark) = "0";
    s.cardRotation[row] = 1;
    return row;
}

int EventCards::dealEventCard(int side, int turn) {
    const int row = writeEventCard(side, turn);
    if (row != 0) battle_.board().cardPlaceInHand(side, row);
    return row;
}

}  // namespace quorvel::eventcards
