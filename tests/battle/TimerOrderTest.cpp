#include <gtest/gtest.h>

#include <vector>

#include "battle/Battle.h"
#include "battle/HeadlessView.h"
#include "battle/MatchStartSteps.h"
#include "support/RecordingPhaseEvents.h"

namespace quorvel::battle {
namespace {

// Two timers due at the same moment tick in the order they were made, so the order in which a
// battle makes its timers decides which step runs first; a replay of a seeded battle depends on
// it. A fresh scheduler numbers its timers 0, 1, 2… in that order.
std::vector<int> intervalsByCreation(const Scheduler& scheduler) {
    std::vector<int> intervals;
    for (int id = 0; id < scheduler.timerSlots(); ++id) intervals.push_back(scheduler.interval(id));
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

TEST(TimerOrder, TheBattleMakesItsTimersInOneOrderAndNoneMoreToStart) {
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
    EXPECT_EQ(intervalsByCreation(scheduler), want);

    // The draw, collection, dice-wait and screen timers come later, when first needed; starting a
    // match and its first turn makes none.
    TeamSetup teams;
    teams.us = {{"us", 10, 3, 2, 1}};
    teams.com = {{"com", 12, 4, 1, 1}};
    battle::MatchStartSteps(battle).startMatch(teams);
    battle::MatchStartSteps(battle).startFirstTurn();
    EXPECT_EQ(intervalsByCreation(scheduler), want);
}

TEST(TimerOrder, TheHeadlessScreenMakesItsTimersInOneOrder) {
    Scheduler scheduler;
    HeadlessView view(scheduler);
    // The slide, the two strip figures, the two fades, the move arrows and the dice; the cut-ins
    // and the row alignments make theirs when they start.
    EXPECT_EQ(intervalsByCreation(scheduler), (std::vector<int>{10, 10, 10, 10, 10, 10, 10}));
}

}  // namespace
}  // namespace quorvel::battle
