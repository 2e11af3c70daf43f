/*
 * Tests how the battle deals and recycles its 57-card action deck, through a fixture that starts a
 * match with one person a side and logs the owner of every card the view slides. After each step
 * the fixture checks the deck tally: each face's dealt count lies between 0 and its limit, the
 * per-face sums match the totals, and the rows still in the deck equal deckCardsLeft, which equals
 * size minus dealt. The tests cover the deal step's alternation, full and short hands, an empty
 * deck, face choice and turning odds, recycling, draws that run dry, how many random numbers a
 * deal uses and when the turn's end recycles.
 */
#include <map>

#include "BattleFixture.h"
#include "battle/ActionCards.h"
#include "battle/CardBoard.h"
#include "battle/MatchStartSteps.h"
#include "battle/QueueCodes.h"
#include "platform/Random.h"
#include "support/BattleInternals.h"
#include "support/RecordingPhaseEvents.h"

namespace quorvel::battle::testing {
namespace {

// Records which side each dealt card went to, in order.
struct DealLog : HeadlessView {
    using HeadlessView::HeadlessView;
    // Pointed at the battle's state once the battle exists; the owner is read when a slide starts,
    // so the log holds the side that card was dealt to.
    BattleState* state = nullptr;
    std::vector<int> sides;
    // Every slide is logged, including those made by burn(), so burnt cards count in `sides` as
    // well.
    void slideCard(int row, CardPosition from, CardPosition to, int ticks, Done done) override {
        sides.push_back(state->cards[row].owner);
        HeadlessView::slideCard(row, from, to, ticks, std::move(done));
    }
};

struct DealFixture {
    // The battle takes the scheduler, random, view and events by reference, so those members are
    // declared before it and built first.
    explicit DealFixture(std::uint64_t seed = 3) : random(seed), view(scheduler), battle(scheduler, random, view, events, {}) {
        // The events and the view's state pointer are hooked up before startMatch, so anything the
        // match start raises or slides already reaches them.
        events.attach(battle);
        view.state = &internals(battle).state();
        battle::MatchStartSteps(battle).startMatch({{{"a", 10, 1, 1, 1}}, {{"b", 10, 1, 1, 1}}});
        battle.addHooks(hooks);
    }
    // Runs the deal step to its end (DealDone on the queue) and the turn no further; records the
    // code that ended it.
    void deal() {
        internals(battle).board().startDealStep();
        // A code of 0 means no queue code was reached, which fails the calling test.
        const int code = runToNextActionThenStop(battle, scheduler);
        ASSERT_NE(code, 0);
        actions.push_back(code);
    }
    // Takes `n` cards out of the deck straight into the discard.
    void burn(int n) {
        BattleState& s = internals(battle).state();
        for (int i = 0; i < n; ++i) {
            const int row = internals(battle).board().pickDeckRow();
            // Each burnt card is dealt to side 1 first so the tally counts it, then laid straight
            // into the discard.
            internals(battle).board().cardDealFromDeck(1, row);
            s.cards.setPlace(row, kDiscarded);
        }
        // Lets the burnt cards' slides finish; the hand counts the deals raised are then cleared
        // so later deals start from empty hands.
        scheduler.advance(1000);
        s.handCount = {};
    }
    bool invariantsHold() {
        const BattleState& s = internals(battle).state();
        int out = 0, limits = 0, inDeck = 0;
        for (int f = 1; f <= 29; ++f) {
            if (s.deckTally.dealtOf[f] > s.deckTally.limitOf[f] || s.deckTally.dealtOf[f] < 0) return false;
            out += s.deckTally.dealtOf[f];
            limits += s.deckTally.limitOf[f];
        }
        for (int row = 1; row <= s.deckSize(); ++row) inDeck += s.cards[row].place == kInDeck;
        // After one full deal, for example, 10 are dealt and 47 of 57 remain.
        return out == s.deckTally.dealt && limits == s.deckTally.size && inDeck == s.deckCardsLeft &&
               s.deckCardsLeft == s.deckTally.size - s.deckTally.dealt;
    }

    Scheduler scheduler;
    Random random;
    DealLog view;
    RecordingPhaseEvents events;
    Battle battle;
    std::vector<int> actions;
    TestHooks hooks;
};

TEST(Deal, FillsBothHandsAlternatelyFromThePlayer) {
    DealFixture f;
    f.deal();
    const BattleState& s = internals(f.battle).state();
    // Code 3 is the code the deal step ends with.
    EXPECT_EQ(f.actions, std::vector<int>{3});
    EXPECT_EQ(s.handCount.values, (std::array<int, 2>{5, 5}));
    // Five cards a side, dealt alternately and starting with side 1.
    EXPECT_EQ(f.view.sides, (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 2, 1, 2}));
    EXPECT_EQ(s.deckCardsLeft, 47);
    EXPECT_TRUE(f.invariantsHold());
    EXPECT_FALSE(internals(f.battle).board().dealRunning());
    // Every card lies in its hand slot, in order.
    internals(f.battle).board().handSort(1);
    for (int k = 1; k <= 5; ++k) {
        const int row = s.cardSortBuffer[2][k][1];
        // The k-th sorted card sits 900 to the right of the one before it, so the third card is at
        // 2640 + 1800 = 4440.
        EXPECT_EQ(s.cardPos[row].left, 2640 + 900 * (k - 1));
        EXPECT_EQ(s.cardPos[row].top, 6700);
        EXPECT_EQ(s.cards[row].mark, kMarkNone);
    }
}

TEST(Deal, FullHandIsPassedAndTheOtherSideDealtInARow) {
    DealFixture f;
    // With limits 5 and 8, once side 1 is full it is skipped, so side 2 takes its last three cards
    // in a row.
    internals(f.battle).state().handLimit = {{5, 8}};
    f.deal();
    EXPECT_EQ(f.view.sides, (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 2, 2, 2}));
    f.actions.clear();
    f.view.sides.clear();
    f.deal();  // both full: the first check ends the step
    EXPECT_TRUE(f.view.sides.empty());
    EXPECT_EQ(f.actions, std::vector<int>{3});
}

TEST(Deal, ShortDeckEndsTheStepWithBothHandsShort) {
    DealFixture f;
    // 57 - 54 leaves 3 cards, dealt 1, 2, 1, so the hands end at 2 and 1.
    f.burn(54);
    ASSERT_EQ(internals(f.battle).state().deckCardsLeft, 3);
    f.deal();
    EXPECT_EQ(f.view.sides.size(), 57u);  // 54 burnt + 3 dealt
    EXPECT_EQ(internals(f.battle).state().handCount.values, (std::array<int, 2>{2, 1}));
    EXPECT_EQ(f.actions, std::vector<int>{3});
    EXPECT_TRUE(f.invariantsHold());
}

TEST(Deal, EmptyDeckDealsNothing) {
    DealFixture f;
    f.burn(57);
    const auto before = internals(f.battle).state().deckTally;
    const auto sounds = f.view.sounds.size();
    // With every card burnt, dealing row 1 changes no count and plays no sound, and pickDeckRow
    // finds no row and returns 0.
    internals(f.battle).board().cardDealFromDeck(1, 1);
    EXPECT_EQ(internals(f.battle).state().deckTally, before);
    EXPECT_EQ(f.view.sounds.size(), sounds);
    EXPECT_EQ(internals(f.battle).board().pickDeckRow(), 0);
}

TEST(Deck, FaceDrawNeverPassesALimitAndRecyclingReturnsCopies) {
    DealFixture f;
    BattleState& s = internals(f.battle).state();
    // Three rounds show that recycling can be repeated without losing count.
    for (int round = 0; round < 3; ++round) {
        f.burn(57);
        ASSERT_TRUE(f.invariantsHold());
        // Burning the whole deck brings every face to its limit and no further.
        for (int face = 1; face <= 29; ++face) ASSERT_EQ(s.deckTally.dealtOf[face], s.deckTally.limitOf[face]) << face;
        // Faces with no copy in this deck never come.
        EXPECT_EQ(s.deckTally.dealtOf[8] + s.deckTally.dealtOf[14] + s.deckTally.dealtOf[29], 0);
        // Keep two cards in hand across the recycle: they stay counted.
        s.cards.setPlace(1, kInHand);
        s.cards.setPlace(2, kOnField);
        // Only discarded cards return to the deck: 57 - 2 = 55 left, with the two in play still
        // counted as dealt.
        internals(f.battle).board().battleDeckRecycle();
        EXPECT_EQ(s.deckTally.dealt, 2);
        EXPECT_EQ(s.deckCardsLeft, 55);
        ASSERT_TRUE(f.invariantsHold());
        s.cards.setPlace(1, kDiscarded);
        s.cards.setPlace(2, kDiscarded);
        // Once those two are discarded too, the next recycle restores all 57.
        internals(f.battle).board().battleDeckRecycle();
        ASSERT_EQ(s.deckCardsLeft, 57);
    }
}

TEST(Deck, OnlyFaceLeftIsEveryCardDealt) {
    DealFixture f;
    BattleState& s = internals(f.battle).state();
    // Everything but face 1 (6 copies) is out of the deck already.
    for (int face = 2; face <= 29; ++face) s.deckTally.dealtOf[face] = s.deckTally.limitOf[face];
    // The dealt total is kept consistent with the per-face counts: 57 - 6 = 51.
    s.deckTally.dealt = 57 - 6;
    for (int i = 0; i < 6; ++i) {
        const int row = internals(f.battle).board().pickDeckRow();
        internals(f.battle).board().cardDealFromDeck(2, row);
        // A card with rotation 1 shows its upper face and any other rotation its lower, so the
        // face read is the one shown; each of the six comes out as the same picture.
        const bool upright = s.cardRotation[row] == 1;
        EXPECT_EQ(upright ? s.cards[row].upper.kind : s.cards[row].lower.kind, FaceKind::Move);
        EXPECT_EQ(s.cards[row].picture, "021");
        // Lets each card's slide finish before the next deal.
        f.scheduler.advance(200);
    }
    EXPECT_EQ(s.deckTally.dealtOf[1], 6);
}

TEST(Deck, EveryFaceWithACopyIsEquallyLikelyAndHalfTheCardsAreTurned) {
    DealFixture f(11);
    BattleState& s = internals(f.battle).state();
    std::map<std::string, int> firstFace;
    int turned = 0;
    // 5200 draws over 26 faces is 200 each, checked within 60; half the cards turned is 2600,
    // checked within 200.
    const int trials = 5200;
    for (int i = 0; i < trials; ++i) {
        const int row = internals(f.battle).board().pickDeckRow();
        internals(f.battle).board().cardDealFromDeck(1, row);
        ++firstFace[s.cards[row].picture];
        turned += s.cardRotation[row] == 2;
        // A turned card takes its face's lower kind as its upper one.
        if (s.cardRotation[row] == 2) {
            EXPECT_EQ(s.cards[row].upper.kind, actionCardFaces()[faceOfPicture(s.cards[row].picture)].lowerKind);
        }
        s.cards.setPlace(row, kDiscarded);
        // Each card goes back into the deck right away, so every draw is made from a full deck.
        internals(f.battle).board().battleDeckRecycle();
        f.scheduler.advance(200);
    }
    // 26 faces have copies: about 200 each, whatever the number of copies (face 1 has 6, face 6 one).
    EXPECT_EQ(firstFace.size(), 26u);
    EXPECT_NEAR(firstFace["021"], 200, 60);
    EXPECT_NEAR(firstFace["023"], 200, 60);
    EXPECT_NEAR(turned, trials / 2, 200);
}

TEST(Deck, DrawFinishesWithWhatItGotWhenTheDeckRunsDry) {
    DealFixture f;
    // 57 - 55 leaves 2 cards; the draw asks for 4 for side 2 and reports the 2 it got.
    f.burn(55);
    int drawn = -1;
    internals(f.battle).board().drawCards(2, 4, [&](int n) { drawn = n; });
    ASSERT_TRUE(f.scheduler.runUntil([&] { return drawn >= 0; }));
    EXPECT_EQ(drawn, 2);
    EXPECT_EQ(internals(f.battle).state().handCount[kComputer], 2);
}

}  // namespace
}  // namespace quorvel::battle::testing

namespace quorvel::battle::testing {
namespace {

TEST(Deck, DrawGoesOnWhenTheComputersHandAlignsDuringItsSlide) {
    DealFixture f;
    BattleState& s = internals(f.battle).state();
    // The computer's own card play plays its planned card; the draw starts while that card moves,
    // so the computer's hand closes up while the draw's card slides.
    const int planned = internals(f.battle).board().pickDeckRow();
    // Gives the computer a card, lets the slide end, then marks the card as chosen and sets the
    // flag and phase that its card play looks for.
    internals(f.battle).board().cardDealFromDeck(2, planned);
    f.scheduler.advance(1000);
    s.cards.setMark(planned, kMarkComputerChosen);
    s.comActedFlag = -1;
    s.battlePhase = kPhaseMove;
    internals(f.battle).addAction2(Action2::ComputerPlay);
    ASSERT_TRUE(f.scheduler.runUntil([&] { return s.cards[planned].place == kOnField; }));
    // The callback adds 100 to the number drawn, so 102 means both cards arrived.
    internals(f.battle).board().drawCards(1, 2, [&](int n) { f.actions.push_back(100 + n); });
    f.scheduler.advance(200);  // the first card is on its way
    // Confirms that the draw's slide is still running while the computer's hand closes up, which
    // is the case under test.
    ASSERT_TRUE(internals(f.battle).board().slideRunning());
    ASSERT_TRUE(f.scheduler.runUntil([&] { return !f.actions.empty(); }));
    EXPECT_EQ(f.actions, std::vector<int>{102});
    EXPECT_EQ(s.handCount[kPlayer], 2);
    EXPECT_EQ(s.comActedFlag, 0);  // and the computer's play went on to the end of its pass
}

TEST(Deck, OnlyARowThatLiesInTheDeckIsDealt) {
    DealFixture f;
    const BattleState& s = internals(f.battle).state();
    const int row = internals(f.battle).board().pickDeckRow();
    internals(f.battle).board().cardDealFromDeck(1, row);
    f.scheduler.advance(200);
    const auto counts = s.deckTally;
    const auto slides = f.view.sides.size();
    // The row already dealt, row 0 and the row past the deck are each refused, leaving the tally,
    // the 56 left, the owner and the slide log untouched.
    for (int bad : {row, 0, s.deckSize() + 1}) internals(f.battle).board().cardDealFromDeck(2, bad);
    EXPECT_EQ(s.deckTally, counts);
    EXPECT_EQ(s.deckCardsLeft, 56);
    EXPECT_EQ(s.cards[row].owner, 1);
    EXPECT_EQ(f.view.sides.size(), slides);
    EXPECT_TRUE(f.invariantsHold());
}

TEST(Deck, OneDrawForTheRowOneForTheFaceOneForTheTurn) {
    DealFixture f(21);
    // Copies the generator before the deal; picking a row and dealing it together use three
    // numbers, so the copy must be three steps behind.
    Random copy = f.random;
    internals(f.battle).board().cardDealFromDeck(1, internals(f.battle).board().pickDeckRow());
    for (int i = 0; i < 3; ++i) copy.next();
    EXPECT_EQ(f.random.next(), copy.next());
}

}  // namespace
}  // namespace quorvel::battle::testing

namespace quorvel::battle::testing {
namespace {

TEST(Deck, TurnEndRecyclesOnlyWhenTheDeckCannotFillBothHands) {
    struct Case {
        int left;
        std::array<int, 2> hands;
        int after;
    };
    // Both hands take 5 by default; a fall raises one of them.
    for (const Case c : {Case{9, {5, 5}, 57}, Case{10, {5, 5}, 10}, Case{10, {6, 5}, 57}, Case{11, {6, 5}, 11}}) {
        DealFixture f;
        // Burns until exactly c.left cards remain.
        f.burn(57 - c.left);
        internals(f.battle).state().handLimit.values = c.hands;
        int leftAtTurnEnd = -1;
        f.hooks.onTurnEnd = [&] { leftAtTurnEnd = internals(f.battle).state().deckCardsLeft; };
        internals(f.battle).addAction(Action::FightsDone);  // the fights are over: the turn ends
        ASSERT_TRUE(f.scheduler.runUntil([&] { return leftAtTurnEnd >= 0; })) << c.left;
        EXPECT_EQ(leftAtTurnEnd, c.after) << c.left << " left, hands of " << c.hands[0] << "+" << c.hands[1];
        EXPECT_TRUE(f.invariantsHold()) << c.left;
    }
}

}  // namespace
}  // namespace quorvel::battle::testing

namespace quorvel::battle::testing {
namespace {

TEST(Deal, NoRowInTheDeckEndsTheStepWhateverTheCountSays) {
    DealFixture f;
    BattleState& s = internals(f.battle).state();
    // Every action card was taken out without the deck count following.
    for (int row = 1; row <= s.deckSize(); ++row) s.cards.setPlace(row, kDiscarded);
    // Moving the rows to the discard leaves the count at 57, yet the deal finds no row, slides
    // nothing and still ends with code 3.
    ASSERT_EQ(s.deckCardsLeft, 57);
    f.deal();
    EXPECT_EQ(f.actions, std::vector<int>{3});
    EXPECT_TRUE(f.view.sides.empty());
    EXPECT_FALSE(internals(f.battle).board().dealRunning());
}

}  // namespace
}  // namespace quorvel::battle::testing
