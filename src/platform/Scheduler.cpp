#include "platform/Scheduler.h"

#include <algorithm>
#include <stdexcept>

namespace quorvel {

Scheduler::TimerId Scheduler::createTimer(int intervalMs, Tick onTick) {
    auto timer = std::make_unique<Timer>();
    timer->interval = std::max(1, intervalMs);
    timer->onTick = std::move(onTick);
    timers_.push_back(std::move(timer));
    return static_cast<TimerId>(timers_.size() - 1);
}

void Scheduler::destroyTimer(TimerId id) {
    if (id < 0 || id >= static_cast<TimerId>(timers_.size())) return;
    Timer& t = *timers_[id];
    t.enabled = false;
    t.alive = false;
    // A tick may destroy its own timer: keep the callable alive until it returns.
    if (!t.running) t.onTick = nullptr;
}

void Scheduler::setEnabled(TimerId id, bool on) {
    Timer& t = *timers_.at(id);
    if (!t.alive || t.enabled == on) return;
    t.enabled = on;
    if (on) t.due = now_ + t.interval;
}

bool Scheduler::isEnabled(TimerId id) const { return timers_.at(id)->enabled; }

void Scheduler::setInterval(TimerId id, int intervalMs) { timers_.at(id)->interval = std::max(1, intervalMs); }

int Scheduler::interval(TimerId id) const { return timers_.at(id)->interval; }

int Scheduler::nextDue(std::int64_t limit) const {
    int best = -1;
    for (int i = 0; i < static_cast<int>(timers_.size()); ++i) {
        const Timer& t = *timers_[i];
        if (!t.enabled || t.running || t.due > limit) continue;
        if (best < 0 || t.due < timers_[best]->due) best = i;
    }
    return best;
}

void Scheduler::fire(int index) {
    Timer& t = *timers_[index];
    if (t.due > now_) now_ = t.due;
    t.due = now_ + t.interval;
    t.running = true;
    // A tick that throws must not leave its timer marked running, or it would never tick again.
    struct Finish {
        Timer& timer;
        ~Finish() {
            timer.running = false;
            if (!timer.alive) timer.onTick = nullptr;
        }
    } finish{t};
    Tick tick = t.onTick;  // the tick may replace or destroy its own timer
    tick();
}

bool Scheduler::runOneStep(std::int64_t limit) {
    const int i = nextDue(limit);
    if (i < 0) return false;
    fire(i);
    return true;
}

void Scheduler::advance(std::int64_t ms) {
    const std::int64_t end = now_ + std::max<std::int64_t>(0, ms);
    while (runOneStep(end)) {
    }
    now_ = std::max(now_, end);
}

bool Scheduler::runUntil(const std::function<bool()>& done, std::int64_t limitMs) {
    const std::int64_t end = now_ + limitMs;
    while (!done()) {
        if (!runOneStep(end)) return false;
    }
    return true;
}

bool Scheduler::pumpUntil(const std::function<bool()>& done) {
    if (pumpDepth_ >= kMaxPumpDepth) return done();
    ++pumpDepth_;
    bool ok;
    if (realPump_) {
        while (!(ok = done())) {
            if (msUntilNextDue() < 0) break;
            realPump_();
        }
    } else {
        ok = runUntil(done);
    }
    --pumpDepth_;
    return ok;
}

void Scheduler::runDue(std::int64_t nowMs) {
    for (int i = nextDue(nowMs); i >= 0; i = nextDue(nowMs)) {
        fire(i);
        // After a stall (a long tick, the machine asleep) an overdue timer ticks once, as the
        // original toolkit's timers did, and keeps its rhythm from there: ticking once per missed
        // interval would freeze the window and play the missed time forward in one burst.
        Timer& t = *timers_[i];
        if (t.enabled && t.due <= nowMs) t.due += ((nowMs - t.due) / t.interval + 1) * t.interval;
    }
    now_ = std::max(now_, nowMs);
}

std::int64_t Scheduler::msUntilNextDue() const {
    std::int64_t best = -1;
    for (const auto& t : timers_) {
        if (!t->enabled || t->running) continue;
        const std::int64_t wait = std::max<std::int64_t>(0, t->due - now_);
        if (best < 0 || wait < best) best = wait;
    }
    return best;
}

}  // namespace quorvel
