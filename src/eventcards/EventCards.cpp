/*
 * Holds one battle's event cards. attach claims the Queued step numbers of eventCardResumes on the
 * battle's step service, routes each to effects_.step, and registers this object as the battle's
 * hooks. The destructor undoes both, but only after a successful attach. matchStart fills both
 * sides' slots before it builds either deck, so every mode's random draws come before any deck's.
 * Each turn, a deck entry is written into the side's fixed row and then placed in hand.
 */
#include "eventcards/EventCards.h"

#include <stdexcept>
#include <string_view>
#include <vector>

#include "battle/EventCardOperations.h"
#include "battle/NumberText.h"
#include "eventcards/EventCardCatalog.h"

namespace quorvel::eventcards {

EventCards::EventCards(battle::Battle& battle, EventCardServices services)
    : hookHost_(battle),
      battle_(battle),
      ops_(battle),
      random_(services.random),
      effects_(battle, ops_, battle.layerSteps(), services) {}

namespace {
// Only Queued rows are claimed; slide finish codes can share the same numbers and travel through
// hooks instead.
std::vector<int> stepNumbers() {
    std::vector<int> numbers;
    for (const EventCardResume& r : eventCardResumes())
        if (r.arrival == EventArrival::Queued) numbers.push_back(r.code);
    return numbers;
}
}  // namespace

// Without a successful attach nothing was claimed or added, so there is nothing to hand back.
EventCards::~EventCards() {
    if (!attached_) return;
    hookHost_.layerSteps().release(stepNumbers());
    hookHost_.removeHooks(*this);
}

// Claiming comes before addHooks, so a throw leaves no hooks behind and attached_ false.
void EventCards::attach() {
    if (attached_) return;
    // Their numbers are free in the battle's table; a refusal is a fault of the build, not of play.
    if (const battle::OpResult claimed = hookHost_.layerSteps().claim(
            stepNumbers(), [this](int step) { effects_.step(step); });
        !claimed.ok())
        throw std::logic_error("event cards: " + claimed.error);
    hookHost_.addHooks(*this);
    attached_ = true;
}

// The reset and clear let the same object start a new match empty. Sides run 1..2 and index
// PerSide directly.
void EventCards::matchStart(const battle::PerSide<SlotTexts>& digits) {
    const battle::BattleState& s = battle_.state();
    effects_.reset();
    decks_.clear();
    count_ = eventCardCountSet(s.teamState[battle::kPlayer].members, s.teamState[battle::kComputer].members);
    for (int side = 1; side <= 2; ++side) {
        const battle::EventCardOptions& options = battle_.options().eventCards[side];
        slots_[side] = options.cards;
        eventCardModeApply(side, options, count_, digits[side], slots_[side], random_);
    }
    for (int side = 1; side <= 2; ++side) decks_.build(side, count_, slots_[side], random_);
}

void EventCards::dealTurn() {
    const int turn = battle_.state().turnNumber;
    dealEventCard(battle::kPlayer, turn);
    dealEventCard(battle::kComputer, turn);
}

int EventCards::eventCardRow(int side, int turn) const {
    const auto& rows = battle_.state().cardRows;
    // Player rows follow deckEnd, computer rows follow playerEventsEnd; for example, deckEnd 40
    // and turn 3 give row 43.
    return (side == battle::kPlayer ? rows.deckEnd : rows.playerEventsEnd) + turn;
}

int EventCards::writeEventCard(int side, int turn) {
    if (side != battle::kPlayer && side != battle::kComputer) return 0;
    if (turn < 1 || turn > kDeckPositions) return 0;
    // The count caps the deal only with the rules box ticked; otherwise every position up to
    // kDeckPositions can deal.
    if (battle_.options().eventCards[side].rules && turn > count_) return 0;
    const EventDeckEntry& entry = decks_.at(side, turn);
    if (entry.name.empty()) return 0;
    const EventCardEntry* card = findEventCard(entry.name);
    if (!card) return 0;  // "(無)" and any other name outside the catalogue deal nothing

    const int row = eventCardRow(side, turn);
    // The catalogue's faces read "kind=value=kind=value".
    std::array<std::string_view, 4> texts;
    std::string_view rest = card->faces;
    // Each pass cuts at the next '='. "X=3=Y=5" gives X, 3, Y, 5; with fewer parts, the rest
    // become empty views.
    for (std::string_view& text : texts) {
        const std::size_t eq = rest.find('=');
        text = rest.substr(0, eq);
        rest = eq == std::string_view::npos ? std::string_view() : rest.substr(eq + 1);
    }
    const std::array<battle::CardFace, 2> faces{battle::CardFace{battle::faceKindOf(texts[0]), battle::textToInt(texts[1])},
                                                battle::CardFace{battle::faceKindOf(texts[2]), battle::textToInt(texts[3])}};
    // A row outside the battle's table (its deck and event rows not laid out yet) deals nothing.
    if (!ops_.writeEventCard(side, row, faces, entry.picture).ok()) return 0;
    return row;
}

int EventCards::dealEventCard(int side, int turn) {
    // A 0 from the write passes straight through, and a refused placement also reports 0.
    const int row = writeEventCard(side, turn);
    // The row was just written for `side`, so the operation cannot refuse it.
    if (row != 0 && !ops_.placeInHand(side, row).ok()) return 0;
    return row;
}

}  // namespace quorvel::eventcards
