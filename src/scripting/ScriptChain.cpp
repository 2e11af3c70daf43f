#include "scripting/ScriptChain.h"

namespace quorvel::scripting {

namespace {
std::string seconds(std::chrono::steady_clock::duration d) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
    return std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100) + " s";
}
}  // namespace

std::optional<std::string> ScriptChain::pastBound(const ChainLimits& limits, Clock::time_point now) const {
    if (runs_ > limits.runs) return std::to_string(limits.runs) + " script runs";
    if (waits_ > limits.waits) return std::to_string(limits.waits) + " waits for the screen";
    if (work(now) > limits.work) return seconds(limits.work) + " of work";
    return std::nullopt;
}

std::string ScriptChain::caused(Clock::time_point now) const {
    return std::to_string(runs_) + " script runs, " + std::to_string(waits_) + " waits for the screen and " +
           seconds(work(now)) + " of work";
}

}  // namespace quorvel::scripting
