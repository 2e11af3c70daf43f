#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "battle/BattleTimers.h"
#include "platform/Scheduler.h"

namespace quorvel::battle {

// A first-in first-out queue of action codes served by its own timer, one code per tick. The
// first tick after being switched on from the disarmed state only arms it; the tick that finds at
// most one code left disarms and switches off, and still carries that code out. A code is removed
// only after its action, so codes the action appends go behind those already waiting.
class Dispatcher {
public:
    using Perform = std::function<void(int code)>;

    // Its timer is the battle's `which`, made by `make`.
    Dispatcher(const TimerMaker& make, BattleTimer which, int intervalMs, Perform perform);

    // Appends the code and switches the timer on (on stays on).
    void add(int code);
    // Appends without switching the timer on: something else will (a fade-out that must end
    // before the code runs).
    void append(int code) { queue_.push_back(code); }
    void switchOn() { timer_->setEnabled(true); }
    // Empties the queue and switches it off (a new match starts from nothing).
    void clear() {
        queue_.clear();
        timer_->setEnabled(false);
        armed_ = 0;
    }
    bool isOn() const { return timer_->isEnabled(); }
    // 1 once a tick has armed it, 0 while it waits for its arming tick.
    int armed() const { return armed_; }
    const std::deque<int>& codes() const { return queue_; }
    // Sees each code just before it is carried out (a runner's or a test's log).
    void setWatcher(Perform watcher) { watcher_ = std::move(watcher); }

private:
    void tick();

    int armed_ = 0;
    const Perform perform_;
    Perform watcher_;
    std::deque<int> queue_;
    bool inTick_ = false;
    std::unique_ptr<ScopedTimer> timer_;
};

}  // namespace quorvel::battle
