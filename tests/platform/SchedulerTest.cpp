#include "platform/Scheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using quorvel::Scheduler;

TEST(Scheduler, TicksEveryIntervalFromSwitchOn) {
    Scheduler s;
    std::vector<std::int64_t> ticks;
    auto id = s.createTimer(100, [&] { ticks.push_back(s.now()); });
    s.advance(50);
    s.setEnabled(id, true);
    s.advance(300);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{150, 250, 350}));
    EXPECT_EQ(s.now(), 350);
}

TEST(Scheduler, SwitchingOnATimerThatIsOnChangesNothing) {
    Scheduler s;
    int count = 0;
    auto id = s.createTimer(100, [&] { ++count; });
    s.setEnabled(id, true);
    s.advance(90);
    s.setEnabled(id, true);  // Qt would restart the countdown here; the game's toolkit does not
    s.advance(10);
    EXPECT_EQ(count, 1);
}

TEST(Scheduler, TimersDueTogetherTickInCreationOrderAndMayStopEachOther) {
    Scheduler s;
    std::string order;
    Scheduler::TimerId b = 0;
    auto a = s.createTimer(10, [&] { order += 'a'; s.setEnabled(b, false); });
    b = s.createTimer(10, [&] { order += 'b'; });
    s.setEnabled(b, true);
    s.setEnabled(a, true);
    s.advance(10);
    EXPECT_EQ(order, "a");
}

// A reserved block of ranks sits where it was reserved, between the timers made before and after
// it, and its timers tie in the order of their ranks whatever order they are made in; a rank
// outside any block is refused.
TEST(Scheduler, TimersOfAReservedBlockTieByRankWhateverOrderTheyAreMadeIn) {
    Scheduler s;
    std::string order;
    auto add = [&](Scheduler::TimerId id) { s.setEnabled(id, true); };
    add(s.createTimer(10, [&] { order += 'a'; }));
    const Scheduler::Rank block = s.reserveRanks(3);
    add(s.createTimer(10, [&] { order += 'z'; }));
    add(s.createTimer(block + 2, 10, [&] { order += '3'; }));
    add(s.createTimer(block, 10, [&] { order += '1'; }));
    add(s.createTimer(block + 1, 10, [&] { order += '2'; }));
    s.advance(10);
    EXPECT_EQ(order, "a123z");
    EXPECT_THROW(s.createTimer(block + 99, 10, [] {}), std::invalid_argument);
}

TEST(Scheduler, ATickThatWaitsLetsOthersTickButNeverReentersItself) {
    Scheduler s;
    int slowTicks = 0;
    int fastTicks = 0;
    auto fast = s.createTimer(10, [&] { ++fastTicks; });
    auto slow = s.createTimer(5, [&] {
        ++slowTicks;
        s.setEnabled(fast, true);
        EXPECT_TRUE(s.pumpUntil([&] { return fastTicks >= 3; }));
        s.setEnabled(fast, false);
    });
    s.setEnabled(slow, true);
    s.advance(5);
    EXPECT_EQ(slowTicks, 1);
    EXPECT_EQ(fastTicks, 3);
    EXPECT_EQ(s.now(), 35);
}

TEST(Scheduler, NestedWaitsStopAtTheDepthLimit) {
    Scheduler s;
    int deepest = 0;
    int calls = 0;
    std::function<void()> nest = [&] {
        deepest = std::max(deepest, s.pumpDepth());
        s.pumpUntil([&] {
            if (++calls < 50) nest();
            return true;
        });
    };
    nest();
    EXPECT_EQ(deepest, Scheduler::kMaxPumpDepth);
}

TEST(Scheduler, WaitsThatCannotEndReturnFalse) {
    Scheduler s;
    EXPECT_FALSE(s.runUntil([] { return false; }));  // no timer on
    auto id = s.createTimer(1000, [] {});
    s.setEnabled(id, true);
    EXPECT_FALSE(s.runUntil([] { return false; }, 5000));
    EXPECT_EQ(s.now(), 5000);
}

TEST(Scheduler, ATickMayDestroyItsOwnTimer) {
    Scheduler s;
    int count = 0;
    Scheduler::TimerId id = 0;
    id = s.createTimer(10, [&] {
        ++count;
        s.destroyTimer(id);
    });
    s.setEnabled(id, true);
    s.advance(100);
    EXPECT_EQ(count, 1);
}

TEST(Scheduler, InRealTimeAnOverdueTimerTicksOnceAndKeepsItsRhythm) {
    Scheduler s;
    std::vector<std::int64_t> ticks;
    auto id = s.createTimer(10, [&] { ticks.push_back(s.now()); });
    s.setEnabled(id, true);
    s.runDue(10);
    s.runDue(1005);  // the event loop stalled for a second
    EXPECT_EQ(ticks.size(), 2u);
    s.runDue(1009);
    EXPECT_EQ(ticks.size(), 2u);
    s.runDue(1010);
    EXPECT_EQ(ticks.size(), 3u);
    EXPECT_EQ(s.now(), 1010);
}

TEST(Scheduler, ATickThatThrowsStillTicksAgain) {
    Scheduler s;
    int count = 0;
    auto id = s.createTimer(10, [&] {
        if (++count == 1) throw std::runtime_error("tick failed");
    });
    s.setEnabled(id, true);
    EXPECT_THROW(s.advance(10), std::runtime_error);
    s.advance(10);
    EXPECT_EQ(count, 2);
}

TEST(Scheduler, DestroyedSlotsAreReusedAndTiesStillTickInCreationOrder) {
    Scheduler s;
    std::string order;
    // A screen making and dropping animation timers all battle long keeps a small table.
    for (int i = 0; i < 1000; ++i) {
        auto id = s.createTimer(10, [] {});
        s.setEnabled(id, true);
        s.destroyTimer(id);
    }
    EXPECT_EQ(s.timerSlots(), 1);
    auto a = s.createTimer(10, [&] { order += 'a'; });
    auto b = s.createTimer(10, [&] { order += 'b'; });
    s.destroyTimer(a);
    auto c = s.createTimer(10, [&] { order += 'c'; });  // takes a's slot, made after b
    s.setEnabled(c, true);
    s.setEnabled(b, true);
    s.advance(10);
    EXPECT_EQ(order, "bc");
    EXPECT_EQ(s.timerSlots(), 2);
}

TEST(Scheduler, ATimerDestroyedInItsOwnTickKeepsItsSlotUntilTheTickReturns) {
    Scheduler s;
    int ticks = 0;
    Scheduler::TimerId self = 0;
    Scheduler::TimerId fresh = -1;
    self = s.createTimer(10, [&] {
        ++ticks;
        s.destroyTimer(self);
        fresh = s.createTimer(10, [&] { ++ticks; });  // must not take the running slot
        s.setEnabled(fresh, true);
    });
    s.setEnabled(self, true);
    s.advance(10);
    EXPECT_NE(fresh, self);
    s.advance(10);
    EXPECT_EQ(ticks, 2);
}

TEST(Scheduler, NextDueFollowsSwitchingAndRescheduling) {
    Scheduler s;
    auto slow = s.createTimer(500, [] {});
    auto fast = s.createTimer(20, [] {});
    EXPECT_EQ(s.msUntilNextDue(), -1);
    s.setEnabled(slow, true);
    s.setEnabled(fast, true);
    EXPECT_EQ(s.msUntilNextDue(), 20);
    s.setEnabled(fast, false);  // its queued due time is stale now
    EXPECT_EQ(s.msUntilNextDue(), 500);
    s.advance(100);
    s.setEnabled(fast, true);
    EXPECT_EQ(s.msUntilNextDue(), 20);
    std::vector<std::int64_t> switchedOn;
    s.setOnSwitchedOn([&](std::int64_t due) { switchedOn.push_back(due); });
    s.setEnabled(fast, false);
    s.setEnabled(fast, true);
    EXPECT_EQ(switchedOn, std::vector<std::int64_t>{120});
}

// A timer may sleep through ticks that change nothing and count them afterwards: its next tick
// comes when it says, its interval holds after that, and of the ticks it skipped one due at this
// very moment counts only once it would have run, ties running in creation order.
TEST(Scheduler, ATimerSleepsThroughTicksAndCountsThemInTheTieOrder) {
    Scheduler s;
    std::vector<std::int64_t> ticks;
    std::vector<std::int64_t> seenBefore, seenAfter;
    Scheduler::TimerId sleeper = 0;
    auto before = s.createTimer(10, [&] { seenBefore.push_back(s.periodsPassed(sleeper, 0, 10)); });
    sleeper = s.createTimer(10, [&] {
        ticks.push_back(s.now());
        if (ticks.size() == 1) s.setNextDueIn(sleeper, 30);
    });
    auto after = s.createTimer(10, [&] { seenAfter.push_back(s.periodsPassed(sleeper, 0, 10)); });
    for (auto id : {before, sleeper, after}) s.setEnabled(id, true);
    s.setNextDueIn(sleeper, 20);
    s.advance(80);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{20, 50, 60, 70, 80}));
    EXPECT_EQ(seenBefore, (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(seenAfter, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(s.periodsPassed(sleeper, 0, 10), 8) << "every tick due by the end of a run has run";
}

// An instant nests: the host hears of the first one opening and the last closing, and a wait for
// the screen inside puts every instant around it aside while it lasts (the battle's time passes
// there), telling the host so, and puts them back after.
TEST(Scheduler, InstantsNestAndAWaitInsidePutsThemAside) {
    Scheduler s;
    std::vector<std::string> told;
    s.setOnInstant([&](bool open) { told.push_back(open ? "open" : "close"); });
    bool inInstantDuringWait = true;
    int ticksInWait = 0;
    auto other = s.createTimer(10, [&] {
        ++ticksInWait;
        inInstantDuringWait = s.inInstant();
    });
    auto command = s.createTimer(5, [&] {
        const Scheduler::Instant outer(s);
        {
            const Scheduler::Instant inner(s);
            EXPECT_TRUE(s.inInstant());
            s.setEnabled(other, true);
            EXPECT_TRUE(s.pumpUntil([&] { return ticksInWait >= 2; }));
            s.setEnabled(other, false);
            EXPECT_TRUE(s.inInstant()) << "back in both instants after the wait";
        }
        EXPECT_TRUE(s.inInstant());
    });
    s.setEnabled(command, true);
    s.advance(5);
    s.setEnabled(command, false);
    EXPECT_FALSE(s.inInstant());
    EXPECT_FALSE(inInstantDuringWait);
    EXPECT_EQ(told, (std::vector<std::string>{"open", "close", "open", "close"}));
}
