/*
 * Builds battles through BattleFixture, with default or altered GameOptions, and checks the state
 * a fresh match starts from. It covers the card rows of the deck and the events, the deck size for
 * each stage entry, hand limits, hit-point bars and labels, and what a second
 * MatchStartSteps::startMatch call resets or keeps. Each test makes its own fixture, so no state
 * passes from one test to the next.
 */
#include "BattleFixture.h"
#include "battle/CardBoard.h"
#include "battle/Dispatcher.h"
#include "battle/MatchStartSteps.h"
#include "battle/TurnFlow.h"
#include "support/BattleInternals.h"

namespace quorvel::battle::testing {
namespace {

// With default options the deck fills rows 1 to 57 and two blocks of 18 event rows follow it: 57 +
// 18 = 75 ends the player's events and 75 + 18 = 93 ends them all.
TEST(Setup, DefaultDeckRowsAndEveryEventRowOutOfPlay) {
    BattleFixture f;
    const BattleState& s = f.s();
    EXPECT_EQ(s.deckSize(), 57);
    EXPECT_EQ(s.cardRows.last, 93);
    EXPECT_EQ(s.cardRows.deckEnd, 57);
    EXPECT_EQ(s.cardRows.playerEventsEnd, 75);
    EXPECT_EQ(s.cardRows.eventsEnd, 93);
    for (int row = 1; row <= 57; ++row) ASSERT_EQ(s.cards[row].place, kInDeck) << row;
    // The event rows beyond row 70 are out of play as well, not "in the deck".
    for (int row = 58; row <= 93; ++row) ASSERT_EQ(s.cards[row].place, kOutOfPlay) << row;
    EXPECT_EQ(s.deckCardsLeft, 57);
    EXPECT_EQ(s.turnNumber, 1);
    EXPECT_EQ(s.battleDistance, 2);
    EXPECT_EQ(s.handLimit.values, (std::array<int, 2>{5, 5}));
    // Side 1's slot 2 stays in place 2, and side 2's front slot is slot 1.
    EXPECT_EQ(s.slotOrder[1][2], 2);
    EXPECT_EQ(s.frontSlot(2), 1);
}

// With stageDeck false the entry is ignored and the deck keeps 57 cards; entries 0, 4, 8 and 15
// also keep 57, and the others shrink it.
TEST(Setup, StageDeckFollowsTheMapOnlyWhenAsked) {
    struct Case {
        bool stageDeck;
        int entry;
        int size;
    };
    for (const Case c : {Case{false, 14, 57}, Case{true, 14, 42}, Case{true, 4, 57}, Case{true, 8, 57}, Case{true, 1, 50},
                         Case{true, 3, 53}, Case{true, 9, 47}, Case{true, 0, 57}, Case{true, 15, 57}}) {
        GameOptions options;
        options.stageDeck = c.stageDeck;
        options.stageEntry = c.entry;
        BattleFixture f(options);
        EXPECT_EQ(f.s().deckSize(), c.size) << c.entry;
        int sum = 0;
        // The per-face limits over faces 1 to 29 must add up to exactly the deck size, so no card
        // is lost or doubled when the map trims the deck.
        for (int face = 1; face <= 29; ++face) sum += f.s().deckTally.limitOf[face];
        EXPECT_EQ(sum, c.size) << c.entry;
        // The 36 event rows always follow the deck, so entry 14 gives 42 + 36 = 78 as the last
        // row, and that row is out of play.
        EXPECT_EQ(f.s().cardRows.last, c.size + 36);
        EXPECT_EQ(f.s().cards[c.size + 36].place, kOutOfPlay);
    }
}

// A challenge with challengeCards 2 raises only the computer's limit, from 5 to 7, while the
// player keeps 5.
TEST(Setup, HandSizesFromChallengeAndBrawl) {
    GameOptions challenge;
    challenge.challenge = true;
    challenge.challengeCards = 2;
    EXPECT_EQ(BattleFixture(challenge).s().handLimit.values, (std::array<int, 2>{5, 7}));

    // A brawl with brawlCards 0 sets both limits to 1 even with challenge on, and sets hp and
    // hpMax to 99.
    GameOptions brawl;
    brawl.brawl = true;
    brawl.brawlCards = 0;
    brawl.challenge = true;
    BattleFixture f(brawl);
    EXPECT_EQ(f.s().handLimit.values, (std::array<int, 2>{1, 1}));
    EXPECT_EQ(f.s().hp[1][1], 99);
    EXPECT_EQ(f.s().hpMax[2][1], 99);
}

TEST(Setup, HpBarsArePlacedFromTheFrontCharacters) {
    BattleFixture f;
    const BattleState& s = f.s();
    // Both steps come from integer division, 5295 / 10 = 529 and 5280 / 12 = 440.
    EXPECT_EQ(s.hpBarStep[kPlayer], 5295 / 10);
    EXPECT_EQ(s.hpBarStep[kComputer], 5280 / 12);
    EXPECT_EQ(s.hpBar[1], 10 * (5295 / 10));
    // The player's bar starts at 10 steps, 5290, and the computer's is measured back from 11340:
    // 11340 - 12 × 440 = 6060.
    EXPECT_EQ(s.hpBar[2], 11340 - 12 * (5280 / 12));
    EXPECT_EQ(s.hpRedThreshold[2][1], 4);
}

// With hiddenOpponents only the first opponent keeps its name label; the others get an empty name
// and a zero hp label, but the third still has its real hp of 14.
TEST(Setup, HiddenOpponentsHaveEmptyLabels) {
    GameOptions options;
    options.hiddenOpponents = true;
    BattleFixture f(options, 1, 3);
    EXPECT_EQ(f.s().nameLabel[2][1], "com1");
    EXPECT_EQ(f.s().nameLabel[2][2], "");
    EXPECT_EQ(f.s().hpLabel[2][3], 0);
    EXPECT_EQ(f.s().hp[2][3], 14);
}

// startMatch leaves battlePhase where the last battle left it, but it disarms the card click and
// the action queue.
TEST(Setup, ANewMatchKeepsThePhaseOfTheLastBattle) {
    BattleFixture f;
    f.s().battlePhase = kPhaseTurnEnd;
    f.s().cardClickArmed = 1;
    battle::MatchStartSteps(f.battle).startMatch({{{"a", 5, 1, 1, 1}}, {{"b", 5, 1, 1, 1}}});
    EXPECT_EQ(f.s().battlePhase, kPhaseTurnEnd);
    EXPECT_EQ(f.s().cardClickArmed, 0);
    EXPECT_EQ(internals(f.battle).queue().armed(), 0);
}

// What the last battle's card moves and turns left behind does not reach into the next one: a
// stale one-step row would be hidden, a stale hand word reported, a stale choice played.
TEST(Setup, ANewMatchStartsFromNoLeftOverMoveWords) {
    BattleFixture f;
    CardBoard& board = internals(f.battle).board();
    for (int side : {kPlayer, kComputer}) {
        board.setOneStepRow(side, 5);
        board.setHandAlignFinish(side, HandAlignFinish::EventCardWaits);
        board.setLeavingOrder(side, 3);
    }
    // The automatic move choice is kept by the turn flow rather than the board, so it is set and
    // checked apart from the per-side words.
    internals(f.battle).turnFlow().setAutoMoveChoice(kMoveAway);
    battle::MatchStartSteps(f.battle).startMatch({{{"a", 5, 1, 1, 1}}, {{"b", 5, 1, 1, 1}}});
    for (int side : {kPlayer, kComputer}) {
        EXPECT_EQ(board.oneStepRow(side), 0) << side;
        EXPECT_EQ(board.handAlignFinish(side), HandAlignFinish::None) << side;
        EXPECT_EQ(board.leavingOrder(side), 0) << side;
    }
    EXPECT_EQ(internals(f.battle).turnFlow().autoMoveChoice(), 0);
}

}  // namespace
}  // namespace quorvel::battle::testing
