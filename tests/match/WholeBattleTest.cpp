/*
 * Runs whole battles headlessly on the scheduler's virtual clock with both sides on auto-play, and
 * checks that they reach an end, stay consistent at every turn end and repeat exactly for a seed.
 * WholeBattle builds a HeadlessMatch around recording events, attaches those events and a set of
 * test hooks to its battle, starts a match from generated teams, and puts an invariant check on
 * every turn end. run() then starts the first turn and drives the scheduler until the end page
 * shows or four virtual hours pass. The tests vary seed, team size and game options, feed script
 * reactions through events.react, or poll the board from the scheduler's stop predicate.
 */
#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../battle/BattleFixture.h"
#include "battle/BoardLayout.h"
#include "battle/CardBoard.h"
#include "battle/MatchStartSteps.h"
#include "battle/ScriptOperations.h"
#include "match/HeadlessMatch.h"
#include "support/BattleInternals.h"
#include "support/RecordingPhaseEvents.h"

namespace quorvel::battle::testing {
namespace {

// A whole battle on the virtual clock with both sides played by the computer opponent.
struct WholeBattle {
    // match is built from events, which is declared first and so already exists. scheduler, view
    // and battle refer into match and are declared after it, so they bind to a built object.
    WholeBattle(std::uint64_t seed, int members, GameOptions options = {})
        : match(autoPlay(options), seed, events),
          scheduler(match.scheduler),
          view(match.view),
          battle(&match.battle) {
        events.attach(*battle);
        battle->addHooks(hooks);
        TeamSetup teams;
        for (int i = 0; i < members; ++i) {
            // For members = 3 this gives us0..us2 with 6, 8, 10 and 2, 3, 4 in the second and
            // third fields, and com0..com2 with 7, 8, 9 and 1 + i % 2 = 1, 2, 1.
            teams.us.push_back({"us" + std::to_string(i), 6 + 2 * i, 2 + i, 1 + i, 1});
            teams.com.push_back({"com" + std::to_string(i), 7 + i, 3, 1 + i % 2, 1});
        }
        battle::MatchStartSteps(*battle).startMatch(teams);
        // Set after startMatch, so only turn ends of the played battle are checked. The lambda
        // holds this, so the fixture must stay where it was built while the battle runs.
        hooks.onTurnEnd = [this] { checkInvariants(); };
    }
    // Taken by value and forced on, so every option set passed to the constructor still has both
    // sides played by the computer.
    static GameOptions autoPlay(GameOptions options) {
        options.autoPlay = true;
        return options;
    }

    bool run() {
        battle::MatchStartSteps(*battle).startFirstTurn();
        // 4 * 60 * 60 * 1000 = 14,400,000 ms of virtual time. The tests read a false result as a
        // battle that never showed its end page within that limit.
        return scheduler.runUntil([&] { return battle->endPageShown(); }, 4LL * 60 * 60 * 1000);
    }

    // Called from the turn-end hook. An ASSERT failing here returns only from this method, so the
    // battle keeps running and the failure is reported at the end.
    void checkInvariants() {
        const BattleState& s = internals(*battle).state();
        ++turnsChecked;
        int out = 0, inDeck = 0;
        // Sized 3 so that owners 1 and 2 index directly; index 0 stays unused.
        int hand[3] = {}, field[3] = {};
        // Every card in the deck is in exactly one place between kInHand and kInDeck. Any card not
        // in the deck counts as dealt, so out must equal the deck tally.
        for (int row = 1; row <= s.deckSize(); ++row) {
            const int place = s.cards[row].place;
            ASSERT_GE(place, kInHand);
            ASSERT_LE(place, kInDeck);
            if (place == kInDeck) ++inDeck;
            else ++out;
            if (place == kInHand) ++hand[s.cards[row].owner];
            if (place == kOnField) ++field[s.cards[row].owner];
        }
        EXPECT_EQ(out, s.deckTally.dealt);
        EXPECT_EQ(inDeck, s.deckCardsLeft);
        // Owner 1 is compared with the player's count and owner 2 with the computer's.
        EXPECT_EQ(hand[1], s.handCount[kPlayer]);
        EXPECT_EQ(hand[2], s.handCount[kComputer]);
        EXPECT_EQ(field[1] + field[2], 0);  // every field is collected by the turn end
        EXPECT_EQ(s.fieldCount.values, (std::array<int, 2>{0, 0}));
        // All three slots of both sides are checked, even when fewer members were set up.
        for (int side = 1; side <= 2; ++side)
            for (int slot = 1; slot <= 3; ++slot) {
                EXPECT_GE(s.hp[side][slot], 0);
                EXPECT_LE(s.hp[side][slot], s.hpMax[side][slot]);
            }
    }

    // Messages in order, then winner and turn number. Two runs are the same battle only if this
    // whole text matches.
    std::string transcript() const {
        std::ostringstream out;
        for (const auto& m : view.messages) out << m << "\n";
        out << "winner: " << internals(*battle).state().battleWinner
            << "\nturns: " << internals(*battle).state().turnNumber << "\n";
        return out.str();
    }

    RecordingPhaseEvents events;
    HeadlessMatch match;
    Scheduler& scheduler;
    HeadlessView& view;
    Battle* battle;
    TestHooks hooks;
    int turnsChecked = 0;
};

TEST(WholeBattle, OneAgainstOneAndThreeAgainstThreeRunToAWinner) {
    // Eight battles: team sizes 1 and 3, each with seeds 1 to 4.
    for (int members : {1, 3}) {
        for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
            WholeBattle w(seed, members);
            ASSERT_TRUE(w.run()) << members << "/" << seed;
            const BattleState& s = internals(*w.battle).state();
            EXPECT_TRUE(s.battleWinner == 1 || s.battleWinner == 2);
            EXPECT_GE(w.turnsChecked, 1);
            // The loser has no character left standing.
            const int loser = otherSide(s.battleWinner);
            // Only the slots that were filled are checked. A character with HP of 0 or below
            // counts as fallen.
            for (int slot = 1; slot <= members; ++slot) EXPECT_EQ(s.hp[loser][slot] > 0, false) << members << "/" << seed;
        }
    }
}

TEST(WholeBattle, LargeHandsOnASmallDeckStillEnd) {
    // With brawl off, a 20-card challenge is played with no turn limit. With brawl on, 30-card
    // brawls are played under a six-turn limit. Both use the same 14th stage deck.
    for (const bool brawl : {false, true}) {
        GameOptions options;
        options.stageDeck = true;
        options.stageEntry = 14;  // 42 cards
        options.brawl = brawl;
        options.brawlCards = 30;
        options.challenge = !brawl;
        options.challengeCards = 20;
        options.turnLimitOn = brawl;  // 99 HP each: let the limit decide
        options.turnLimit = 6;
        WholeBattle w(4, 3, options);
        ASSERT_TRUE(w.run()) << brawl;
        EXPECT_NE(internals(*w.battle).state().battleWinner, 0);
    }
}

// Brawls of 30 cards: hands and field rows far past their places. Whenever no card moves, each hand
// and the player's field stand at their places, and no two cards of a row share a place on the
// board.
TEST(WholeBattle, BigHandsAndFieldsStandApartOnTheBoard) {
    for (int members : {1, 3}) {
        GameOptions options;
        options.brawl = true;
        options.brawlCards = 30;
        options.turnLimitOn = true;  // 99 HP each: let the limit decide
        options.turnLimit = 4;
        WholeBattle w(7, members, options);
        // These references into the battle stay valid for the whole loop body, because the battle
        // lives inside w.
        const BattleState& s = internals(*w.battle).state();
        const CardBoard& board = internals(*w.battle).board();
        int settledChecks = 0;
        int biggestHand = 0;
        // The places a player sees, written out: the first and last card of each line of a hand;
        // the player's first line at 900 twips from Left 2640, the second under it, risen to Top
        // 7500, at 900 twips too until it is crowded, then ending right before OK (Left 8040); the
        // computer's line at 240 twips from Left 10560 until it is crowded, then ending at Left 0.
        auto checkHandLines = [&](int side, const std::vector<std::pair<int, int>>& row, int count) {
            // at(i) is 1-based over the hand sorted by order, and reads the screen position of
            // that card's row.
            const auto at = [&](int i) { return s.cardPos[row[i - 1].second]; };
            const std::string what = std::to_string(side) + "/" + std::to_string(count);
            if (side == kComputer) {
                ASSERT_EQ(at(1).left, 10560) << what;
                // The computer's line steps left by 240 from 10560. At 45 cards the last card
                // lands at 10560 - 240 * 44 = 0. Any larger hand is squeezed so that its last card
                // still stands at 0.
                ASSERT_EQ(at(count).left, count <= 45 ? 10560 - 240 * (count - 1) : 0) << what;
                return;
            }
            // The player's first line holds at most 9 cards. With 12 cards, card 9 is at 2640 +
            // 900 * 8 = 9840. Card 10 starts the second line at 2640 and top 7500, and card 12 is
            // at 2640 + 900 * 2 = 4440.
            const int first = std::min(count, 9);
            ASSERT_EQ(at(1).left, 2640) << what;
            ASSERT_EQ(at(1).top, 6700) << what;
            ASSERT_EQ(at(first).left, 2640 + 900 * (first - 1)) << what;
            ASSERT_EQ(at(first).top, 6700) << what;
            if (count < 10) return;
            ASSERT_EQ(at(10).left, 2640) << what;
            ASSERT_EQ(at(10).top, 7500) << what;
            // Up to 15 cards the second line keeps 900 twips, so card 15 is at 7140. From 16 cards
            // on, the last card stays at 8040 - 810 = 7230.
            ASSERT_EQ(at(count).left, count <= 15 ? 2640 + 900 * (count - 10) : 8040 - 810) << what;
            ASSERT_EQ(at(count).top, 7500) << what;
        };
        // Runs at each settled moment. For both sides it checks the hand and the field, in hand
        // order, against the slot functions, the board edges and one another.
        auto checkRows = [&] {
            ++settledChecks;
            for (int side = 1; side <= 2; ++side) {
                for (const int place : {kInHand, kOnField}) {
                    std::vector<std::pair<int, int>> row;  // (order, card row)
                    for (int r = 1; r <= s.cardRows.last; ++r)
                        if (s.cards[r].owner == side && s.cards[r].place == place &&
                            (place == kInHand || side == kPlayer || s.cards[r].mark == kMarkComputerPlayed))
                            row.push_back({s.cards[r].order, r});
                    // Pairs sort by order first and by row number on ties.
                    std::sort(row.begin(), row.end());
                    const int count = static_cast<int>(row.size());
                    if (place == kInHand) biggestHand = std::max(biggestHand, count);
                    std::set<int> lefts;
                    // The computer's hand uses the small card width for the right-edge check.
                    const int width = place == kInHand && side == kComputer ? kSmallCardWidth : kCardWidth;
                    for (int i = 1; i <= count; ++i) {
                        const CardPosition at = s.cardPos[row[i - 1].second];
                        ASSERT_GE(at.left, 0) << side << "/" << place << "/" << i << " of " << count;
                        ASSERT_LE(at.left + width, kBoardWidth) << side << "/" << place << "/" << i << " of " << count;
                        // Left and top are packed into one int so that the set's size counts
                        // distinct places. This holds while top stays below 100000.
                        lefts.insert(at.left * 100000 + at.top);
                        // The computer's field does not close up behind its spent event card.
                        if (place == kOnField && side == kComputer) continue;
                        const CardPosition slot =
                            place == kInHand ? handSlot(side, i, count) : fieldSlot(side, i, count);
                        ASSERT_EQ(at.left, slot.left) << side << "/" << place << "/" << i << " of " << count;
                        ASSERT_EQ(at.top, slot.top) << side << "/" << place << "/" << i << " of " << count;
                    }
                    ASSERT_EQ(static_cast<int>(lefts.size()), count) << "two cards share a place";
                    if (place == kInHand && count > 0) checkHandLines(side, row, count);
                }
            }
        };
        battle::MatchStartSteps(*w.battle).startFirstTurn();
        ASSERT_TRUE(w.scheduler.runUntil(
            [&] {
                // The predicate is polled by the scheduler, and rows are checked only when no
                // slide or alignment is moving cards.
                if (!board.slideRunning() && !board.aligning()) checkRows();
                // An ASSERT inside checkRows only leaves the lambda. Stopping on a fatal failure
                // keeps the scheduler from running on, and the next line then reports the failure
                // for this team size.
                return w.battle->endPageShown() || ::testing::Test::HasFatalFailure();
            },
            4LL * 60 * 60 * 1000));
        ASSERT_FALSE(::testing::Test::HasFatalFailure()) << members;
        // Over 100 settled checks and a hand of at least 25 show that the crowded layouts above
        // were actually reached.
        EXPECT_GT(settledChecks, 100);
        EXPECT_GE(biggestHand, 25) << members;
    }
}

TEST(WholeBattle, ANewMatchMidBattleLeavesNothingOfTheOldOneRunning) {
    WholeBattle w(6, 3);
    battle::MatchStartSteps(*w.battle).startFirstTurn();
    // 17000 ms into the first turn. A match is then started again with one member per side while
    // the old turn's steps are still pending.
    w.scheduler.advance(17000);  // somewhere inside the first turn, cards moving
    TeamSetup teams{{{"x", 8, 2, 2, 1}}, {{"y", 8, 2, 2, 1}}};
    battle::MatchStartSteps(*w.battle).startMatch(teams);
    // Reset so the count that follows covers only the new match. run() starts its first turn.
    w.turnsChecked = 0;
    ASSERT_TRUE(w.run());
    EXPECT_GE(w.turnsChecked, 1);
    EXPECT_NE(internals(*w.battle).state().battleWinner, 0);
}

TEST(WholeBattle, SameSeedSameBattle) {
    // a and b share seed 9 and must match in transcript and event codes. c uses seed 10, and its
    // transcript must differ.
    WholeBattle a(9, 3), b(9, 3), c(10, 3);
    ASSERT_TRUE(a.run());
    ASSERT_TRUE(b.run());
    ASSERT_TRUE(c.run());
    EXPECT_EQ(a.transcript(), b.transcript());
    EXPECT_EQ(a.events.codes(), b.events.codes());
    EXPECT_NE(a.transcript(), c.transcript());
}

TEST(WholeBattle, EventsOfATurnComeInTheOrderOfTheTurn) {
    WholeBattle w(5, 1);
    std::vector<int> firstTurn;
    bool recording = true;
    // This replaces the fixture's invariant hook, so this battle is not checked at turn ends.
    // Recording stops at the first turn end.
    w.hooks.onTurnEnd = [&] { recording = false; };
    w.events.react = [&](ScriptOperations&, const RecordingPhaseEvents::Raised& e) {
        if (recording) firstTurn.push_back(e.code);
    };
    battle::MatchStartSteps(*w.battle).startFirstTurn();
    // Runs without an explicit time limit, until the first turn ends.
    ASSERT_TRUE(w.scheduler.runUntil([&] { return !recording; }));
    // The milestones of one turn: deal, move step, move tally and result, after-move, fights
    // (card step, totals, dice, after-dice, fight end) twice, turn end, next turn.
    const std::vector<int> milestones = {0, 1, 2, 3, 4, 70, 71, 5, 6, 7, 8, 9, 17, 37, 10, 30, 11, 31, 12, 32, 13, 33,
                                         20, 29, 14, 34, 16, 36, 17, 37, 10, 30, 12, 32, 13, 33, 20, 29, 14, 34, 16, 36,
                                         50, 51, 52, 53, 54, 55};
    std::vector<int> seen;
    std::size_t next = 0;
    // The milestones are matched as an in-order subsequence, and other codes in between are
    // skipped. For codes 0, 99, 1 against milestones 0, 1, both milestones are seen. A missing or
    // out-of-order milestone stops every later match.
    for (int code : firstTurn) {
        if (next < milestones.size() && code == milestones[next]) {
            seen.push_back(code);
            ++next;
        }
    }
    EXPECT_EQ(seen, milestones);
}

TEST(WholeBattle, TurnLimitEndsTheBattleWithTheHigherHpSum) {
    GameOptions options;
    options.turnLimitOn = true;
    options.turnLimit = 1;
    // One turn and three members each. The battle must stop after turn 1.
    WholeBattle w(3, 3, options);
    ASSERT_TRUE(w.run());
    const BattleState& s = internals(*w.battle).state();
    EXPECT_EQ(s.turnNumber, 1);
    int sums[3] = {};
    for (int side = 1; side <= 2; ++side)
        for (int slot = 1; slot <= 3; ++slot) sums[side] += std::max(0, s.hp[side][slot]);
    EXPECT_EQ(s.battleWinner, sums[1] > sums[2] ? 1 : 2);
    EXPECT_EQ(w.view.messages.back(), "1回合結束。");
}

}  // namespace
}  // namespace quorvel::battle::testing

namespace quorvel::battle::testing {
namespace {

// Scripts that answer every event the same way (as a reacting script layer would) never keep a
// battle from ending.
TEST(WholeBattle, ScriptsThatVetoEveryDamageOrMoveStillEnd) {
    struct Case {
        const char* name;
        std::function<void(ScriptOperations&, const RecordingPhaseEvents::Raised&)> react;
        // true means nothing can fall, so the turn limit decides the battle.
        bool turnLimit;  // nothing can fall: the limit decides
        int members;
    };
    const Case cases[] = {
        {"every damage vetoed",
         [](ScriptOperations& ops, const RecordingPhaseEvents::Raised& e) {
             if (e.code == code(PhaseEvent::DamagePending)) ops.vetoDamage();
         },
         true, 3},
        {"every damage changed to nothing",
         [](ScriptOperations& ops, const RecordingPhaseEvents::Raised& e) {
             if (e.code == code(PhaseEvent::DamagePending)) {
                 // Answering with 0 must be accepted each time, or the case fails at that event.
                 EXPECT_TRUE(ops.answerPendingDamage(0).ok());
             }
         },
         true, 1},
        {"every distance change vetoed",
         [](ScriptOperations& ops, const RecordingPhaseEvents::Raised& e) {
             if (e.code == code(PhaseEvent::DistancePending)) ops.vetoMove();
         },
         false, 3},
        {"every side's actions cancelled and every move replaced by a rest",
         [](ScriptOperations& ops, const RecordingPhaseEvents::Raised& e) {
             const int c = e.code;
             // Both sides get the same treatment at every listed code. Actions are cancelled at
             // the first group of codes, and the move choice is replaced by a rest at the second
             // group.
             for (int side : {kPlayer, kComputer}) {
                 if (c == 1 || c == 17 || c == 37) {
                     EXPECT_TRUE(ops.cancelSideActions(side).ok());
                 }
                 if (c == 2 || c == 3 || c == 4 || c == 70) {
                     EXPECT_TRUE(ops.overrideMoveChoice(side, true, kMoveRest).ok());
                 }
             }
         },
         true, 3},
    };
    // Every case uses seed 11, and a limit of 4 turns when the limit is on.
    for (const Case& c : cases) {
        GameOptions options;
        options.turnLimitOn = c.turnLimit;
        options.turnLimit = 4;
        WholeBattle w(11, c.members, options);
        w.events.react = c.react;
        ASSERT_TRUE(w.run()) << c.name;
        const BattleState& s = internals(*w.battle).state();
        EXPECT_NE(s.battleWinner, 0) << c.name;
        EXPECT_GE(w.turnsChecked, 1) << c.name;
        // Under the limit the battle must run to exactly turn 4 with every HP at its maximum.
        if (c.turnLimit) {
            EXPECT_EQ(s.turnNumber, 4) << c.name;
            EXPECT_EQ(s.hp, s.hpMax) << c.name;  // nobody was ever hurt
        } else {
            EXPECT_EQ(s.battleDistance, 2) << c.name;  // the distance never changed
        }
    }
}

}  // namespace
}  // namespace quorvel::battle::testing

namespace quorvel::battle::testing {
namespace {

TEST(WholeBattle, TheMovePlannerReadsTheScriptLayersBuffs) {
    // Both front characters are rooted: the planners rest at every move step.
    struct Rooted : RecordingPhaseEvents {
        // Returns the same held buff for every side and slot, so both front characters carry it.
        std::vector<HeldBuff> buffsOf(int, int) const override { return {{"BUFFN00801", 0, 1, ""}}; }
    } events;
    GameOptions options;
    options.autoPlay = true;
    options.turnLimitOn = true;
    options.turnLimit = 4;
    // HeadlessMatch is built directly rather than through WholeBattle so that it takes this events
    // subclass. events is declared before match and outlives it.
    HeadlessMatch match(options, 5, events);
    events.attach(match.battle);
    TestHooks hooks;
    std::set<int> distances;
    // Each turn end records the distance. A set equal to {2} shows that no turn ended at any other
    // distance.
    hooks.onTurnEnd = [&] { distances.insert(internals(match.battle).state().battleDistance); };
    match.battle.addHooks(hooks);
    battle::MatchStartSteps(match.battle).startMatch({{{"us", 30, 1, 1, 1}}, {{"com", 30, 1, 1, 1}}});
    battle::MatchStartSteps(match.battle).startFirstTurn();
    ASSERT_TRUE(match.scheduler.runUntil([&] { return match.battle.endPageShown(); }, 4LL * 60 * 60 * 1000));
    EXPECT_EQ(distances, std::set<int>{2});
}

}  // namespace
}  // namespace quorvel::battle::testing
