#pragma once

#include <gtest/gtest.h>

#include "../battle/BattleFixture.h"
#include "battle/Battle.h"
#include "battle/CardBoard.h"
#include "battle/HeadlessView.h"
#include "battle/MatchStartSteps.h"
#include "eventcards/EventCards.h"
#include "support/BattleInternals.h"
#include "support/RecordingPhaseEvents.h"

namespace quorvel::eventcards::testing {

using namespace quorvel::battle;

// A one-against-one battle with the event cards attached and both event decks empty, so that a
// test deals exactly the event cards it wants.
struct EventCardFixture {
    explicit EventCardFixture(std::uint64_t seed = 3)
        : random(seed),
          view(scheduler),
          battle(scheduler, random, view, events, noDeckOptions()),
          cards(battle, {scheduler, random, events}) {
        events.attach(battle);
        cards.attach();
        battle::MatchStartSteps(battle).startMatch({{{"us", 10, 3, 2, 1}}, {{"com", 10, 4, 1, 1}}});
        cards.matchStart({});
    }

    static GameOptions noDeckOptions() {
        GameOptions options;
        for (int side = kPlayer; side <= kComputer; ++side)
            options.eventCards[side].mode = 0;  // the slots stay "(無)": nothing dealt
        return options;
    }

    BattleState& s() { return internals(battle).state(); }

    // Deals `name` to `side` as the event card of turn 5; returns its row.
    int dealEventCard(int side, const std::string& name) {
        EXPECT_TRUE(cards.decks().insert(side, 5, name));
        const int row = cards.dealEventCard(side, 5);
        EXPECT_NE(row, 0);
        return row;
    }

    // Gives `side` `n` action cards from the deck, placed in hand at once.
    void giveActionCards(int side, int n) {
        for (int row = 1; row <= s().deckSize() && n > 0; ++row) {
            if (s().cards[row].place != kInDeck) continue;
            CardRecord& card = s().cards[row];
            card.upper = {FaceKind::Move, 1};
            card.lower = {FaceKind::Defence, 1};
            card.owner = side;
            card.place = kInHand;
            card.picture = "021";
            ++s().deckTally.dealt;
            --s().deckCardsLeft;
            internals(battle).board().cardPlaceInHand(side, row);
            --n;
        }
    }

    // Leaves `left` cards in the deck and `discarded` on the discard pile.
    void shapeDeck(int left, int discarded) {
        for (int row = 1; row <= s().deckSize(); ++row) {
            if (s().cards[row].place != kInDeck) continue;
            if (left > 0) {
                --left;
                continue;
            }
            s().cards.setPlace(row, discarded-- > 0 ? kDiscarded : kOutOfPlay);
            ++s().deckTally.dealt;
            --s().deckCardsLeft;
        }
    }

    int count(int side, int place) {
        int n = 0;
        for (int row = 1; row <= s().cardRows.last; ++row)
            n += s().cards[row].owner == side && s().cards[row].place == place;
        return n;
    }
    int discardPile() {
        int n = 0;
        for (int row = 1; row <= s().cardRows.last; ++row) n += s().cards[row].place == kDiscarded;
        return n;
    }

    Scheduler scheduler;
    Random random;
    HeadlessView view;
    // The holy water's releases reach the script layer through the scripted events.
    struct ReleaseRecorder : RecordingPhaseEvents {
        void releaseStatuses(int side, int position) override { released.push_back({side, position}); }
        std::vector<std::pair<int, int>> released;
    } events;
    Battle battle;
    EventCards cards;
};

}  // namespace quorvel::eventcards::testing
