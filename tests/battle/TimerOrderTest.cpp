#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <numeric>
#include <vector>

#include "battle/Battle.h"
#include "battle/BattleTimers.h"
#include "battle/HeadlessView.h"
#include "battle/MatchStartSteps.h"
#include "platform/Random.h"
#include "support/BattleInternals.h"
#include "support/RecordingPhaseEvents.h"

namespace quorvel::battle {
namespace {

// The intervals of every timer the scheduler holds, in the order of their ranks.
std::vector<int> intervalsByRank(const Scheduler& scheduler) {
    std::vector<Scheduler::TimerId> ids(static_cast<std::size_t>(scheduler.timerSlots()));
    std::iota(ids.begin(), ids.end(), 0);
    std::sort(ids.begin(), ids.end(), [&](auto a, auto b) { return scheduler.rank(a) < scheduler.rank(b); });
    std::vector<int> intervals;
    for (const auto id : ids) intervals.push_back(scheduler.interval(id));
    return intervals;
}

// A screen that makes no timer of its own, so that the scheduler holds the battle's alone.
struct NoTimerView : BattleView {
    void showMessage(const std::string&) override {}
    void slideCard(int, CardPosition, CardPosition, int, Done) override {}
    void alignCards(const std::vector<CardSlide>&, int, Done) override {}
    void moveFigures(FigureMove, FigureMove, std::function<void(int)>) override {}
    void fadeFigure(int, bool, Done) override {}
    void showMoveDirection(MoveDirection, int, MoveDirection, int, Done) override {}
    void rollDice(int, const std::string&, const std::string&, Done) override {}
};

// The battle's timers as the battle's table (battle/BattleTimers.h) must rank them, written out
// here row by row apart from the table: two timers due at the same moment tick in rank order (the
// scheduler's rule), so a row moved in the table, even past a row of the same interval, changes
// which step runs first in a replay, and fails here.
struct Row {
    BattleTimer which;
    const char* name;
    int intervalMs;
};
const Row kTable[] = {
    {BattleTimer::ActionQueue, "the first action queue", 375},
    {BattleTimer::ActionQueue2, "the second action queue", 187},
    {BattleTimer::DealCheck, "the deal check", 10},
    {BattleTimer::DealerUs, "the player's dealer", 10},
    {BattleTimer::DealerComputer, "the computer's dealer", 10},
    {BattleTimer::TimeBar, "the time bar", 10},
    {BattleTimer::EndSequence, "the end's sequence", 500},
    {BattleTimer::EndPage, "the end page", 100},
    {BattleTimer::OkWait, "the OK wait", 10},
    {BattleTimer::RearmCheck, "the rearm check", 10},
    {BattleTimer::ComputerPlay, "the computer's card play", 100},
    {BattleTimer::ComputerReveal, "the computer's reveal", 250},
    {BattleTimer::AutoPlayEventCard, "the automatic play's event card", 10},
    {BattleTimer::AutoPlay, "the automatic play", 10},
    {BattleTimer::MoveInit, "the move step's start", 10},
    {BattleTimer::AttackInit, "the attack's start", 10},
    {BattleTimer::Attack1, "the first attack", 10},
    {BattleTimer::Attack2, "the second attack", 10},
    {BattleTimer::DefenceInit, "the defence's start", 10},
    {BattleTimer::NextTurn, "the next turn", 10},
    {BattleTimer::AfterDice, "the step after the dice", 10},
    {BattleTimer::Damage, "the damage", 10},
    {BattleTimer::FadeCheck, "the fade check", 10},
    {BattleTimer::ChangeAutoChoice, "the change chain's automatic choice", 500},
    {BattleTimer::PlayerDiscard, "the player's discard", 200},
    {BattleTimer::PlayerSteal, "the player's steal", 10},
    {BattleTimer::ComputerSteal, "the computer's steal", 200},
    {BattleTimer::ComputerDiscard, "the computer's discard", 200},
    {BattleTimer::ReturnUs, "the player's return", 200},
    {BattleTimer::ReturnComputer, "the computer's return", 200},
    {BattleTimer::RevealOne, "the one-card reveal", 250},
    {BattleTimer::DrawUs, "the player's draw", 200},
    {BattleTimer::DrawComputer, "the computer's draw", 200},
};

TEST(TimerOrder, EveryTwoTimersOfTheBattleDueTogetherTickInTheTablesOrder) {
    Scheduler scheduler;
    Random random(1);
    NoTimerView view;
    RecordingPhaseEvents events;
    Battle battle(scheduler, random, view, events, GameOptions{});
    events.attach(battle);
    ASSERT_EQ(std::size(kTable), static_cast<std::size_t>(kRankedBattleTimers)) << "a row of the table is not here";
    const auto timer = [&](const Row& row) { return internals(battle).rankedTimer(row.which); };
    for (const Row& row : kTable) EXPECT_EQ(scheduler.interval(timer(row)), row.intervalMs) << row.name;
    for (std::size_t a = 0; a < std::size(kTable); ++a)
        for (std::size_t b = a + 1; b < std::size(kTable); ++b)
            EXPECT_LT(scheduler.rank(timer(kTable[a])), scheduler.rank(timer(kTable[b])))
                << kTable[a].name << " must tick before " << kTable[b].name << " when both are due";

    // The draw, collection, dice-wait and screen timers come later, when first needed; starting a
    // match and its first turn makes none.
    const std::vector<int> made = intervalsByRank(scheduler);
    TeamSetup teams;
    teams.us = {{"us", 10, 3, 2, 1}};
    teams.com = {{"com", 12, 4, 1, 1}};
    battle::MatchStartSteps(battle).startMatch(teams);
    battle::MatchStartSteps(battle).startFirstTurn();
    EXPECT_EQ(intervalsByRank(scheduler), made);
}

TEST(TimerOrder, TheHeadlessScreenMakesItsTimersInOneOrder) {
    Scheduler scheduler;
    HeadlessView view(scheduler);
    // The slide, the two strip figures, the two fades, the move arrows and the dice; the cut-ins
    // and the row alignments make theirs when they start.
    EXPECT_EQ(intervalsByRank(scheduler), (std::vector<int>{10, 10, 10, 10, 10, 10, 10}));
}

}  // namespace
}  // namespace quorvel::battle
