/*
 * Turns a chain's or a decision's counts into the texts naming the bound gone past and what the
 * chain caused, for the report.
 */
#include "scripting/ScriptChain.h"

namespace quorvel::scripting {

namespace {
std::string seconds(std::int64_t ms) {
    // Tenths are truncated, not rounded: 1234 ms gives 1, then 234 / 100 = 2, so "1.2 s".
    return std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100) + " s";
}
// A bound of whole minutes reads in minutes.
std::string minutes(std::int64_t ms) { return ms % 60000 == 0 ? std::to_string(ms / 60000) + " minutes" : seconds(ms); }
}  // namespace

std::optional<std::string> ScriptChain::pastBound(const ChainLimits& limits) const {
    // A count equal to its bound is still within; past both, only the runs bound is named.
    if (runs_ > limits.runs) return std::to_string(limits.runs) + " script runs";
    // The default 1,800,000 ms divides by 60000 evenly, so it reads "30 minutes".
    if (screenMs_ > limits.screenMs) return minutes(limits.screenMs) + " of waits for the screen";
    return std::nullopt;
}

std::string ScriptChain::caused() const {
    return std::to_string(runs_) + " script runs and " + std::to_string(waits_) + " waits for the screen (" +
           seconds(screenMs_) + " on the battle's clock)";
}

std::optional<std::string> DecisionTally::pastBound(std::int64_t mostRuns) const {
    if (runs_ > mostRuns) return std::to_string(mostRuns) + " script runs";
    return std::nullopt;
}

}  // namespace quorvel::scripting
