#pragma once

#include <functional>
#include <memory>

#include "platform/Scheduler.h"

namespace quorvel::battle {

// Makes one of the battle's timers. The battle hands every component the same maker, so that a
// new match can stop every timer of the battle without a hand-kept list.
using TimerMaker = std::function<std::unique_ptr<ScopedTimer>(int intervalMs, std::function<void()> tick)>;

}  // namespace quorvel::battle
