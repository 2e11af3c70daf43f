#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "scripting/ScriptIndex.h"
#include "scripting/ScriptLimits.h"

namespace quorvel::scripting {

// What a run the battle starts may cause in all: its command list sets off nested events, whose
// scripts are asked and run and whose lists may set off more, ten deep; each run keeps its own
// time-out, but a fan-out of them (every list raising the event again, many times over) would
// go on for hours, and its waits would keep the window animating one event for as long. The
// count of runs and the waits' time on the battle's own clock are the bound, the same on every
// machine; the time of work backs them up, far above a time-out. The waits are bounded by their
// time, not their count: a hand that commands let grow is discarded and drawn again one card, and
// one wait, at a time, so a legal list may wait hundreds of times, each a fraction of a second.
struct ChainLimits {
    std::int64_t runs;      // scripts asked and run at the chain's events
    std::int64_t screenMs;  // the waits for the screen, in milliseconds of the battle's clock
    std::chrono::steady_clock::duration work;  // time spent, the waits for the screen aside
};

// One chain: the run that started it, at its event, and what the chain has caused so far. Its
// times are on the script clock (platform/ScriptClock.h).
class ScriptChain {
public:
    using Clock = std::chrono::steady_clock;

    ScriptChain(const ScriptId& starter, int event, Clock::time_point now)
        : starter_(starter), event_(event), started_(now) {}

    const ScriptId& starter() const { return starter_; }
    int event() const { return event_; }
    std::int64_t runs() const { return runs_; }
    int waits() const { return waits_; }
    std::int64_t screenMs() const { return screenMs_; }
    Clock::duration work(Clock::time_point now) const { return now - started_ - waited_; }

    // Counts `n` runs; true once every kChainRunsPerLook, when the chain is to be looked at.
    bool countRuns(int n) {
        runs_ += n;
        if ((sinceLook_ += n) < kChainRunsPerLook) return false;
        sinceLook_ = 0;
        return true;
    }
    void countWait() { ++waits_; }
    // The time a wait for the screen took is no work of the chain's; `screenMs` is what it took
    // on the battle's clock.
    void waited(Clock::duration d, std::int64_t screenMs) {
        waited_ += d;
        screenMs_ += screenMs;
    }

    // The bound the chain has gone past ("200000 script runs", …); nothing while it is within all
    // three.
    std::optional<std::string> pastBound(const ChainLimits& limits, Clock::time_point now) const;
    // What the chain has caused so far, for the author's note.
    std::string caused(Clock::time_point now) const;

private:
    ScriptId starter_;
    int event_;
    Clock::time_point started_;
    Clock::duration waited_{};
    std::int64_t runs_ = 0;
    int sinceLook_ = 0;
    int waits_ = 0;
    std::int64_t screenMs_ = 0;
};

// What one decision of the computer has cost so far: the runs and questions it asked of the
// skills it weighs, and its time on the script clock since it began. Its own planning between them
// counts, as a chain's commands count in its work; it waits for nothing. A skill that computes
// long at every question would have the computer think for hours over a hand, its every run
// within its time-out.
class DecisionTally {
public:
    using Clock = std::chrono::steady_clock;

    explicit DecisionTally(Clock::time_point now) : started_(now) {}

    void countRuns(int n) { runs_ += n; }

    // The bound the decision has gone past ("10000000 script runs", "60.0 s of work"); nothing while
    // it is within both.
    std::optional<std::string> pastBound(std::int64_t mostRuns, Clock::duration mostWork, Clock::time_point now) const;
    // What the decision has cost so far, for the author's note.
    std::string caused(Clock::time_point now) const;

private:
    Clock::time_point started_;
    std::int64_t runs_ = 0;
};

}  // namespace quorvel::scripting
