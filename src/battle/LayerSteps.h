#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "battle/OpResult.h"

namespace quorvel::battle {

// The timed steps of the layers built on the battle (an event card's machine, …), run on the
// battle's second action queue (187 ms a tick) among the battle's own. A layer claims the numbers
// its steps travel under, queues them here and is handed each back when the queue reaches it. The
// numbers are the layer's own: the battle keeps them as they are (the queue's watchers see them),
// and refuses only its own numbers and those another layer holds.
class LayerSteps {
public:
    using Run = std::function<void(int step)>;

    // `battleOwns` tells the battle's own numbers; `enqueue` appends one to the second queue.
    LayerSteps(std::function<bool(int)> battleOwns, std::function<void(int)> enqueue)
        : battleOwns_(std::move(battleOwns)), enqueue_(std::move(enqueue)) {}

    // `run` is handed each of `steps` the queue reaches until they are released. When one of them
    // is the battle's or is held already, the claim is refused and nothing is taken.
    OpResult claim(const std::vector<int>& steps, Run run);
    void release(const std::vector<int>& steps);
    // Queues a claimed step behind those waiting; a step nobody holds is refused.
    OpResult queue(int step);

    // The queue reached a step the battle has none for: its holder runs it. A step nobody holds
    // (released while it waited) does nothing.
    void run(int step) const;

private:
    const Run* holder(int step) const;

    std::function<bool(int)> battleOwns_;
    std::function<void(int)> enqueue_;
    std::vector<std::pair<int, Run>> held_;
};

}  // namespace quorvel::battle
