#include "battle/Dispatcher.h"

namespace quorvel::battle {

Dispatcher::Dispatcher(const TimerMaker& make, BattleTimer which, int intervalMs, Perform perform)
    : perform_(std::move(perform)), timer_(make(which, intervalMs, [this] { tick(); })) {}

void Dispatcher::add(int code) {
    queue_.push_back(code);
    timer_->setEnabled(true);
}

void Dispatcher::tick() {
    // An action that waits with the clock running must not see its own code carried out again.
    if (inTick_) return;
    if (armed_ == 0) {
        armed_ = 1;
        return;
    }
    if (armed_ != 1) return;
    if (queue_.size() <= 1) {
        armed_ = 0;
        timer_->setEnabled(false);
    }
    if (queue_.empty()) return;
    // An error thrown by an action still removes its code and lets the next tick run.
    struct Running {
        Dispatcher& d;
        ~Running() {
            if (!d.queue_.empty()) d.queue_.pop_front();
            d.inTick_ = false;
        }
    } running{*this};
    inTick_ = true;
    const int code = queue_.front();
    if (watcher_) watcher_(code);
    if (perform_) perform_(code);
}

}  // namespace quorvel::battle
