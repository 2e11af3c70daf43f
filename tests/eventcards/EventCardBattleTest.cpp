/*
 * Tests dealing event cards into a battle through EventCards, on the fixture whose decks start
 * empty. Event card rows sit after the action deck, eighteen per side, one for each turn.
 * dealEventCard refuses a turn past 18, a position past the count and an empty or unknown entry.
 * writeEventCard fills a row ahead of its turn without putting the card in the hand.
 */
#include <set>

#include "EventCardFixture.h"
#include "battle/MatchStartSteps.h"
#include "support/RecordingPhaseEvents.h"

namespace quorvel::eventcards::testing {
namespace {

TEST(EventCardBattle, TheTurnsCardIsDealtIntoTheHand) {
    EventCardFixture f;
    ASSERT_TRUE(f.cards.decks().insert(1, 2, "劍3/槍1"));
    ASSERT_TRUE(f.cards.decks().insert(2, 2, "詛咒術3"));
    // "(無)" cannot be inserted.
    ASSERT_TRUE(f.cards.decks().insert(2, 3, "(無)") == false);
    f.s().turnNumber = 2;
    f.cards.dealTurn();
    // Side 1's card for turn 2 is at deckSize() + 2; side 2's rows start 18 later, so its turn-2
    // card is at deckSize() + 18 + 2.
    const int row = f.s().deckSize() + 2;
    EXPECT_EQ(f.cards.eventCardRow(1, 2), row);
    const battle::CardRecord& card = f.s().cards[row];
    EXPECT_EQ(card.upper, (battle::CardFace{battle::FaceKind::Sword, 3}));
    EXPECT_EQ(card.lower, (battle::CardFace{battle::FaceKind::Spear, 1}));
    EXPECT_EQ(card.owner, 1);
    EXPECT_EQ(card.place, kInHand);
    EXPECT_EQ(f.s().cards[row].picture, "0-atks3g1");
    EXPECT_EQ(card.mark, battle::kMarkNone);
    EXPECT_EQ(f.s().cardRotation[row], 1);
    EXPECT_TRUE(f.s().cardVisible[row]);
    // Only the two turn-2 cards are in hand.
    EXPECT_EQ(f.s().handCount.values, (std::array<int, 2>{1, 1}));
    const int comRow = f.s().deckSize() + 18 + 2;
    EXPECT_EQ(f.s().cards[comRow].owner, 2);
    EXPECT_EQ(f.s().cards[comRow].upper.kind, battle::FaceKind::Brk);

    // Nothing past turn 18, past the count under the rules, or for an empty or unknown entry.
    EXPECT_EQ(f.cards.dealEventCard(1, 19), 0);
    ASSERT_TRUE(f.cards.decks().insert(1, 14, "劍1"));
    // With one member a side the count is 12, so position 14 is refused even though it now holds
    // "劍1".
    EXPECT_EQ(f.cards.count(), 12);
    EXPECT_EQ(f.cards.dealEventCard(1, 14), 0);
    EXPECT_EQ(f.cards.dealEventCard(1, 7), 0);  // "(無)" from the settings
    EXPECT_EQ(f.s().handCount.values, (std::array<int, 2>{1, 1}));

    // Written ahead of its turn for a script's draw: the row only, not yet in the hand.
    ASSERT_TRUE(f.cards.decks().insert(2, 3, "HP回復1"));
    // The row written ahead is the one eventCardRow reports, but it stays hidden and both hand
    // counts stay as they were.
    const int ahead = f.cards.writeEventCard(2, 3);
    EXPECT_EQ(ahead, f.cards.eventCardRow(2, 3));
    EXPECT_EQ(f.s().cards[ahead].upper.kind, battle::FaceKind::Hpl);
    EXPECT_FALSE(f.s().cardVisible[ahead]);
    EXPECT_EQ(f.s().handCount.values, (std::array<int, 2>{1, 1}));
}

TEST(EventCardBattle, ARulesFreeSideIsDealtACardInsertedPastTheCount) {
    GameOptions options = EventCardFixture::noDeckOptions();
    // With the same one-against-one lineup that gives a count of 12, turning off the player's
    // rules lets position 14 be dealt.
    options.eventCards[kPlayer].rules = false;
    Scheduler scheduler;
    Random random(1);
    HeadlessView view(scheduler);
    RecordingPhaseEvents events;
    Battle battle(scheduler, random, view, events, options);
    EventCards cards(battle, {scheduler, random, events});
    events.attach(battle);
    battle::MatchStartSteps(battle).startMatch({{{"us", 10, 3, 2, 1}}, {{"com", 10, 4, 1, 1}}});
    cards.matchStart({});
    ASSERT_TRUE(cards.decks().insert(1, 14, "聖水"));
    EXPECT_NE(cards.dealEventCard(1, 14), 0);
}

}  // namespace
}  // namespace quorvel::eventcards::testing
