#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <numeric>
#include <string>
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

// The headless screen's animations, each ending on a timer of its own: several that end at one
// tick end in the order written here (the order in which the screen makes their timers), as the
// window's replays of a battle rely on. Each is started so that all end at the same moment.
TEST(TimerOrder, TheHeadlessScreensAnimationsEndingAtOneTickEndInOneOrder) {
    using Ended = std::vector<std::string>;
    struct Animation {
        const char* name;
        std::function<void(HeadlessView&, Ended&)> start;
    };
    const auto noting = [](Ended& ended, const char* name) { return [&ended, name] { ended.push_back(name); }; };
    const Animation animations[] = {
        {"a card's slide", [&](HeadlessView& v, Ended& e) { v.slideCard(1, {}, {}, 40, noting(e, "a card's slide")); }},
        {"the strip figures",
         [](HeadlessView& v, Ended& e) {
             v.moveFigures(FigureMove::In, FigureMove::In,
                           [&e](int side) { e.push_back(side == kPlayer ? "the player's figure" : "the computer's figure"); });
         }},
        {"the player's fade", [&](HeadlessView& v, Ended& e) { v.fadeFigure(kPlayer, true, noting(e, "the player's fade")); }},
        {"the computer's fade",
         [&](HeadlessView& v, Ended& e) { v.fadeFigure(kComputer, true, noting(e, "the computer's fade")); }},
        {"the move arrows",
         [&](HeadlessView& v, Ended& e) {
             v.showMoveDirection(MoveDirection::In, 2, MoveDirection::Out, 1, noting(e, "the move arrows"));
         }},
        {"the dice", [&](HeadlessView& v, Ended& e) { v.rollDice(kPlayer, "1001", "01", noting(e, "the dice")); }},
    };
    // How long each takes alone (the two strip figures as long as each other).
    std::vector<std::int64_t> lasts;
    for (const Animation& a : animations) {
        Scheduler scheduler;
        HeadlessView view(scheduler);
        Ended ended;
        a.start(view, ended);
        ASSERT_TRUE(scheduler.runUntil([&] { return ended.size() == (std::string(a.name) == "the strip figures" ? 2u : 1u); }))
            << a.name;
        lasts.push_back(scheduler.now());
    }
    // The longest first; each of the others as late as it must start to end with it.
    const std::int64_t end = *std::max_element(lasts.begin(), lasts.end());
    std::vector<std::size_t> order(lasts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return lasts[a] > lasts[b]; });
    Scheduler scheduler;
    HeadlessView view(scheduler);
    Ended ended;
    for (const std::size_t i : order) {
        scheduler.advance(end - lasts[i] - scheduler.now());
        animations[i].start(view, ended);
    }
    scheduler.advance(end - scheduler.now() - 1);
    EXPECT_TRUE(ended.empty()) << "an animation ended early";
    scheduler.advance(1);
    EXPECT_EQ(ended, (Ended{"a card's slide", "the player's figure", "the computer's figure", "the player's fade",
                            "the computer's fade", "the move arrows", "the dice"}));
}

}  // namespace
}  // namespace quorvel::battle
