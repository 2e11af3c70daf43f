#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/Scheduler.h"
#include "presentation/FatalErrorGuard.h"
#include "presentation/WindowWait.h"

namespace quorvel {

// Moves the game's scheduler with the real clock from the Qt event loop: one Qt timer wakes when
// the next game timer is due and runs every tick due by then; with no timer on it sleeps until one
// is switched on. A wait inside a tick runs the event loop once per step (WindowWait::turn), so
// the window stays alive and other timers keep ticking. The battle's clock stands still while it
// is held: in an instant of the battle (Scheduler::Instant: the scripts at work, as headless, where
// they take none of its time; the thread is busy then, and the player's input waits for its end),
// in the window's look-ins while the scripts work, and for whoever holds it (Held: the computer
// thinking, the quit question).
class RealTimeDriver : public QObject {
public:
    // The real clock, in milliseconds from any start.
    using RealClock = std::function<std::int64_t()>;
    // `realClock` stands in for the machine's (a test's clock that jumps as a slow script would).
    explicit RealTimeDriver(Scheduler& scheduler, QObject* parent = nullptr, RealClock realClock = {});
    ~RealTimeDriver() override;

    // Runs every tick due by now and arms the wake-up for the next one.
    void runDue();
    // An error thrown by a tick (a fault in the game, never a script's own error, which the script
    // layer reports) is shown through this fatal report instead of ending the program silently.
    void reportErrorsTo(Dialogs& dialogs) { guard_.reportTo(dialogs); }
    // While held the game's clock stands still: no tick runs, and after the last release the
    // timers go on from where they stood, as if the held time had not passed. For a wait that
    // keeps the window alive without letting the game move (the computer thinking).
    void hold();
    void release();
    bool held() const { return holds_ > 0; }
    // Holds a driver's clock for its life; none, nothing.
    class Held {
    public:
        explicit Held(RealTimeDriver* driver) : driver_(driver) {
            if (driver_) driver_->hold();
        }
        ~Held() {
            if (driver_) driver_->release();
        }
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;

    private:
        RealTimeDriver* driver_;
    };
    // The window's events handled once while the game's clock stands still, from inside a long
    // stretch of work on the window's thread (a script that runs long): the window paints and
    // answers its close box, and the player's clicks and keys wait for the work's end
    // (WindowWait::lookIn).
    void lookIn();

private:
    void arm();
    // A wake-up timer whose handler is not running (made if all are).
    QTimer* idleWake();
    // Runs the due ticks, reporting an error one of them threw.
    void runDueTicks();
    // The game's clock: the real one less the time held (standing still while held).
    std::int64_t gameNow() const;
    // Real milliseconds from now until the scheduler time `due`.
    int sleepUntil(std::int64_t due) const;

    Scheduler& scheduler_;
    RealClock clock_;
    // Qt does not fire a timer again while its own handler runs, and a tick may open a modal
    // window: the wake-up is one of these timers whose handler is not running, and re-arming
    // moves the one armed instead of leaving a stale wake-up to fire for nothing.
    struct Wake {
        QTimer timer;
        int firing = 0;  // handlers of it running (nested in modal windows' loops)
    };
    std::vector<std::unique_ptr<Wake>> wakes_;
    QTimer* armed_ = nullptr;
    std::int64_t origin_;
    FatalErrorGuard guard_;
    // A wake-up further away than this is cut short (a timer's own due time may be far off);
    // nothing is lost, the driver just looks again.
    static constexpr std::int64_t kLongestSleepMs = 60 * 1000;
    std::int64_t armedDue_ = 0;   // the scheduler time the next wake-up is armed for
    bool running_ = false;        // inside the ticks
    WindowWait::Wake* turn_ = nullptr;  // the event-loop turn of a nested wait, if one runs
    std::int64_t turnDue_ = 0;
    std::optional<WindowWait::Busy> inInstant_;  // while the battle is in an instant
    int holds_ = 0;
    std::int64_t heldSince_ = 0;  // the real clock at the first hold
};

}  // namespace quorvel
