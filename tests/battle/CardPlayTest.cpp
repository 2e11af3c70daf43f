/*
 * Tests how cards played onto the field change a battle's card sums, totals and raised event
 * codes. The player side is driven through click handlers, and the computer side through its play,
 * flip and take-back calls and through queued Action2 steps run on the virtual clock. Each case
 * builds a fresh BattleFixture and writes phase, distance and arming straight into its state.
 * Cards are laid into hands by putInHand rather than dealt, so a test picks the exact row, faces
 * and owner it checks.
 */
#include "BattleFixture.h"
#include "battle/CardBoard.h"
#include "battle/PlayerInput.h"
#include "battle/QueueCodes.h"
#include "battle/Totals.h"
#include "support/BattleInternals.h"

namespace quorvel::battle::testing {
namespace {

// A hand card of `side` with the given faces, ready to be played in a step.
int putInHand(BattleFixture& f, int side, int row, std::string_view upper, int upperValue, std::string_view lower,
              int lowerValue) {
    // The faces are written straight into the card table, so the chosen row holds these faces
    // whatever the deck had dealt there.
    CardTable& t = f.s().cards;
    t[row].upper = {faceKindOf(upper), upperValue};
    t[row].lower = {faceKindOf(lower), lowerValue};
    t[row].owner = side;
    t.setPlace(row, kInHand);
    t.setMark(row, kMarkNone);
    // Rotation 1 is the turn a card has as dealt; the computer-play cases expect a turned card to
    // end at 2 and a turned-back one at 1.
    f.s().cardRotation[row] = 1;
    // The card gets its hand order from the board, and the hand count is raised by hand to match,
    // so that a later play leaves it at 0 and a take-back brings it back to 1.
    internals(f.battle).board().cardHandOrder(side, row);
    f.s().handCount[side] += 1;
    return row;
}

TEST(CardPlay, SumsTotalsAndEventsFollowEachMove) {
    struct Case {
        const char* name;
        int phase;
        int distance;
        const char* kind;
        int value;
        // The CardKind index, cast in the loop, whose sum must equal the played value; a kind that
        // counts nothing in this step still keeps its sum.
        int kindIndex;
        // Worked against ATK 3 and DEF 2: spear 3 at distance 2 gives 3 + 3 = 6, defence 2 while
        // defending gives 2 + 2 = 4, and sword at distance 2 or a move card gives 0.
        int usTotal;                    // after the recomputation
        std::vector<int> events;        // card-change events, in order
    };
    // Player: ATK 3, DEF 2. Computer: ATK 4, DEF 1.
    const Case cases[] = {
        {"sword at middle distance counts nothing", 1, 2, kKindSword, 3, 1, 0, {42, 43, 45}},
        {"spear at middle distance", 1, 2, kKindSpear, 3, 5, 6, {42, 43, 45}},
        {"defence card while defending", 2, 1, kKindDefence, 2, 2, 4, {42, 43, 45}},
        {"move card in the move step", 3, 2, kKindMove, 2, 3, 0, {44, 45}},
    };
    // A fresh fixture per case keeps the sums and recorded events of one case out of the next.
    for (const Case& c : cases) {
        BattleFixture f;
        f.s().battlePhase = c.phase;
        f.s().battleDistance = c.distance;
        // Without arming, a click does nothing, as UnarmedOrForeignClicksDoNothing shows.
        f.s().cardClickArmed = 1;
        const int row = putInHand(f, 1, 3, c.kind, c.value, kKindSpecial, 1);
        // The lower face is a special face in every case, so only the upper face's kind and value
        // reach the sums.
        internals(f.battle).cardClick(row);
        EXPECT_EQ(internals(f.battle).totals().cardSum(1, static_cast<CardKind>(c.kindIndex)), c.value) << c.name;
        EXPECT_EQ(internals(f.battle).totals().total(1), c.usTotal) << c.name;
        EXPECT_EQ(f.events.codes(), c.events) << c.name;
        EXPECT_EQ(f.s().fieldCount[kPlayer], 1);
        EXPECT_EQ(f.s().handCount[kPlayer], 0);
        EXPECT_EQ(f.s().cards[row].order, 1);  // the first field order number
        // The virtual clock runs on before the second click on the same row.
        f.scheduler.advance(300);

        // Taking it back undoes the sum.
        f.s().cardClickArmed = 1;
        // A second click on a field card takes it back to the hand; its sum falls to 0 and the
        // hand count returns to 1.
        internals(f.battle).cardClick(row);
        EXPECT_EQ(internals(f.battle).totals().cardSum(1, static_cast<CardKind>(c.kindIndex)), 0) << c.name;
        EXPECT_EQ(f.s().cards[row].place, kInHand);
        EXPECT_EQ(f.s().handCount[kPlayer], 1);
    }
}

// With sword 2 above and defence 1 below, the player first counts only DEF 2. After the turn,
// defence 1 joins it and the total becomes 2 + 1 = 3.
TEST(CardPlay, TurningAFieldCardOverRecountsIt) {
    BattleFixture f;
    f.s().battlePhase = kPhaseComputerAttacks;  // the player defends
    f.s().battleDistance = 1;
    f.s().cardClickArmed = 1;
    const int row = putInHand(f, 1, 4, kKindSword, 2, kKindDefence, 1);
    internals(f.battle).cardClick(row);
    EXPECT_EQ(internals(f.battle).totals().cardSum(1, CardKind::Sword), 2);
    EXPECT_EQ(internals(f.battle).totals().total(1), 2);  // DEF only
    f.scheduler.advance(300);
    // The events of the first play are cleared, so only those raised by the turn are compared.
    f.events.raised.clear();
    internals(f.battle).cardButtonClickout(row);
    EXPECT_EQ(internals(f.battle).totals().cardSum(1, CardKind::Sword), 0);
    EXPECT_EQ(internals(f.battle).totals().cardSum(1, CardKind::Defence), 1);
    EXPECT_EQ(internals(f.battle).totals().total(1), 3);
    EXPECT_EQ(f.s().cardRotation[row], 2);
    EXPECT_EQ(f.events.codes(), (std::vector<int>{42, 43, 45}));
    // The first event of the turn goes to side 2, the attacker in this phase.
    EXPECT_EQ(f.events.raised[0].side, 2);  // the attacker's event goes to the computer

    // A hand card turned over changes no sum and raises nothing.
    const int other = putInHand(f, 1, 5, kKindSword, 5, kKindDefence, 5);
    f.events.raised.clear();
    // Turning a hand card swaps its faces: Defence comes up, but the Defence sum stays at the 1
    // from the field card.
    internals(f.battle).cardButtonClickin(other);
    EXPECT_EQ(f.s().cards[other].upper.kind, FaceKind::Defence);
    EXPECT_EQ(internals(f.battle).totals().cardSum(1, CardKind::Defence), 1);
    EXPECT_TRUE(f.events.raised.empty());
}

// Two ignored clicks: the player's own card while clicks are not armed, then the computer's card
// while they are.
TEST(CardPlay, UnarmedOrForeignClicksDoNothing) {
    BattleFixture f;
    f.s().battlePhase = kPhasePlayerAttacks;
    const int own = putInHand(f, 1, 6, kKindSword, 2, kKindSpear, 2);
    const int theirs = putInHand(f, 2, 7, kKindSword, 2, kKindSpear, 2);
    internals(f.battle).cardClick(own);  // not armed
    f.s().cardClickArmed = 1;
    internals(f.battle).cardClick(theirs);
    EXPECT_EQ(f.s().cards[own].place, kInHand);
    EXPECT_EQ(f.s().cards[theirs].place, kInHand);
    EXPECT_TRUE(f.events.raised.empty());
    EXPECT_TRUE(f.view.sounds.empty());
}

// A card shows hover parts only when it is the player's, in the hand or on the field, click-armed
// and enabled; pick-arming alone is not enough.
TEST(CardPlay, OnlyThePlayersArmedHandAndFieldCardsShowHoverParts) {
    struct Case {
        const char* name;
        int owner;
        CardPlace place;
        int armed, pickArmed;
        bool enabled, hover;
    };
    const Case cases[] = {
        {"own hand card", 1, kInHand, 1, 0, true, true},
        {"own field card", 1, kOnField, 1, 0, true, true},
        {"own discarded card", 1, kDiscarded, 1, 0, true, false},
        {"computer's hand card", 2, kInHand, 1, 0, true, false},
        {"clicks not armed", 1, kInHand, 0, 0, true, false},
        {"armed only for a seizure", 1, kOnField, 0, 1, true, false},
        {"disabled card", 1, kInHand, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        BattleFixture f;
        const int row = putInHand(f, c.owner, 2, kKindSword, 1, kKindDefence, 1);
        // The card starts in the hand and is then moved to the place the case tests.
        f.s().cards.setPlace(row, c.place);
        f.s().cardClickArmed = c.armed;
        f.s().cardPickArmed = c.pickArmed;
        f.s().cardEnabled[row] = c.enabled;
        EXPECT_EQ(cardHoverable(f.s(), row), c.hover) << c.name;
    }
}

TEST(CardPlay, ComputerPlaysMarksAndTakesBack) {
    BattleFixture f;
    f.s().battlePhase = kPhaseComputerAttacks;
    f.s().battleDistance = 3;
    const int row = putInHand(f, 2, 8, kKindSpear, 4, kKindMove, 1);
    internals(f.battle).cardPlayCom(row);
    EXPECT_EQ(f.s().cards[row].mark, kMarkComputerPlayed);
    EXPECT_EQ(internals(f.battle).totals().cardSum(2, CardKind::Spear), 4);
    // The computer has ATK 4, so spear 4 at distance 3 gives 8. After the flip the move face
    // counts 1, and the total drops to 0.
    EXPECT_EQ(internals(f.battle).totals().total(2), 8);  // ATK 4 + spear 4
    EXPECT_EQ(f.events.codes(), (std::vector<int>{42, 43, 45}));
    f.scheduler.advance(500);
    internals(f.battle).cardFlip(row);
    EXPECT_EQ(internals(f.battle).totals().cardSum(2, CardKind::Spear), 0);
    EXPECT_EQ(internals(f.battle).totals().cardSum(2, CardKind::Move), 1);
    EXPECT_EQ(internals(f.battle).totals().total(2), 0);
    internals(f.battle).cardUnplayCom(row);
    EXPECT_EQ(f.s().cards[row].mark, kMarkNone);
    EXPECT_EQ(f.s().cards[row].place, kInHand);
    EXPECT_EQ(internals(f.battle).totals().cardSum(2, CardKind::Move), 0);
    // A second take-back finds the card already in the hand and changes nothing, so the hand count
    // stays 1.
    internals(f.battle).cardUnplayCom(row);  // not on the field: nothing
    EXPECT_EQ(f.s().handCount[kComputer], 1);
}

TEST(ComputerPlay, EventCardsFirstOnePerTickTurnedWhenTheEventFaceIsBelow) {
    struct Card {
        const char* upper;
        const char* lower;
        int rotation;
    };
    struct Case {
        const char* name;
        int phase;
        std::vector<Card> hand;  // in event-card rows, in row order
        // -1 marks a case where no card is played and the pass ends without any event-card hook
        // call.
        int played;              // index into hand, -1 for none
        bool turned;
        int rotation;            // of the played card afterwards
    };
    const Case cases[] = {
        {"the first row with an event face, turned", 1, {{"SPE", "HPW", 1}, {"DRAW", "DEF", 1}}, 0, true, 2},
        {"a turned card goes back to as dealt", 3, {{"MOV", "DRAW", 2}}, 0, true, 1},
        {"a draw face below beats a break face above", 1, {{"BRK", "DRAW", 1}}, 0, true, 2},
        {"no break card in the move step, either way", 3, {{"BRK", "MOV", 1}, {"MOV", "BRK", 1}, {"HPL", "SPE", 1}}, 2,
         false, 1},
        {"a break card in a fight step", 2, {{"MOV", "BRK", 1}}, 0, true, 2},
        {"no event card: the pass ends at once", 1, {{"MOV", "DEF", 1}}, -1, false, 0},
    };
    for (const Case& c : cases) {
        BattleFixture f;
        BattleState& s = f.s();
        s.battlePhase = c.phase;
        std::vector<int> rows;
        for (std::size_t i = 0; i < c.hand.size(); ++i) {
            // Rows are laid right after deckEnd, in the event-card rows the computer's pass
            // searches in row order.
            const int row = putInHand(f, 2, s.cardRows.deckEnd + 1 + static_cast<int>(i), c.hand[i].upper, 1,
                                      c.hand[i].lower, 1);
            s.cardRotation[row] = c.hand[i].rotation;
            rows.push_back(row);
        }
        int played = 0;
        // The hook records the row only for side 2; a play by the player would leave -1 and fail
        // the row check.
        f.hooks.onEventCardPlayed = [&](int side, int row) { played = side == 2 ? row : -1; };
        internals(f.battle).addAction2(Action2::ComputerPlay);
        // The run stops at the first event-card play or when comActedFlag becomes -1, which these
        // cases treat as the end of the pass.
        ASSERT_TRUE(f.scheduler.runUntil([&] { return played != 0 || s.comActedFlag == -1; }, 5000)) << c.name;
        if (c.played < 0) {
            EXPECT_EQ(played, 0) << c.name;
            continue;
        }
        const int row = rows[c.played];
        EXPECT_EQ(played, row) << c.name;
        // A flag still at 0 means the first played card leaves the computer inside its event-card
        // pass.
        EXPECT_EQ(s.comActedFlag, 0) << c.name;  // still the event-card pass
        // A turned card now shows its former lower face on top.
        EXPECT_EQ(s.cards[row].upper.kind, faceKindOf(c.turned ? c.hand[c.played].lower : c.hand[c.played].upper)) << c.name;
        EXPECT_EQ(s.cardRotation[row], c.rotation) << c.name;
        EXPECT_EQ(s.cards[row].place, kOnField) << c.name;
    }
}

TEST(ComputerPlay, PlannedCardsArePlayedInRowOrder) {
    BattleFixture f;
    BattleState& s = f.s();
    s.battlePhase = kPhaseMove;
    // Row 9 goes into the hand first and row 5 second, yet row 5 is expected to get field order 1,
    // so plays follow row order, not hand order.
    const int late = putInHand(f, 2, 9, kKindMove, 1, kKindSword, 1);  // first in the hand
    const int early = putInHand(f, 2, 5, kKindMove, 2, kKindSword, 1);
    const int unmarked = putInHand(f, 2, 7, kKindMove, 3, kKindSword, 1);
    s.cards.setMark(late, kMarkComputerChosen);
    s.cards.setMark(early, kMarkComputerChosen);
    // The flag is preset to -1, as after a finished event-card pass, and the test expects it back
    // at 0 once the planned cards are played.
    s.comActedFlag = -1;
    internals(f.battle).addAction2(Action2::ComputerPlay);
    ASSERT_TRUE(f.scheduler.runUntil([&] { return f.battle.playerTurnOpen(); }, 10000));
    EXPECT_EQ(s.cards[early].order, 1);  // the first field order number
    EXPECT_EQ(s.cards[late].order, 2);
    EXPECT_EQ(s.cards[unmarked].place, kInHand);
    // Only the two chosen cards count: Move 1 + 2 = 3, while the unmarked card's 3 stays in the
    // hand.
    EXPECT_EQ(internals(f.battle).totals().cardSum(2, CardKind::Move), 3);
    EXPECT_EQ(s.comActedFlag, 0);
}

TEST(ComputerPlay, AutomaticPlayLooksOnlyAtThePlayersUpperFace) {
    BattleFixture f;
    BattleState& s = f.s();
    s.battlePhase = kPhasePlayerAttacks;
    s.cardClickArmed = 1;
    // This card carries its event face only below; automatic play must leave it in the hand.
    const int below = putInHand(f, 1, s.cardRows.deckEnd + 1, kKindMove, 1, "DRAW", 1);
    const int above = putInHand(f, 1, s.cardRows.deckEnd + 2, "HPL", 1, kKindMove, 1);
    std::vector<int> played;
    f.hooks.onEventCardPlayed = [&](int, int row) {
        played.push_back(row);
        // Re-arming at once lets the automatic play go on after each event card.
        s.cardClickArmed = 1;  // the event card is done at once
    };
    bool planned = false;
    // The run ends when code 46 reaches queue 2, so the check happens after the automatic pass has
    // handed on.
    watchQueues(f.battle, [&](int queue, int code) { planned = planned || (queue == 2 && code == 46); });
    internals(f.battle).addAction2(Action2::AutoPlayEventCard);
    ASSERT_TRUE(f.scheduler.runUntil([&] { return planned; }, 5000));
    EXPECT_EQ(played, std::vector<int>{above});
    EXPECT_EQ(s.cards[below].place, kInHand);
}

}  // namespace
}  // namespace quorvel::battle::testing
