#include "presentation/RealTimeDriver.h"

#include <QElapsedTimer>
#include <algorithm>
#include <limits>

namespace quorvel {

RealTimeDriver::RealTimeDriver(Scheduler& scheduler, QObject* parent, RealClock realClock)
    : QObject(parent), scheduler_(scheduler), clock_(std::move(realClock)), origin_(scheduler.now()) {
    if (!clock_) {
        auto elapsed = std::make_shared<QElapsedTimer>();
        elapsed->start();
        clock_ = [elapsed] { return elapsed->elapsed(); };
    }
    origin_ -= clock_();
    scheduler_.setRealTimePump([this] {
        // One turn of the event loop until the next tick is due, then the due ticks. A timer
        // switched on during the turn (a click) ends the turn early if it is due sooner.
        const std::int64_t next = scheduler_.msUntilNextDue();
        WindowWait::Wake turn;
        WindowWait::Wake* outer = turn_;
        const std::int64_t outerDue = turnDue_;
        turn_ = &turn;
        turnDue_ = scheduler_.now() + std::max<std::int64_t>(0, next);
        WindowWait::turn(turn, sleepUntil(turnDue_));
        turn_ = outer;
        turnDue_ = outerDue;
        runDueTicks();
    });
    scheduler_.setRealClock([this] { return gameNow(); });
    scheduler_.setOnSwitchedOn([this](std::int64_t due) {
        // Inside the ticks the driver re-arms once they are done.
        if (running_) return;
        if (turn_ && due < turnDue_) turn_->wake();
        if (due < armedDue_) arm();
    });
    scheduler_.setOnInstant([this](bool open) {
        if (open) {
            hold();
            inInstant_.emplace();
        } else {
            inInstant_.reset();
            release();
        }
    });
    if (scheduler_.inInstant()) {
        hold();
        inInstant_.emplace();
    }
    arm();
}

RealTimeDriver::~RealTimeDriver() {
    scheduler_.setRealTimePump(nullptr);
    scheduler_.setOnSwitchedOn(nullptr);
    scheduler_.setOnInstant(nullptr);
    scheduler_.setRealClock(nullptr);
}

void RealTimeDriver::hold() {
    if (holds_++ == 0) heldSince_ = clock_();
}

void RealTimeDriver::release() {
    if (holds_ == 0 || --holds_ > 0) return;
    // The held time is taken off the clock, so no timer falls due for it.
    origin_ -= clock_() - heldSince_;
    arm();
}

void RealTimeDriver::lookIn() {
    const Held held(this);
    // All the events, the window system's close among them, which some platforms count as the
    // player's input: the wait keeps the clicks and keys itself.
    WindowWait::lookIn();
}

void RealTimeDriver::runDue() {
    // A wake-up while held does nothing and arms no other: release() arms again.
    if (holds_ > 0) return;
    // A tick may open a modal window (the notice of unreadable files does); its event loop must
    // keep the other timers going, as the music's end watch: the wake-up is armed before the ticks
    // run, and the tick that is running does not re-enter itself.
    arm();
    runDueTicks();
    arm();
}

void RealTimeDriver::runDueTicks() {
    const bool outer = !running_;
    running_ = true;
    guard_.run([&] {
        // Cleared before an error is reported: the report's window runs outside the ticks.
        struct Running {
            RealTimeDriver& driver;
            bool outer;
            ~Running() {
                if (outer) driver.running_ = false;
            }
        } running{*this, outer};
        scheduler_.runDue(gameNow());
    });
}

std::int64_t RealTimeDriver::gameNow() const { return origin_ + (holds_ > 0 ? heldSince_ : clock_()); }

int RealTimeDriver::sleepUntil(std::int64_t due) const {
    const std::int64_t wait = due - gameNow();
    return static_cast<int>(std::clamp<std::int64_t>(wait, 0, kLongestSleepMs));
}

void RealTimeDriver::arm() {
    // Asleep until the next timer is due; with none on, until one is switched on.
    if (armed_) armed_->stop();
    armed_ = nullptr;
    const std::int64_t next = scheduler_.msUntilNextDue();
    if (next < 0) {
        armedDue_ = std::numeric_limits<std::int64_t>::max();
        return;
    }
    armedDue_ = scheduler_.now() + next;
    armed_ = idleWake();
    armed_->start(sleepUntil(armedDue_));
}

QTimer* RealTimeDriver::idleWake() {
    for (const auto& wake : wakes_)
        if (wake->firing == 0) return &wake->timer;
    Wake* wake = wakes_.emplace_back(std::make_unique<Wake>()).get();
    wake->timer.setSingleShot(true);
    wake->timer.setTimerType(Qt::PreciseTimer);
    connect(&wake->timer, &QTimer::timeout, this, [this, wake] {
        struct Firing {
            int& count;
            ~Firing() { --count; }
        } firing{++wake->firing};
        runDue();
    });
    return &wake->timer;
}

}  // namespace quorvel
