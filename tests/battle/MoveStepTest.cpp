/*
 * Checks how the move step resolves once the player presses OK: the new distance, who gets the
 * initiative, rest healing and what scripts may change on the way. MoveFixture puts the battle in
 * the move phase at a given distance, counts move points for each side through the totals, sets
 * both move choices and arms the card clicks. It then records every code the second queue carries
 * out. resolve() sends the OK click and runs the scheduler until that queue has its first code, so
 * each test reads the state the move step left.
 */
#include "BattleFixture.h"
#include "battle/Life.h"
#include "battle/ScriptOperations.h"
#include "battle/Totals.h"
#include "support/BattleInternals.h"
#include "support/RecordingPhaseEvents.h"

namespace quorvel::battle::testing {
namespace {

// The move step's resolution after the player's OK, stopped where it hands over to the second
// pass.
struct MoveFixture : BattleFixture {
    // usChoice lands in playerMoveChoice and comChoice in moveChoice; both sides' points are
    // counted as Move faces under kPlanMove at the starting distance, and the seed feeds the coin
    // used on ties.
    MoveFixture(int distance, int usChoice, int usPoints, int comChoice, int comPoints, std::uint64_t seed = 7)
        : BattleFixture({}, seed) {
        BattleState& st = s();
        st.battlePhase = kPhaseMove;
        st.battleDistance = distance;
        internals(battle).totals().countFace(kPlayer, CardKind::Move, usPoints, kPlanMove, distance);
        internals(battle).totals().countFace(kComputer, CardKind::Move, comPoints, kPlanMove, distance);
        st.playerMoveChoice = usChoice;
        st.moveChoice = comChoice;
        st.cardClickArmed = 1;
        // Only codes from queue 2 are kept; resolve() waits on this list, so codes on other queues
        // never stop the run.
        watchQueues(battle, [this](int queue, int code) {
            if (queue == 2) queued2.push_back(code);
        });
    }
    // Stops once the second queue has carried out its first code: the second pass it starts
    // would go over what is checked here.
    void resolve() {
        internals(battle).bnokClick();
        // 500 bounds the run, so a step that never reaches the second queue still returns and
        // leaves queued2 empty for the checks to catch.
        scheduler.runUntil([&] { return !queued2.empty(); }, 500);
    }
    std::vector<int> queued2;
};

TEST(MoveStep, NewDistanceFromBothMoves) {
    struct Case {
        int distance, usChoice, usPoints, comChoice, comPoints, expected;
    };
    // Opposite moves go the way of the side with more points (from 2, 2 away against 1 closer
    // gives 3). Moves the same way add up (from 1, both away gives 3). The result stays within
    // 1..3, and a side with no points does not move (rest with 3 against away with 0 keeps 2).
    const Case cases[] = {
        {2, kMoveAway, 2, kMoveCloser, 1, 3}, {2, kMoveCloser, 3, kMoveRest, 0, 1}, {1, kMoveCloser, 2, kMoveCloser, 2, 1},
        {3, kMoveAway, 1, kMoveAway, 1, 3},   {2, kMoveChange, 0, kMoveNone, 0, 2}, {2, kMoveRest, 3, kMoveAway, 0, 2},
        {1, kMoveAway, 1, kMoveAway, 1, 3},   {3, kMoveCloser, 1, kMoveAway, 2, 3},
    };
    for (const Case& c : cases) {
        MoveFixture f(c.distance, c.usChoice, c.usPoints, c.comChoice, c.comPoints);
        f.resolve();
        EXPECT_EQ(f.s().battleDistance, c.expected) << c.distance << " " << c.usChoice << " " << c.comChoice;
        // Exactly one code, 23, has reached the second queue when the fixture stops, whatever the
        // distance case.
        EXPECT_EQ(f.queued2, std::vector<int>{23});
        // The step opens the first fight, and its first attacker is whoever won the initiative.
        EXPECT_EQ(f.s().fightRecord.fight, 1);
        EXPECT_EQ(f.s().fightRecord.firstAttacker, f.s().initiative);
    }
}

TEST(MoveStep, MorePointsWinTheInitiativeAndTiesGoByACoin) {
    MoveFixture us(2, kMoveRest, 2, kMoveAway, 1);
    us.resolve();
    // 2 points against 1 gives the player the initiative, and the last message shown says so.
    EXPECT_EQ(us.s().initiative, 1);
    EXPECT_EQ(us.view.messages.back(), "你有主動權。");

    MoveFixture com(2, kMoveCloser, 1, kMoveChange, 2);
    com.resolve();
    EXPECT_EQ(com.s().initiative, 2);
    // The computer wins with 2 points against 1, and because it chose a change, a change request
    // is recorded for it.
    EXPECT_TRUE(com.s().changeRequests.asked[kComputer]);

    // Indexed by the initiative winner, 1 or 2, so index 0 stays unused; over 40 seeds with equal
    // zero points each side must win more than 5 times, which would fail if the tie always went
    // one way.
    int wins[3] = {};
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        MoveFixture tie(2, kMoveAway, 0, kMoveAway, 0, seed);
        tie.resolve();
        ++wins[tie.s().initiative];
    }
    EXPECT_GT(wins[1], 5);
    EXPECT_GT(wins[2], 5);

    // A script forcing the first attacker beats the comparison.
    MoveFixture forced(2, kMoveAway, 3, kMoveAway, 0);
    forced.events.react = [](ScriptOperations& ops, const RecordingPhaseEvents::Raised& e) {
        // Forcing the first attacker when event 71 is raised is enough to override a 3-to-0 points
        // lead.
        if (e.code == 71) {
            EXPECT_TRUE(ops.forceFirstAttacker(2).ok());
        }
    };
    forced.resolve();
    EXPECT_EQ(forced.s().initiative, 2);
}

TEST(MoveStep, RestHealsOneAndAComputerWithoutPointsRests) {
    MoveFixture f(2, kMoveRest, 0, kMoveAway, 0);
    internals(f.battle).life().battleDamage(1, 3);
    internals(f.battle).life().battleDamage(2, 3);
    // Cleared after the setup damage, so the counts below cover only the events raised by the
    // step.
    f.events.raised.clear();
    f.resolve();
    EXPECT_EQ(f.s().hp[1][1], 8);
    EXPECT_EQ(f.s().hp[2][1], 10);  // no move points: the computer rests
    EXPECT_EQ(f.s().moveChoice, kMoveRest);
    // Both rests raise the heal event 48, the player's and the computer's fallback one.
    EXPECT_EQ(f.events.count(48), 2);

    MoveFixture full(2, kMoveRest, 0, kMoveRest, 0);
    full.resolve();
    EXPECT_EQ(full.events.count(48), 1);  // the player's rest always asks; the computer's at full HP not
}

TEST(MoveStep, ScriptsChangePointsChoicesAndTheDistance) {
    MoveFixture f(2, kMoveAway, 2, kMoveRest, 0);
    std::vector<std::vector<int>> tallies;
    f.events.react = [&](ScriptOperations& ops, const RecordingPhaseEvents::Raised& e) {
        // The first element of each argument list is the event's own code, as the expected vectors
        // show.
        if (e.code == 2 || e.code == 3 || e.code == 4 || e.code == 70) tallies.push_back(e.args);
        if (e.code == 3) {  // the player's points set to 0
            EXPECT_TRUE(ops.adjustMovePoints(kPlayer, 0, true).ok());
        }
        if (e.code == 4) {
            EXPECT_TRUE(ops.overrideMoveChoice(kComputer, true, kMoveCloser).ok());
        }
    };
    f.resolve();
    ASSERT_EQ(tallies.size(), 4u);
    // Event 70 is raised with the player's points already at 0; the computer had 0 from the start.
    EXPECT_EQ(tallies[0], (std::vector<int>{2, 2, 0, 1, 2}));
    EXPECT_EQ(tallies[3], (std::vector<int>{70, 0, 0, 1, 3}));
    EXPECT_EQ(f.s().moveValues[kPlayer], 0);
    EXPECT_EQ(f.s().moveChoice, kMoveCloser);
    // With no points on either side nobody moves, even though the computer's choice was overridden
    // to closer.
    EXPECT_EQ(f.s().battleDistance, 2);

    MoveFixture vetoed(2, kMoveAway, 1, kMoveRest, 0);
    vetoed.events.react = [](ScriptOperations& ops, const RecordingPhaseEvents::Raised& e) {
        // Vetoing at event 47 stops the distance change only.
        if (e.code == 47) ops.vetoMove();
    };
    vetoed.resolve();
    EXPECT_EQ(vetoed.s().battleDistance, 2);
    EXPECT_EQ(vetoed.s().initiative, 1);  // the initiative is still decided

    MoveFixture cancelled(2, kMoveAway, 2, kMoveAway, 1);
    // Asked before the OK click; the step must read the stored cancellation and clear the player's
    // choice.
    ASSERT_TRUE(ScriptOperations(cancelled.battle).cancelSideActions(kPlayer).ok());
    cancelled.resolve();
    EXPECT_EQ(cancelled.s().playerMoveChoice, 0);
    EXPECT_EQ(cancelled.s().battleDistance, 3);  // only the computer moved
    EXPECT_EQ(cancelled.s().initiative, 1);      // its points still count
}

}  // namespace
}  // namespace quorvel::battle::testing
