/*
 * Tests Dispatcher, a queue of integer codes run one at a time by a repeating timer that it makes
 * through a TimerMaker. When codes arrive at an empty queue, the first tick only arms it; each
 * later tick runs one code in the order added, and the tick that runs the last code switches the
 * timer off. A code added by the last code's handler starts again from an arming tick, while one
 * added while others wait goes behind them. A handler that lets the clock run does not get its own
 * code run again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "battle/Dispatcher.h"

namespace quorvel::battle {
namespace {

// Timers on the test's own clock, in the order they are made.
TimerMaker timersOn(Scheduler& clock) {
    // Ignores which BattleTimer is asked for and puts every timer on the test's clock, so
    // advancing that clock drives the dispatcher.
    return [&clock](BattleTimer, int ms, std::function<void()> tick) {
        return std::make_unique<ScopedTimer>(clock, ms, std::move(tick));
    };
}

struct Log {
    // Each handled code with the clock time it ran at.
    std::vector<std::pair<std::int64_t, int>> done;  // (time, code)
};

TEST(Dispatcher, OneCodeRunsOnTheSecondTickAndSwitchesOff) {
    Scheduler clock;
    Log log;
    // With a 375 ms interval the first tick at 375 arms, and the code runs at 750.
    Dispatcher queue(timersOn(clock), BattleTimer::ActionQueue, 375, [&](int code) { log.done.push_back({clock.now(), code}); });
    queue.add(2);
    clock.advance(375);
    EXPECT_TRUE(log.done.empty());  // the first tick only arms
    EXPECT_EQ(queue.armed(), 1);
    clock.advance(375);
    ASSERT_EQ(log.done.size(), 1u);
    EXPECT_EQ(log.done[0].first, 750);
    EXPECT_EQ(log.done[0].second, 2);
    EXPECT_FALSE(queue.isOn());
    EXPECT_EQ(queue.armed(), 0);
}

TEST(Dispatcher, ThreeCodesRunOnConsecutiveTicksAfterOneArmingTick) {
    Scheduler clock;
    Log log;
    Dispatcher queue(timersOn(clock), BattleTimer::ActionQueue, 187, [&](int code) {
        log.done.push_back({clock.now(), code});
        if (code == 3) {
            EXPECT_FALSE(clock.isEnabled(0));  // switched off in the tick that runs the last code
        }
    });
    // At 187 ms the arming tick falls at 187, and the three codes run at 374, 561 and 748.
    for (int code : {1, 2, 3}) queue.add(code);
    clock.advance(2000);
    ASSERT_EQ(log.done.size(), 3u);
    EXPECT_EQ(log.done[0].first, 374);
    EXPECT_EQ(log.done[1].first, 561);
    EXPECT_EQ(log.done[2].first, 748);
    EXPECT_FALSE(queue.isOn());
}

TEST(Dispatcher, LastCodeThatAddsAnotherRestartsFromArming) {
    Scheduler clock;
    Log log;
    Dispatcher* self = nullptr;
    Dispatcher queue(timersOn(clock), BattleTimer::ActionQueue, 375, [&](int code) {
        log.done.push_back({clock.now(), code});
        // The handler reaches the queue through `self`, which is set once the queue exists.
        if (code == 2) self->add(5);
    });
    self = &queue;
    queue.add(2);
    clock.advance(5000);
    ASSERT_EQ(log.done.size(), 2u);
    EXPECT_EQ(log.done[0].first, 750);
    EXPECT_EQ(log.done[1].first, 1500);  // one arming tick, then code 5
}

TEST(Dispatcher, CodeAddedBehindWaitingCodesRunsAfterThem) {
    Scheduler clock;
    std::vector<int> order;
    Dispatcher* self = nullptr;
    Dispatcher queue(timersOn(clock), BattleTimer::ActionQueue, 187, [&](int code) {
        order.push_back(code);
        // Code 2 is already waiting when 9 is added, so 9 runs last.
        if (code == 1) self->add(9);
    });
    self = &queue;
    queue.add(1);
    queue.add(2);
    clock.advance(3000);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 9}));
}

TEST(Dispatcher, AWaitInsideAnActionDoesNotRunTheSameCodeAgain) {
    Scheduler clock;
    int runs = 0;
    bool other = false;
    // A separate timer on the same clock shows that the clock really advances while the handler
    // waits.
    ScopedTimer otherTimer(clock, 10, [&] { other = true; });
    Dispatcher queue(timersOn(clock), BattleTimer::ActionQueue, 187, [&](int) {
        ++runs;
        otherTimer.setEnabled(true);
        // A command waiting for an animation lets the clock run.
        clock.pumpUntil([&] { return clock.now() > 2000; });
    });
    queue.add(1);
    queue.add(2);
    clock.advance(400);
    EXPECT_TRUE(other);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace quorvel::battle
