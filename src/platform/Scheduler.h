#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace quorvel {

// Every timer of the program. A timer ticks every `interval` ms from the moment it is switched on;
// switching on a timer that is already on changes nothing (the original toolkit's rule). The clock
// is virtual: tests and the headless runner move it with advance()/runUntil(), and the window's
// event loop moves it with the real clock through runDue().
class Scheduler {
public:
    using TimerId = int;
    using Tick = std::function<void()>;

    // Upper bound on any wait in virtual time, so a predicate that never holds ends instead of
    // spinning forever (one virtual hour).
    static constexpr std::int64_t kMaxVirtualWaitMs = 60LL * 60 * 1000;
    // The original nested its message-loop waits ten deep at most.
    static constexpr int kMaxPumpDepth = 10;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    TimerId createTimer(int intervalMs, Tick onTick);
    void destroyTimer(TimerId id);
    void setEnabled(TimerId id, bool on);
    bool isEnabled(TimerId id) const;
    void setInterval(TimerId id, int intervalMs);  // takes effect from the next switch-on or tick
    int interval(TimerId id) const;

    std::int64_t now() const { return now_; }

    // Virtual time: runs every tick that falls due up to now + ms, in time order (ties in creation
    // order), leaving the clock at now + ms.
    void advance(std::int64_t ms);
    // Virtual time: steps from tick to tick until done() holds; false when no timer is on or the
    // limit passes first.
    bool runUntil(const std::function<bool()>& done, std::int64_t limitMs = kMaxVirtualWaitMs);
    // A wait inside a tick (a command waiting for an animation): the clock moves on, other timers
    // tick, the waiting timer does not re-enter itself. In real time the host's pump runs the
    // event loop once per step. False when the wait cannot end (depth, no timer, limit).
    bool pumpUntil(const std::function<bool()>& done);
    int pumpDepth() const { return pumpDepth_; }

    // Real time: the host calls this from its event loop with the elapsed real milliseconds; every
    // timer due by then ticks, once, however many of its intervals have passed.
    void runDue(std::int64_t nowMs);
    // Real time: how the nested wait runs the host's event loop once (it must end up calling
    // runDue). Unset, waits run in virtual time.
    void setRealTimePump(std::function<void()> pumpOnce) { realPump_ = std::move(pumpOnce); }
    // Milliseconds until the next tick is due (-1 when no timer is on); the host sleeps that long.
    std::int64_t msUntilNextDue() const;

private:
    struct Timer {
        int interval = 0;
        bool enabled = false;
        bool running = false;
        bool alive = true;
        std::int64_t due = 0;
        Tick onTick;
    };
    // Index of the earliest timer due at or before `limit` that may tick now, or -1.
    int nextDue(std::int64_t limit) const;
    void fire(int index);
    bool runOneStep(std::int64_t limit);

    std::vector<std::unique_ptr<Timer>> timers_;
    std::int64_t now_ = 0;
    int pumpDepth_ = 0;
    std::function<void()> realPump_;
};

// A timer owned by an object: created on construction, destroyed with it.
class ScopedTimer {
public:
    ScopedTimer(Scheduler& scheduler, int intervalMs, Scheduler::Tick onTick)
        : scheduler_(&scheduler), id_(scheduler.createTimer(intervalMs, std::move(onTick))) {}
    ~ScopedTimer() { scheduler_->destroyTimer(id_); }
    ScopedTimer(const ScopedTimer&) = delete;
    ScopedTimer& operator=(const ScopedTimer&) = delete;

    void setEnabled(bool on) { scheduler_->setEnabled(id_, on); }
    bool isEnabled() const { return scheduler_->isEnabled(id_); }
    void setInterval(int ms) { scheduler_->setInterval(id_, ms); }
    Scheduler::TimerId id() const { return id_; }

private:
    Scheduler* scheduler_;
    Scheduler::TimerId id_;
};

}  // namespace quorvel
