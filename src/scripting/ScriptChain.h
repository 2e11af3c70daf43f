#pragma once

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
// machine: a chain of slow runs, each within its time-out, plays on. The waits are bounded by
// their time, not their count: a hand that commands let grow is discarded and drawn again one
// card, and one wait, at a time, so a legal list may wait hundreds of times, each a fraction of a
// second.
struct ChainLimits {
    std::int64_t runs = kMaxChainRuns;          // scripts asked and run at the chain's events
    std::int64_t screenMs = kMaxChainScreenMs;  // the waits for the screen, in ms of the battle's clock
};

// One chain: the run that started it, at its event, and what the chain has caused so far.
class ScriptChain {
public:
    ScriptChain(const ScriptId& starter, int event) : starter_(starter), event_(event) {}

    const ScriptId& starter() const { return starter_; }
    int event() const { return event_; }
    std::int64_t runs() const { return runs_; }
    int waits() const { return waits_; }
    std::int64_t screenMs() const { return screenMs_; }

    void countRuns(int n) { runs_ += n; }
    void countWait() { ++waits_; }
    // A wait for the screen took `screenMs` on the battle's clock.
    void waited(std::int64_t screenMs) { screenMs_ += screenMs; }

    // The bound the chain has gone past ("200000 script runs", …); nothing while it is within both.
    std::optional<std::string> pastBound(const ChainLimits& limits) const;
    // What the chain has caused so far, for the author's note.
    std::string caused() const;

private:
    ScriptId starter_;
    int event_;
    std::int64_t runs_ = 0;
    int waits_ = 0;
    std::int64_t screenMs_ = 0;
};

// What one decision of the computer has asked so far: the runs and questions of the skills it
// weighs. Counted, not timed: a skill that computes long at every question has the computer think
// long, as the game's rules allow, and the battle goes on as on a fast machine.
class DecisionTally {
public:
    void countRuns(int n) { runs_ += n; }
    std::int64_t runs() const { return runs_; }

    // The bound the decision has gone past ("1000000000 script runs"); nothing while within it.
    std::optional<std::string> pastBound(std::int64_t mostRuns) const;

private:
    std::int64_t runs_ = 0;
};

}  // namespace quorvel::scripting
