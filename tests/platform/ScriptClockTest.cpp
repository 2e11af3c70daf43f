#include <gtest/gtest.h>

#include <thread>

#include "platform/ScriptClock.h"

using quorvel::ScriptClock;
using namespace std::chrono_literals;

// The script clock stands still while the host's own affairs last, nesting, and goes on from where
// it stood; a run that starts inside a stand-still ends it, so that the run's time counts (a run
// started from a look-in still reaches its time-out); each thread has a clock of its own.
TEST(ScriptClock, StandsStillForTheHostAndRunsForARunStartedInside) {
    const auto before = ScriptClock::now();
    const auto realBefore = std::chrono::steady_clock::now();
    {
        const ScriptClock::StandStill outer;
        const auto still = ScriptClock::now();
        std::this_thread::sleep_for(5ms);
        {
            const ScriptClock::StandStill inner;
            std::this_thread::sleep_for(5ms);
        }
        EXPECT_EQ(ScriptClock::now(), still) << "an inner stand-still's end does not start the clock";
        std::chrono::steady_clock::duration otherThread{};
        std::thread([&] {
            const auto t0 = ScriptClock::now();
            std::this_thread::sleep_for(5ms);
            otherThread = ScriptClock::now() - t0;
        }).join();
        EXPECT_GE(otherThread, 5ms) << "another thread's clock runs";
        const auto started = ScriptClock::runStarts();
        std::this_thread::sleep_for(5ms);
        EXPECT_GE(ScriptClock::now() - started, 5ms) << "a run started inside counts its time";
    }
    const auto after = ScriptClock::now();
    EXPECT_GE(after - before, 5ms) << "the run's time counted";
    EXPECT_GE((std::chrono::steady_clock::now() - realBefore) - (after - before), 15ms)
        << "the stand-still's time (its sleeps, the other thread's) did not";
}
