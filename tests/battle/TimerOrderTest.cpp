#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "battle/Battle.h"
#include "battle/HeadlessView.h"
#include "battle/MatchStartSteps.h"
#include "platform/Random.h"
#include "support/RecordingPhaseEvents.h"

namespace quorvel::battle {
namespace {

// Two timers due at the same moment tick in the order of their ranks, so the battle's table of
// ranks decides which step runs first; a replay of a seeded battle depends on it.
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

TEST(TimerOrder, TheBattleRanksItsTimersInOneOrderAndMakesNoneMoreToStart) {
    Scheduler scheduler;
    Random random(1);
    NoTimerView view;
    RecordingPhaseEvents events;
    Battle battle(scheduler, random, view, events, GameOptions{});
    events.attach(battle);
    const std::vector<int> want{
        375, 187,                                                             // the two action queues
        10,  10,  10,                                                         // the board: deal check, the two dealers
        10,                                                                   // the time bar
        500, 100,                                                             // the end: its sequence, its page
        10,  10,  100, 250, 10,  10,  10,  10,  10,  10, 10, 10, 10, 10, 10,  // the turn flow's steps
        500,                                                                  // the change chain's automatic choice
        200, 10,  200, 200, 200, 200, 250, 200, 200,                          // the one-step card moves
    };
    EXPECT_EQ(intervalsByRank(scheduler), want);

    // The draw, collection, dice-wait and screen timers come later, when first needed; starting a
    // match and its first turn makes none.
    TeamSetup teams;
    teams.us = {{"us", 10, 3, 2, 1}};
    teams.com = {{"com", 12, 4, 1, 1}};
    battle::MatchStartSteps(battle).startMatch(teams);
    battle::MatchStartSteps(battle).startFirstTurn();
    EXPECT_EQ(intervalsByRank(scheduler), want);
}

TEST(TimerOrder, TheHeadlessScreenMakesItsTimersInOneOrder) {
    Scheduler scheduler;
    HeadlessView view(scheduler);
    // The slide, the two strip figures, each figure's fade out and fade in, the move arrows and
    // the dice; the cut-ins and the row alignments make theirs when they start.
    EXPECT_EQ(intervalsByRank(scheduler), (std::vector<int>{10, 10, 10, 10, 10, 10, 10, 10, 10}));
}

}  // namespace
}  // namespace quorvel::battle
