#pragma once

#include <array>
#include <string>

#include "battle/Battle.h"
#include "eventcards/EventCardDecks.h"
#include "eventcards/EventCardEffects.h"
#include "eventcards/EventCardModes.h"

namespace quorvel::eventcards {

// The event cards of one battle: the count, both sides' filled slots and decks, the deal of the
// turn's card and the effects of the event kinds. It reads the battle's state and GameOptions and
// works on the battle only through its part of the operations (EventCardOperations), its step
// service and its hooks; the match assembly hands it the battle's clock, random source and
// scripted events.
class EventCards : public battle::BattleHooks {
public:
    EventCards(battle::Battle& battle, EventCardServices services);
    ~EventCards() override;
    EventCards(const EventCards&) = delete;
    EventCards& operator=(const EventCards&) = delete;

    // Attaches to the battle's hooks (the turn's deal, played event cards and the codes that
    // resume the effects) and claims the event cards' steps on the battle's queue.
    void attach();

    // The event-card part of the match start, after the battle's own: EventCardCountSet, the
    // modes of both sides (player first) and both decks. `digits` are each side's slot-colour
    // digits (personColourSlots); the filled slots are kept as the settings window keeps them.
    void matchStart(const battle::PerSide<SlotTexts>& digits);

    // EventCardDealUs then EventCardDealCom: the event card of the turn into each hand.
    void dealTurn();
    // Writes `side`'s deck entry of `turn` into its event-card row as a card in hand (faces,
    // owner, place, picture, mark, rotation) without showing it anywhere: a script's draw of the
    // next event card brings it into the hand with its own slide. Returns the row, or 0 when there
    // is nothing to deal: past turn 18, past the count with the rules box ticked, an empty entry or
    // a name outside the catalogue.
    int writeEventCard(int side, int turn);
    // The deal of one side's card of `turn`: written, then placed in the hand at once. Returns the
    // row, or 0 when nothing was dealt.
    int dealEventCard(int side, int turn);
    // The event-card row of `side` for turn `turn`.
    int eventCardRow(int side, int turn) const;

    int count() const { return count_; }
    const SlotTexts& slotCards(int side) const { return slots_[side]; }
    EventCardDecks& decks() { return decks_; }
    const EventCardDecks& decks() const { return decks_; }
    EventCardEffects& effects() { return effects_; }

    // BattleHooks
    void eventCardDeal() override { dealTurn(); }
    void eventCardPlayed(int side, int row) override { effects_.armPlayed(side, row); }
    void slideFinished(battle::SlideFinish code) override { effects_.slideFinished(code); }
    void handAligned(int side, battle::HandAlignFinish word) override { effects_.handAligned(side, word); }
    bool eventCardRunning(int side) const override { return effects_.busy(side); }

private:
    battle::Battle& hookHost_;  // only to attach and detach the hooks and the steps
    const battle::Battle& battle_;
    battle::EventCardOperations ops_;
    Random& random_;
    bool attached_ = false;
    int count_ = 0;  // EventCardCount
    battle::PerSide<SlotTexts> slots_{};
    EventCardDecks decks_;
    EventCardEffects effects_;
};

}  // namespace quorvel::eventcards
