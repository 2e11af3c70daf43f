#include "scripting/ScriptChain.h"

namespace quorvel::scripting {

namespace {
std::string seconds(std::int64_t ms) {
    return std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100) + " s";
}
std::string seconds(std::chrono::steady_clock::duration d) {
    return seconds(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}
// A bound of whole minutes reads in minutes.
std::string minutes(std::int64_t ms) { return ms % 60000 == 0 ? std::to_string(ms / 60000) + " minutes" : seconds(ms); }
}  // namespace

std::optional<std::string> ScriptChain::pastBound(const ChainLimits& limits, Clock::time_point now) const {
    if (runs_ > limits.runs) return std::to_string(limits.runs) + " script runs";
    if (screenMs_ > limits.screenMs) return minutes(limits.screenMs) + " of waits for the screen";
    if (work(now) > limits.work) return seconds(limits.work) + " of work";
    return std::nullopt;
}

std::string ScriptChain::caused(Clock::time_point now) const {
    return std::to_string(runs_) + " script runs, " + std::to_string(waits_) + " waits for the screen (" +
           seconds(screenMs_) + " on the battle's clock) and " + seconds(work(now)) + " of work";
}

std::optional<std::string> DecisionTally::pastBound(std::int64_t mostRuns, Clock::duration mostWork,
                                                    Clock::time_point now) const {
    if (runs_ > mostRuns) return std::to_string(mostRuns) + " script runs";
    if (now - started_ > mostWork) return seconds(mostWork) + " of work";
    return std::nullopt;
}

std::string DecisionTally::caused(Clock::time_point now) const {
    return std::to_string(runs_) + " script runs and " + seconds(now - started_) + " of work";
}

}  // namespace quorvel::scripting
