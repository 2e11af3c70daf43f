/*
 * Plays the turn flow of a battle against the computer planner: each test builds a BattleFixture,
 * hands the battle an opponent::BattlePlanner, starts the first turn and drives the fixture's
 * scheduler until a condition holds, then reads the battle state, recorded phase events or queue
 * entries. HandPlayed runs a battle to the open player turn, so most player tests start in the
 * move step with clicks armed. The tests cover skipped computer actions, time-ups, the turn time
 * bar, click re-arming and disabled cards.
 */
#include "../battle/BattleFixture.h"
#include "battle/MatchStartSteps.h"
#include "battle/PlayerInput.h"
#include "battle/QueueCodes.h"
#include "battle/ScriptOperations.h"
#include "battle/TurnTimeBar.h"
#include "opponent/BattlePlanner.h"
#include "support/BattleInternals.h"
#include "support/RecordingPhaseEvents.h"

// The turn flow with the computer opponent's planner answering for the computer.
namespace quorvel::battle::testing {
namespace {

TEST(FightStage, AComputerWhoseActionsAreCancelledAnswersWithAnEmptyField) {
    BattleFixture f({}, 4, 1);
    opponent::BattlePlanner planner(f.random);
    // The battle keeps only a pointer to the planner, so the planner must stay alive for as long
    // as the battle runs; here both live until the test ends.
    f.battle.setPlanner(&planner);
    bool stage = false;
    int comPlays = 0;
    // Runs at every raised phase event and may change the battle through ops; the state is read
    // fresh each time because the phase changes between events.
    f.events.react = [&](ScriptOperations& ops, const RecordingPhaseEvents::Raised& e) {
        const BattleState& st = f.s();
        if (e.code == 71) {  // the player attacks first
            EXPECT_TRUE(ops.forceFirstAttacker(1).ok());
        }
        // Cancelling only in kPhasePlayerAttacks leaves the computer's other steps untouched, so
        // the empty field below comes from this cancel alone.
        if (e.code == 37 && st.battlePhase == kPhasePlayerAttacks) {
            EXPECT_TRUE(ops.cancelSideActions(kComputer).ok());
        }
        // The stage flag ends the run below, and comPlays counts code 42 in the same phase, which
        // must stay at zero once the actions were cancelled.
        if (e.code == 10 && st.battlePhase == kPhasePlayerAttacks) stage = true;
        if (e.code == 42 && st.battlePhase == kPhasePlayerAttacks) ++comPlays;
    };
    battle::MatchStartSteps(f.battle).startFirstTurn();
    // The player lets the time run out; the computer's turn is skipped at once.
    ASSERT_TRUE(f.scheduler.runUntil([&] { return stage; }, 120000));
    EXPECT_EQ(f.s().fieldCount[kComputer], 0);
    EXPECT_EQ(comPlays, 0);
}

// A battle the player plays by hand, run until the player's move turn is open.
struct HandPlayed : BattleFixture {
    // The base is built before the planner member, so the fixture's random already exists when the
    // planner is given it.
    HandPlayed() : BattleFixture({}, 3, 1), planner(random) {
        battle.setPlanner(&planner);
        battle::MatchStartSteps(battle).startFirstTurn();
        // Waits up to 60000 scheduler time for playerTurnOpen; a run that never reaches it fails
        // in the constructor.
        EXPECT_TRUE(scheduler.runUntil([&] { return battle.playerTurnOpen(); }, 60000));
    }
    // Returns the first deck row, from 1 to deckEnd, that side 1 holds in hand, or 0 when there is
    // none; callers that need a card assert it is not 0.
    int handCard() {
        for (int row = 1; row <= s().cardRows.deckEnd; ++row)
            if (s().cards[row].owner == 1 && s().cards[row].place == kInHand) return row;
        return 0;
    }
    opponent::BattlePlanner planner;
};

TEST(PlayerTurn, TimeUpClosesAnOpenTurnOnlyOnce) {
    HandPlayed f;
    EXPECT_EQ(f.s().battlePhase, kPhaseMove);
    EXPECT_EQ(f.s().cardClickArmed, 1);
    int timeUps = 0;
    // Counts entry 4 on queue 2, which this test takes as a time-up.
    watchQueues(f.battle, [&](int queue, int code) { timeUps += queue == 2 && code == 4; });
    ASSERT_TRUE(f.scheduler.runUntil([&] { return timeUps == 1; }, 60000));
    internals(f.battle).addAction2(Action2::TimeUp);  // a second time-up for the same turn
    // The result is not asserted: the second time-up may never reach the queue, and the test
    // checks only its effect.
    f.scheduler.runUntil([&] { return timeUps == 2; }, 60000);
    // Lets any steps the time-ups started run out before the events are counted.
    f.scheduler.advance(3000);
    EXPECT_EQ(f.events.count(71), 1);  // the move step was resolved once
}

TEST(PlayerTurn, TheBarRunsOnlyWhileThePlayerChooses) {
    // The player never acts: each of the turn's three player turns (move, attack, defence) is
    // closed by its own time-up, and the bar never runs down while the computer chooses.
    BattleFixture f({}, 3, 1);
    opponent::BattlePlanner planner(f.random);
    f.battle.setPlanner(&planner);
    int timeUps = 0, barWithoutTurn = 0;
    bool turnEnded = false;
    f.hooks.onTimeUp = [&] { ++timeUps; };
    f.hooks.onTurnEnd = [&] { turnEnded = true; };
    battle::MatchStartSteps(f.battle).startFirstTurn();
    ASSERT_TRUE(f.scheduler.runUntil([&] {
        // Sampled at every scheduler step, so any moment with the bar running and no open player
        // turn is counted.
        barWithoutTurn += internals(f.battle).timeBar().running() && !f.battle.playerTurnOpen();
        return turnEnded;
    }));
    EXPECT_EQ(barWithoutTurn, 0);
    EXPECT_EQ(timeUps, 3);
    EXPECT_EQ(f.events.count(71), 1);
    EXPECT_EQ(f.events.count(12), 2);  // both fights were fought
}

TEST(PlayerTurn, ClicksAreNotReArmedAfterTheTurnClosed) {
    HandPlayed f;
    const int row = f.handCard();
    ASSERT_NE(row, 0);
    internals(f.battle).timeBar().runTo(5246);  // the time runs out while the card moves
    // The click is still accepted and the card still lands on the field, although the time runs
    // out during its move.
    EXPECT_TRUE(PlayerInput(f.battle).screenClick(row).ok());
    EXPECT_EQ(f.s().cards[row].place, kOnField);
    f.scheduler.advance(200);
    EXPECT_FALSE(f.battle.playerTurnOpen());
    // After the move ends the closed turn keeps clicks disarmed.
    EXPECT_EQ(f.s().cardClickArmed, 0);
}

TEST(PlayerTurn, AFinishedEventCardReArmsOnlyAnOpenTurn) {
    // Each case gets a fresh HandPlayed, so the two runs share no state.
    for (const bool timeUp : {false, true}) {
        HandPlayed f;
        const int row = f.handCard();
        // A Draw upper face makes the clicked card play as an event card.
        f.s().cards[row].upper.kind = FaceKind::Draw;
        int played = 0;
        f.hooks.onEventCardPlayed = [&](int side, int r) { played += side == 1 && r == row; };
        EXPECT_TRUE(PlayerInput(f.battle).screenClick(row).ok());
        EXPECT_EQ(played, 1);
        f.scheduler.advance(300);
        EXPECT_EQ(f.s().cardClickArmed, 0) << "the event card re-arms, not the slide";
        if (timeUp) {
            internals(f.battle).timeBar().runTo(5240);
            f.scheduler.advance(100);
        }
        // Ends the card's steps for side 1 by hand; clicks are armed again only if the turn is
        // still open.
        internals(f.battle).eventCardFinished(1);
        EXPECT_EQ(f.s().cardClickArmed, timeUp ? 0 : 1) << timeUp;
    }
}

// The first click moves the card to the field and re-arms after the slide; the second takes it
// back, so code 44 rises by two.
TEST(PlayerTurn, ClickedCardIsReArmedWhileTheTurnIsOpen) {
    HandPlayed f;
    const int row = f.handCard();
    const int before = f.events.count(44);
    EXPECT_TRUE(PlayerInput(f.battle).screenClick(row).ok());
    EXPECT_EQ(f.s().cardClickArmed, 0);
    f.scheduler.advance(200);
    EXPECT_EQ(f.s().cardClickArmed, 1);
    EXPECT_EQ(f.s().fieldCount[kPlayer], 1);
    EXPECT_TRUE(PlayerInput(f.battle).screenClick(row).ok());  // and taken back
    f.scheduler.advance(200);
    EXPECT_EQ(f.s().cards[row].place, kInHand);
    EXPECT_EQ(f.s().fieldCount[kPlayer], 0);
    EXPECT_EQ(f.events.count(44), before + 2);
}

// A disabled card still lets the input calls return ok, but neither moves nor turns it; after
// re-enabling, a turn-over puts the old upper face on the lower side.
TEST(PlayerTurn, DisabledCardIgnoresClicksAndTurnOvers) {
    HandPlayed f;
    const int row = f.handCard();
    const FaceKind upper = f.s().cards[row].upper.kind;
    f.s().cardEnabled[row] = false;
    EXPECT_TRUE(PlayerInput(f.battle).screenClick(row).ok());
    EXPECT_TRUE(PlayerInput(f.battle).screenTurnOver(row).ok());
    EXPECT_EQ(f.s().cards[row].place, kInHand);
    EXPECT_EQ(f.s().cards[row].upper.kind, upper);
    f.s().cardEnabled[row] = true;
    EXPECT_TRUE(PlayerInput(f.battle).screenTurnOver(row).ok());
    EXPECT_EQ(f.s().cards[row].lower.kind, upper);
}

}  // namespace
}  // namespace quorvel::battle::testing
