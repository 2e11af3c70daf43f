#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace quorvel {

// Every timer of the program. A timer ticks every `interval` ms from the moment it is switched on;
// switching on a timer that is already on changes nothing and does not restart it (the battle's
// timings are built on that). The clock is virtual: tests and the headless runner move it with
// advance()/runUntil(), and the window's event loop moves it with the real clock through runDue().
class Scheduler {
public:
    using TimerId = int;
    using Tick = std::function<void()>;
    // Timers due at the same moment tick in the order of their ranks. A timer made by createTimer
    // ranks after every timer made before it. A part with timers of its own takes a block of ranks
    // at once (reserveRanks, which ranks the block after every timer made before it and before
    // every timer made after it) and makes each timer at its place in the block, so that which of
    // two of them ticks first is written in a table, not left to the order they are made in.
    using Rank = std::uint64_t;

    // Upper bound on any wait in virtual time, so a predicate that never holds ends instead of
    // spinning forever (one virtual hour).
    static constexpr std::int64_t kMaxVirtualWaitMs = 60LL * 60 * 1000;
    // Waits nest through the command lists of nested events, which go ten deep at most.
    static constexpr int kMaxPumpDepth = 10;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    TimerId createTimer(int intervalMs, Tick onTick);
    // A timer at a rank of a block reserved before, one timer to a rank.
    TimerId createTimer(Rank rank, int intervalMs, Tick onTick);
    Rank reserveRanks(int count);
    void destroyTimer(TimerId id);
    void setEnabled(TimerId id, bool on);
    bool isEnabled(TimerId id) const;
    void setInterval(TimerId id, int intervalMs);  // takes effect from the next switch-on or tick
    int interval(TimerId id) const;
    Rank rank(TimerId id) const;

    std::int64_t now() const { return now_; }

    // Virtual time: runs every tick that falls due up to now + ms, in time order (ties in rank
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

    // An instant of the battle: work of a tick that takes none of the battle's time, as it takes
    // none in virtual time (the scripts of an event and their command lists). While one is open,
    // a host on the real clock stands its clock still, and nothing the player does (the pointer, a
    // click) reads or moves the battle, which is half-way through a command; only the battle's own
    // calls to its view do; a wait (pumpUntil) inside one lets time pass again,
    // and what the battle does meanwhile is no part of it. Nests.
    class Instant {
    public:
        explicit Instant(Scheduler& scheduler) : scheduler_(scheduler) { scheduler_.openInstant(); }
        ~Instant() { scheduler_.closeInstant(); }
        Instant(const Instant&) = delete;
        Instant& operator=(const Instant&) = delete;

    private:
        Scheduler& scheduler_;
    };
    void openInstant();
    void closeInstant();
    bool inInstant() const { return instants_ > 0; }
    // Real time: told when the first instant opens (true) and when the last closes or a wait puts
    // them aside (false), and again when the wait is over (true).
    void setOnInstant(std::function<void(bool open)> onInstant) { onInstant_ = std::move(onInstant); }

    // Real time: the host calls this from its event loop with the elapsed real milliseconds; every
    // timer due by then ticks, once, however many of its intervals have passed.
    void runDue(std::int64_t nowMs);
    // Real time: how the nested wait runs the host's event loop once (it must end up calling
    // runDue). Unset, waits run in virtual time.
    void setRealTimePump(std::function<void()> pumpOnce) { realPump_ = std::move(pumpOnce); }
    // Milliseconds until the next tick is due (-1 when no timer is on); the host sleeps that long.
    std::int64_t msUntilNextDue() const;
    // Real time: told the due time of every timer switched on, so a host that sleeps until the
    // next due time can wake earlier for one switched on from outside a tick (a click).
    void setOnSwitchedOn(std::function<void(std::int64_t due)> onSwitchedOn) { onSwitchedOn_ = std::move(onSwitchedOn); }
    // Real time: the host's clock (the same milliseconds runDue is given). A timer switched on
    // from outside any tick counts its interval from that clock's now, not from the last runDue,
    // however long the host slept.
    void setRealClock(std::function<std::int64_t()> clock) { realClock_ = std::move(clock); }
    // Whether a host drives the timers from its real clock (the window), not virtual time.
    bool realTime() const { return static_cast<bool>(realClock_); }
    // Timers that exist (for tests of slot reuse).
    int timerSlots() const { return static_cast<int>(timers_.size()); }

    // The next tick of an enabled timer comes `ms` from now (0: at this moment, in its rank among
    // the ticks due now) instead of after its interval; the interval stays for the ticks after it.
    // A timer that wakes only when its work shows sleeps through the ticks that change nothing.
    void setNextDueIn(TimerId id, std::int64_t ms);
    // How many ticks a timer of `id`'s rank, ticking every `periodMs` from `since`, would have had
    // by now: a tick falling due at this very moment counts once it would have run, ties running
    // in rank order. Outside the ticks of a host on the real clock, now is that clock's now.
    std::int64_t periodsPassed(TimerId id, std::int64_t since, int periodMs) const;

private:
    struct Timer {
        int interval = 0;
        bool enabled = false;
        bool running = false;
        bool alive = true;
        std::int64_t due = 0;
        Rank rank = 0;              // ties tick in its order
        std::uint64_t version = 0;  // bumped whenever the due entry in the queue goes stale
        Tick onTick;
    };
    // A timer waiting in the due queue; stale when its version no longer matches the timer's.
    struct Due {
        std::int64_t due;
        Rank rank;
        int id;
        std::uint64_t version;
        bool operator>(const Due& o) const { return due != o.due ? due > o.due : rank > o.rank; }
    };
    // Index of the earliest timer due at or before `limit` that may tick now, or -1.
    int nextDue(std::int64_t limit) const;
    // Sets a timer's due time and queues it when it may tick.
    void schedule(int id, std::int64_t due);
    void release(int id);
    void fire(int index);
    bool runOneStep(std::int64_t limit);

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<int> freeSlots_;
    // Every enabled timer that is not ticking has one current entry; stale entries are dropped
    // when they reach the top.
    mutable std::vector<Due> queue_;
    Rank nextRank_ = 0;  // the rank of the next timer made without one
    std::int64_t now_ = 0;
    int pumpDepth_ = 0;
    int instants_ = 0;  // open, a wait putting those around it aside
    std::function<void(bool)> onInstant_;
    std::function<void()> realPump_;
    std::function<void(std::int64_t)> onSwitchedOn_;
    std::function<std::int64_t()> realClock_;
    int firing_ = 0;  // ticks running (nested waits count each)
    // The due time and rank of the tick started last, while ticks due at that time may still be
    // waiting; cleared once every tick due by now has run.
    struct Started {
        std::int64_t due = -1;
        Rank rank = 0;
    } lastStarted_;
};

// A timer owned by an object: created on construction, destroyed with it.
class ScopedTimer {
public:
    ScopedTimer(Scheduler& scheduler, int intervalMs, Scheduler::Tick onTick)
        : scheduler_(&scheduler), id_(scheduler.createTimer(intervalMs, std::move(onTick))) {}
    ScopedTimer(Scheduler& scheduler, Scheduler::Rank rank, int intervalMs, Scheduler::Tick onTick)
        : scheduler_(&scheduler), id_(scheduler.createTimer(rank, intervalMs, std::move(onTick))) {}
    ~ScopedTimer() { scheduler_->destroyTimer(id_); }
    ScopedTimer(const ScopedTimer&) = delete;
    ScopedTimer& operator=(const ScopedTimer&) = delete;

    void setEnabled(bool on) { scheduler_->setEnabled(id_, on); }
    bool isEnabled() const { return scheduler_->isEnabled(id_); }
    void setInterval(int ms) { scheduler_->setInterval(id_, ms); }
    void setNextDueIn(std::int64_t ms) { scheduler_->setNextDueIn(id_, ms); }
    std::int64_t periodsPassed(std::int64_t since, int periodMs) const {
        return scheduler_->periodsPassed(id_, since, periodMs);
    }
    std::int64_t now() const { return scheduler_->now(); }
    Scheduler::TimerId id() const { return id_; }

private:
    Scheduler* scheduler_;
    Scheduler::TimerId id_;
};

}  // namespace quorvel
