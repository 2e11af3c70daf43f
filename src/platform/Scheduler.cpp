#include "platform/Scheduler.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>

namespace quorvel {

Scheduler::TimerId Scheduler::createTimer(int intervalMs, Tick onTick) {
    return createTimer(nextRank_++, intervalMs, std::move(onTick));
}

Scheduler::Rank Scheduler::reserveRanks(int count) {
    const Rank first = nextRank_;
    nextRank_ += static_cast<Rank>(std::max(0, count));
    return first;
}

Scheduler::TimerId Scheduler::createTimer(Rank rank, int intervalMs, Tick onTick) {
    if (rank >= nextRank_) throw std::invalid_argument("a timer's rank must be reserved before it is made");
    // A destroyed timer's slot is used again, so a screen that makes and drops animation timers
    // all battle long keeps the table small.
    int id;
    if (!freeSlots_.empty()) {
        id = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        id = static_cast<int>(timers_.size());
        timers_.push_back(nullptr);
    }
    auto timer = std::make_unique<Timer>();
    timer->interval = std::max(1, intervalMs);
    timer->onTick = std::move(onTick);
    timer->rank = rank;
    timer->version = timers_[id] ? timers_[id]->version + 1 : 0;
    timers_[id] = std::move(timer);
    return static_cast<TimerId>(id);
}

void Scheduler::release(int id) {
    Timer& t = *timers_[id];
    t.onTick = nullptr;
    ++t.version;
    freeSlots_.push_back(id);
}

void Scheduler::destroyTimer(TimerId id) {
    if (id < 0 || id >= static_cast<TimerId>(timers_.size())) return;
    Timer& t = *timers_[id];
    if (!t.alive) return;
    t.enabled = false;
    t.alive = false;
    // A tick may destroy its own timer: keep the callable alive until it returns.
    if (!t.running) release(id);
}

void Scheduler::schedule(int id, std::int64_t due) {
    Timer& t = *timers_[id];
    t.due = due;
    ++t.version;
    if (!t.enabled || t.running || !t.alive) return;
    queue_.push_back({t.due, t.rank, id, t.version});
    std::push_heap(queue_.begin(), queue_.end(), std::greater<>{});
}

void Scheduler::setEnabled(TimerId id, bool on) {
    Timer& t = *timers_.at(id);
    if (!t.alive || t.enabled == on) return;
    t.enabled = on;
    if (!on) {
        ++t.version;
        return;
    }
    if (realClock_ && firing_ == 0) now_ = std::max(now_, realClock_());
    schedule(id, now_ + t.interval);
    if (onSwitchedOn_ && !t.running) onSwitchedOn_(t.due);
}

bool Scheduler::isEnabled(TimerId id) const { return timers_.at(id)->enabled; }

void Scheduler::setInterval(TimerId id, int intervalMs) { timers_.at(id)->interval = std::max(1, intervalMs); }

int Scheduler::interval(TimerId id) const { return timers_.at(id)->interval; }

Scheduler::Rank Scheduler::rank(TimerId id) const { return timers_.at(id)->rank; }

void Scheduler::setNextDueIn(TimerId id, std::int64_t ms) {
    Timer& t = *timers_.at(id);
    if (!t.alive || !t.enabled) return;
    schedule(id, now_ + std::max<std::int64_t>(0, ms));
    if (onSwitchedOn_ && !t.running) onSwitchedOn_(t.due);
}

std::int64_t Scheduler::periodsPassed(TimerId id, std::int64_t since, int periodMs) const {
    const std::int64_t present = firing_ == 0 && realClock_ ? std::max(now_, realClock_()) : now_;
    if (present <= since || periodMs < 1) return 0;
    std::int64_t periods = (present - since) / periodMs;
    // A tick due right now that ranks after the last one started has not run yet.
    if ((present - since) % periodMs == 0 && lastStarted_.due == present && lastStarted_.rank < timers_.at(id)->rank)
        --periods;
    return periods;
}

int Scheduler::nextDue(std::int64_t limit) const {
    while (!queue_.empty()) {
        const Due& top = queue_.front();
        const Timer& t = *timers_[top.id];
        if (top.version == t.version && t.enabled && !t.running) return top.due <= limit ? top.id : -1;
        std::pop_heap(queue_.begin(), queue_.end(), std::greater<>{});
        queue_.pop_back();
    }
    return -1;
}

void Scheduler::fire(int index) {
    Timer& t = *timers_[index];
    // Its queue entry goes stale here; the timer is queued again once its tick has returned.
    ++t.version;
    if (t.due > now_) now_ = t.due;
    t.due = now_ + t.interval;
    t.running = true;
    lastStarted_ = {now_, t.rank};
    ++firing_;
    // A tick that throws must not leave its timer marked running, or it would never tick again.
    struct Finish {
        Scheduler& s;
        int id;
        ~Finish() {
            Timer& timer = *s.timers_[id];
            timer.running = false;
            --s.firing_;
            if (!timer.alive) s.release(id);
            else s.schedule(id, timer.due);
        }
    } finish{*this, index};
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
    lastStarted_ = {};
}

bool Scheduler::runUntil(const std::function<bool()>& done, std::int64_t limitMs) {
    const std::int64_t end = now_ + limitMs;
    while (!done()) {
        if (!runOneStep(end)) return false;
    }
    return true;
}

void Scheduler::openInstant() {
    if (instants_++ == 0 && onInstant_) onInstant_(true);
}

void Scheduler::closeInstant() {
    if (--instants_ == 0 && onInstant_) onInstant_(false);
}

bool Scheduler::pumpUntil(const std::function<bool()>& done) {
    if (pumpDepth_ >= kMaxPumpDepth) return done();
    // The instants around the wait are put aside while it lasts: the battle's time passes.
    struct Aside {
        Scheduler& s;
        const int instants = std::exchange(s.instants_, 0);
        explicit Aside(Scheduler& scheduler) : s(scheduler) {
            if (instants > 0 && s.onInstant_) s.onInstant_(false);
        }
        ~Aside() {
            s.instants_ = instants;
            if (instants > 0 && s.onInstant_) s.onInstant_(true);
        }
    } aside(*this);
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
        // After a stall (a long tick, the machine asleep) an overdue timer ticks once and keeps its
        // rhythm from there: ticking once per missed interval would freeze the window and play the
        // missed time forward in one burst.
        Timer& t = *timers_[i];
        if (t.enabled && t.alive && t.due <= nowMs) schedule(i, t.due + ((nowMs - t.due) / t.interval + 1) * t.interval);
    }
    now_ = std::max(now_, nowMs);
    lastStarted_ = {};
}

std::int64_t Scheduler::msUntilNextDue() const {
    const int i = nextDue(std::numeric_limits<std::int64_t>::max());
    if (i < 0) return -1;
    return std::max<std::int64_t>(0, timers_[i]->due - now_);
}

}  // namespace quorvel
