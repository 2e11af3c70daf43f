/*
 * Keeps a flat list of (step number, handler) pairs that every method shares. claim checks all the
 * numbers before it takes any. queue passes only held numbers to the enqueue callback. run looks
 * the holder up again when the queue reaches a number, so a step released while it waited does
 * nothing.
 */
#include "battle/LayerSteps.h"

#include <algorithm>
#include <string>

namespace quorvel::battle {

const LayerSteps::Run* LayerSteps::holder(int step) const {
    const auto it = std::find_if(held_.begin(), held_.end(), [step](const auto& held) { return held.first == step; });
    return it == held_.end() ? nullptr : &it->second;
}

// Two passes: every number is checked before any is added, so a refused claim leaves held_ as it
// was.
OpResult LayerSteps::claim(const std::vector<int>& steps, Run run) {
    for (const int step : steps) {
        if (battleOwns_(step)) return {"queue code " + std::to_string(step) + " is one of the battle's own steps"};
        if (holder(step)) return {"queue code " + std::to_string(step) + " is already another layer's step"};
    }
    for (const int step : steps) held_.emplace_back(step, run);
    return {};
}

void LayerSteps::release(const std::vector<int>& steps) {
    std::erase_if(
        held_, [&steps](const auto& held) { return std::find(steps.begin(), steps.end(), held.first) != steps.end(); });
}

OpResult LayerSteps::queue(int step) {
    if (!holder(step)) return {"queue code " + std::to_string(step) + " is no layer's step"};
    enqueue_(step);
    return {};
}

void LayerSteps::run(int step) const {
    // A copy: the step may release its own numbers while it runs.
    if (const Run* held = holder(step)) {
        const Run run = *held;
        run(step);
    }
}

}  // namespace quorvel::battle
