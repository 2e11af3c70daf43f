/*
 * Drives the battle's queue-driven flow through a BattleFixture and checks what the fight stage,
 * defeat checks, character changes, the move-step opening and the automatic move choice leave
 * behind. Each test writes state straight into f.s() or through internals(), starts one step
 * (addAction, addAction2 or battleDefeatCheck), then advances the fixture's scheduler until a
 * watched code on queue 1 appears. It then compares recorded view messages, raised events and
 * state with the case. watchQueues reports each code as it is carried out, and runChain wraps it
 * to stop at a chosen code. Most tests are tables whose case name is streamed into every failure.
 */
#include "BattleFixture.h"
#include "battle/ChangeDialog.h"
#include "battle/Dispatcher.h"
#include "battle/MatchStartSteps.h"
#include "battle/PlayerInput.h"
#include "battle/QueueCodes.h"
#include "battle/ScriptOperations.h"
#include "battle/Totals.h"
#include "battle/TurnFlow.h"
#include "characters/PersonInfo.h"
#include "support/BattleInternals.h"
#include "support/RecordingPhaseEvents.h"

namespace quorvel::battle::testing {
namespace {

TEST(FightStage, TheAttackValueIsAnnouncedAndATotalBelowOneIsMarked) {
    struct Case {
        const char* name;
        int phase;
        std::array<int, 2> totals;  // as the scripts leave them at the totals events
        std::vector<std::string> messages;
        // A nonzero entry means that side's total must end up marked as zero (side 1 first); -1 is
        // used only for readability.
        std::array<int, 2> zero;
    };
    const Case cases[] = {
        {"the player attacks with nothing", 1, {0, 3}, {"沒有攻擊。", "您取消了攻擊。"}, {-1, 0}},
        {"the computer defends with nothing", 1, {4, 0}, {"決定攻擊力4點。"}, {0, -1}},
        {"the computer attacks below one", 2, {2, -1}, {"沒有攻擊。", "您的對手取消了攻擊。"}, {0, -1}},
        {"the player defends with nothing", 2, {0, 5}, {"決定攻擊力5點。"}, {-1, 0}},
    };
    for (const Case& c : cases) {
        BattleFixture f;
        f.s().battlePhase = c.phase;
        std::vector<std::pair<int, int>> stageEvents;  // side, code
        // Codes 10–12 and 30–32 are the stage events of attacker and defender; at code 11 both
        // totals are overwritten with the case's values, so the outcome depends only on the table
        // and not on the cards dealt.
        f.events.react = [&](ScriptOperations&, const RecordingPhaseEvents::Raised& e) {
            if ((e.code >= 10 && e.code <= 12) || (e.code >= 30 && e.code <= 32))
                stageEvents.push_back({e.side, e.code});
            if (e.code == 11)
                for (int side : {1, 2}) internals(f.battle).totals().setTotal(side, c.totals[side - 1]);
        };
        std::vector<int> next;
        // Only queue 1 codes are kept, and the run stops at the first one, so `next` holds exactly
        // the code the fight stage queued on.
        watchQueues(f.battle, [&](int queue, int code) {
            if (queue == 1) next.push_back(code);
        });
        // The player's attack stage opens once the computer has answered; the computer's once
        // the player has closed the defence.
        internals(f.battle).addAction2(c.phase == 1 ? Action2::CardTurn : Action2::DefenceOk);
        // ASSERT returns from the whole test, so a stall in one case also skips the remaining
        // cases.
        ASSERT_TRUE(f.scheduler.runUntil([&] { return !next.empty(); }, 10000)) << c.name;
        EXPECT_EQ(f.view.messages, c.messages) << c.name;
        EXPECT_EQ(internals(f.battle).totals().zeroTotal(1), c.zero[0] != 0) << c.name;
        EXPECT_EQ(internals(f.battle).totals().zeroTotal(2), c.zero[1] != 0) << c.name;
        EXPECT_EQ(next, std::vector<int>{11}) << c.name;  // collected, nobody fell: the dice
        // The attacker's side equals the phase. For example, "the computer attacks below one" has
        // phase 2, so a = 2 and d = 1, and its total of -1 gives the cancel messages and marks
        // side 2 only.
        const int a = c.phase, d = otherSide(a);
        // The two sides' stage events must alternate, attacker first, for each of the three steps.
        EXPECT_EQ(stageEvents, (std::vector<std::pair<int, int>>{{a, 10}, {d, 30}, {a, 11}, {d, 31}, {a, 12}, {d, 32}}))
            << c.name;
    }
}

TEST(Defeat, WhoFellDecidesChangeEndOrNextStep) {
    struct Case {
        const char* name;
        std::array<int, 4> us;   // HP at positions 1..3 (index 0 unused)
        std::array<int, 4> com;
        int code;                // the code queued
        int winner;
        // Expected asked flags, player first; they are compared with changeRequests.asked as it
        // stood when the first code was carried out.
        std::array<int, 2> change;
    };
    const Case cases[] = {
        {"nobody fell", {0, 5, 5, 5}, {0, 5, 5, 5}, 4, 0, {0, 0}},
        {"computer changes", {0, 5, 5, 5}, {0, 0, 5, 5}, 21, 0, {0, 1}},
        {"computer changes to position 3", {0, 5, 5, 5}, {0, 0, 0, 5}, 21, 0, {0, 1}},
        {"computer lost", {0, 5, 0, 0}, {0, 0, 0, 0}, 36, 1, {0, 0}},
        {"player lost", {0, 0, 0, 0}, {0, 5, 5, 0}, 36, 2, {0, 0}},
        {"player lost while the computer changes", {0, 0, 0, 0}, {0, 0, 3, 0}, 21, 0, {0, 1}},
        {"both change", {0, 0, 4, 0}, {0, 0, 0, 2}, 21, 0, {1, 1}},
    };
    for (const Case& c : cases) {
        BattleFixture f({}, 7, 3);
        for (int p = 1; p <= 3; ++p) {
            f.s().hp[1][p] = c.us[p];
            f.s().hp[2][p] = c.com[p];
        }
        f.s().defeatCheckStage = 1;
        // The first code carried out, what else waited with it, and the outcome it was queued
        // on (its own step goes on to change it).
        std::vector<int> run;
        std::size_t waiting = 0;
        int winner = -1;
        std::array<int, 2> change{-1, -1};
        watchQueues(f.battle, [&](int queue, int code) {
            if (queue != 1 || !run.empty()) return;
            run.push_back(code);
            // The queue size is taken while the first code runs; expecting 1 means the defeat
            // check queued that code alone.
            waiting = internals(f.battle).queue().codes().size();
            winner = f.s().battleWinner;
            change = {f.s().changeRequests.asked[kPlayer], f.s().changeRequests.asked[kComputer]};
        });
        internals(f.battle).battleDefeatCheck();
        // Both the change (21) and the end (36) wait for the fallen figure's fade. The queue is
        // off right after the check, and nothing runs in the first 1000 ms.
        if (c.code == 21 || c.code == 36) {
            // Queued, but carried out only once the fallen figure has faded.
            EXPECT_FALSE(internals(f.battle).queue().isOn()) << c.name;
            f.scheduler.advance(1000);
            EXPECT_TRUE(run.empty()) << c.name;
        }
        // The result of runUntil is not asserted here; a timeout shows up as an empty `run` in the
        // next check.
        f.scheduler.runUntil([&] { return !run.empty(); }, 3000);
        EXPECT_EQ(run, std::vector<int>{c.code}) << c.name;
        EXPECT_EQ(waiting, 1u) << c.name;
        // "player lost while the computer changes" expects winner 0 and code 21: a pending change
        // by the other side is handled before the battle can end.
        EXPECT_EQ(winner, c.winner) << c.name;
        EXPECT_EQ(change[0], c.change[0]) << c.name;
        EXPECT_EQ(change[1], c.change[1]) << c.name;
    }
}

TEST(Defeat, BothLostAtOnceDrawsTheWinner) {
    // Indexed by battleWinner; case 0 must never occur, and each side must win in more than 5 of
    // the 40 seeds, so a double loss is drawn at random rather than fixed.
    int wins[3] = {};
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        BattleFixture f({}, seed);
        f.s().hp[1][1] = 0;
        f.s().hp[2][1] = 0;
        internals(f.battle).battleDefeatCheck();
        ++wins[f.s().battleWinner];
    }
    EXPECT_EQ(wins[0], 0);
    EXPECT_GT(wins[1], 5);
    EXPECT_GT(wins[2], 5);
}

TEST(Defeat, BothFallenFiguresFadeBeforeTheBattleEnds) {
    BattleFixture f;
    f.s().hp[1][1] = 0;
    f.s().hp[2][1] = 0;
    std::vector<int> run;
    watchQueues(f.battle, [&](int queue, int code) {
        if (queue != 1) return;
        run.push_back(code);
        // When code 36 runs, both figures must already have faded, not only the first.
        EXPECT_TRUE(f.view.fades.size() == 2u) << "a figure was still standing";
    });
    internals(f.battle).battleDefeatCheck();
    f.scheduler.advance(3000);
    EXPECT_EQ(run, std::vector<int>{36});
    EXPECT_EQ(f.view.fades, (std::vector<std::pair<int, bool>>{{1, true}, {2, true}}));
}

TEST(Defeat, TurnLimitGoesToTheHigherSumAndTiesToTheComputer) {
    struct Case {
        bool on;
        int limit, turn, us, com;
        bool ends;
        int winner;
    };
    // Cases read: on, limit, turn, player sum, computer sum, ends, winner. Turn 18 at limit 18
    // ends, 17 does not, turn 5 past limit 3 ends, and a disabled limit never ends; equal sums go
    // to the computer (winner 2).
    const Case cases[] = {
        {true, 18, 18, 11, 10, true, 1}, {true, 18, 18, 10, 10, true, 2}, {true, 18, 17, 11, 10, false, 0},
        {false, 18, 30, 11, 10, false, 0}, {true, 3, 5, 1, 10, true, 2},
    };
    for (const Case& c : cases) {
        GameOptions options;
        options.turnLimitOn = c.on;
        options.turnLimit = c.limit;
        BattleFixture f(options, 7, 3);
        f.s().turnNumber = c.turn;
        f.s().hp[1] = {c.us - 2, 2, -4};  // a fallen character adds nothing
        f.s().hp[2] = {c.com, 0, 0};
        EXPECT_EQ(internals(f.battle).battleTurnLimitCheck(), c.ends);
        EXPECT_EQ(f.s().battleWinner, c.winner);
    }
}

// Runs the queue from one code until `last` has been carried out, recording what ran.
std::vector<int> runChain(BattleFixture& f, Action first, int last) {
    std::vector<int> run;
    bool done = false;
    // Recording stops after `last` even if the queue keeps running, so the result ends with
    // `last`.
    watchQueues(f.battle, [&](int queue, int code) {
        if (queue != 1 || done) return;
        run.push_back(code);
        if (code == last) done = true;
    });
    internals(f.battle).addAction(first);
    EXPECT_TRUE(f.scheduler.runUntil([&] { return done; }, 60000));
    // The watcher captures run and done by reference, which are locals of this function; detaching
    // it keeps later scheduler advances from reaching them after return.
    watchQueues(f.battle, nullptr);
    return run;
}

TEST(Change, ChainCodesAndWhoComesToTheFront) {
    {
        BattleFixture f({}, 7, 3);  // the computer's front fell; position 2 fell too
        f.s().hp[2][1] = 0;
        f.s().hp[2][2] = 0;
        f.s().changeRequests.asked[kComputer] = true;
        // With positions 1 and 2 fallen, the computer's change runs 21, 18, 19, 20 and brings
        // position 3 forward; slotOrder then records position 1 in third place.
        EXPECT_EQ(runChain(f, Action::ChangeAfterFight, 20), (std::vector<int>{21, 18, 19, 20}));
        EXPECT_EQ(f.s().frontSlot(2), 3);
        EXPECT_EQ(f.s().slotOrder[2][3], 1);
        // The bar step is rounded down before it is multiplied: 5280 / 14 = 377, 14 × 377 = 5278,
        // so the bar sits at 11340 − 5278 = 6062.
        EXPECT_EQ(f.s().hpBar[2], 11340 - 14 * (5280 / 14));
        EXPECT_EQ(f.events.count(41), 1);
    }
    {
        BattleFixture f({}, 7, 3);  // the player's front fell: the dialog's automatic choice
        f.s().hp[1][1] = 0;
        f.s().changeRequests.asked[kPlayer] = true;
        // The player's automatic choice goes straight from 21 to 20, without 18 and 19. The step
        // of 5295 / 11 rounds down to 481.
        EXPECT_EQ(runChain(f, Action::ChangeAfterFight, 20), (std::vector<int>{21, 20}));
        EXPECT_EQ(f.s().frontSlot(1), 2);
        EXPECT_EQ(f.s().hpBarStep[kPlayer], 5295 / 11);
    }
    {
        BattleFixture f({}, 7, 3);  // both change after the move step: the player first
        f.s().changeRequests.asked = {{true, true}};
        std::vector<int> sides;
        f.events.react = [&](ScriptOperations&, const RecordingPhaseEvents::Raised& e) {
            if (e.code == 41) sides.push_back(e.side);
        };
        // When both sides asked during the move step, the chain is 4, 18, 19, 17, event 41 is
        // raised for the player before the computer, and the change step is closed afterwards.
        EXPECT_EQ(runChain(f, Action::MoveChecked, 17), (std::vector<int>{4, 18, 19, 17}));
        EXPECT_EQ(sides, (std::vector<int>{1, 2}));
        EXPECT_EQ(f.s().frontSlot(1), 2);
        EXPECT_EQ(f.s().frontSlot(2), 2);
        EXPECT_FALSE(f.s().changeRequests.stepOpen);
    }
}

// Each portrait file is named after its side and position, so battleImage shows which position
// stands at the front.
TEST(Change, TheDicePortraitFollowsTheFrontCharacter) {
    BattleFixture f({}, 7, 3);
    PersonInfo info;
    for (int side = 1; side <= 2; ++side)
        for (int slot = 1; slot <= 3; ++slot)
            info.at(side, slot, cell::personbig) = "big" + std::to_string(side) + std::to_string(slot) + ".png";
    f.battle.setPersonInfo(&info);
    battle::MatchStartSteps(f.battle).startMatch({{{"a", 5, 1, 1, 1}, {"b", 5, 1, 1, 1}, {"c", 5, 1, 1, 1}},
                                                  {{"d", 5, 1, 1, 1}, {"e", 5, 1, 1, 1}, {"f", 5, 1, 1, 1}}});
    EXPECT_EQ(f.s().battleImage[1], "big11.png");
    EXPECT_EQ(f.s().battleImage[2], "big21.png");
    f.s().hp[2][1] = 0;
    f.s().hp[2][2] = 0;
    f.s().changeRequests.asked[kComputer] = true;
    runChain(f, Action::ChangeAfterFight, 20);
    EXPECT_EQ(f.s().battleImage[2], "big23.png");
    EXPECT_EQ(f.s().battleImage[1], "big11.png");
}

// A dialog whose user answers with the positions given, in order.
struct ScriptedDialog : ChangeDialog {
    std::vector<int> answers;
    int opened = 0;
    // Every answer is expected to succeed, including ones the battle refuses or ignores:
    // changeChosen reports ok even when it does not act on the answer.
    void open(const Battle&, PlayerInput input) override {
        ++opened;
        for (int answer : answers) EXPECT_TRUE(input.changeChosen(answer).ok());
    }
};

TEST(Change, ThePlayersDialogChoice) {
    struct Case {
        const char* name;
        std::array<int, 4> hp;  // positions 1..3
        std::vector<int> answers;
        int front;
    };
    // An answer of 0 closes the dialog. With the front fallen, the first living standby is brought
    // forward; with the front standing, nothing changes.
    const Case cases[] = {
        {"position 3 chosen", {0, 0, 5, 5}, {3}, 3},
        {"a fallen standby is refused, then 3 is taken", {0, 0, 0, 5}, {2, 3}, 3},
        {"closed with the front fallen: a living one is drawn", {0, 0, 0, 4}, {0}, 3},
        {"closed with the front standing: no change", {0, 6, 5, 5}, {0}, 1},
        {"a second answer after the choice is ignored", {0, 0, 5, 5}, {3, 2, 0}, 3},
    };
    for (const Case& c : cases) {
        BattleFixture f({}, 7, 3);
        ScriptedDialog dialog;
        dialog.answers = c.answers;
        f.battle.setChangeDialog(&dialog);
        for (int p = 1; p <= 3; ++p) f.s().hp[1][p] = c.hp[p];
        f.s().changeRequests.asked[kPlayer] = true;
        EXPECT_EQ(runChain(f, Action::ChangeAfterFight, 20), (std::vector<int>{21, 20})) << c.name;
        // Extra time lets a second change or a second resumption of the battle show up before the
        // checks below.
        f.scheduler.advance(3000);
        EXPECT_EQ(dialog.opened, 1) << c.name;
        EXPECT_LE(f.events.count(41), 1) << c.name;  // changed at most once
        EXPECT_FALSE(internals(f.battle).queue().isOn()) << c.name;  // and the battle went on once
        EXPECT_EQ(f.s().frontSlot(1), c.front) << c.name;
        // The chosen position must also be recorded as first in the player's slot order.
        EXPECT_EQ(f.s().slotOrder[1][1], c.front) << c.name;
    }
}

TEST(MoveStepOpening, TheStripShowsOneFigureASideOnlyWhenBothFieldOne) {
    struct Case {
        int us, com, figures;
    };
    // The strip shows one figure a side only in a one-against-one match; any larger team on either
    // side gives three.
    for (const Case c : {Case{1, 1, 1}, Case{3, 3, 3}, Case{1, 3, 3}, Case{3, 1, 3}}) {
        BattleFixture f;
        TeamSetup teams;
        for (int i = 0; i < c.us; ++i) teams.us.push_back({"u", 10, 2, 2, 1});
        for (int i = 0; i < c.com; ++i) teams.com.push_back({"c", 10, 2, 2, 1});
        battle::MatchStartSteps(f.battle).startMatch(teams);
        battle::MatchStartSteps(f.battle).startFirstTurn();
        ASSERT_TRUE(f.scheduler.runUntil([&] { return f.s().battlePhase == kPhaseMove; }, 60000));
        EXPECT_EQ(f.view.stripFigures, c.figures) << c.us << " against " << c.com;
    }
}

TEST(PlayerTurn, AutomaticMoveChoiceDoesNotCarryIntoTheNextMoveStep) {
    BattleFixture f({}, 3, 1);
    // Set before the first turn starts; reaching the move phase must reset it to 0.
    internals(f.battle).turnFlow().setAutoMoveChoice(kMoveAway);  // left over from an earlier move step
    battle::MatchStartSteps(f.battle).startFirstTurn();
    ASSERT_TRUE(f.scheduler.runUntil([&] { return f.s().battlePhase == kPhaseMove; }, 60000));
    EXPECT_EQ(internals(f.battle).turnFlow().autoMoveChoice(), 0);
}

}  // namespace
}  // namespace quorvel::battle::testing
