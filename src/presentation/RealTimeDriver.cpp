#include "presentation/RealTimeDriver.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <exception>
#include <string>

namespace quorvel {

namespace {
// A timer switched on from a click handler is not announced to the driver; it is noticed at the
// next wake-up, at most this long after.
constexpr int kIdleWakeMs = 15;
}  // namespace

RealTimeDriver::RealTimeDriver(Scheduler& scheduler, QObject* parent)
    : QObject(parent), scheduler_(scheduler), origin_(scheduler.now()) {
    clock_.start();
    scheduler_.setRealTimePump([this] {
        // One turn of the event loop until the next tick is due, then the due ticks.
        const std::int64_t next = scheduler_.msUntilNextDue();
        const int wait = next < 0 ? kIdleWakeMs : static_cast<int>(std::min<std::int64_t>(next, kIdleWakeMs));
        QEventLoop turn;
        QTimer::singleShot(wait, Qt::PreciseTimer, &turn, &QEventLoop::quit);
        turn.exec();
        runDueTicks();
    });
    arm();
}

RealTimeDriver::~RealTimeDriver() { scheduler_.setRealTimePump(nullptr); }

void RealTimeDriver::runDue() {
    // A tick may open a modal window (the notice of unreadable files does); its event loop must
    // keep the other timers going, as the music's end watch: the wake-up is armed before the ticks
    // run, and the tick that is running does not re-enter itself.
    arm();
    runDueTicks();
    arm();
}

void RealTimeDriver::runDueTicks() {
    try {
        scheduler_.runDue(origin_ + clock_.elapsed());
    } catch (const std::exception& e) {
        if (!dialogs_) throw;
        dialogs_->fatal(std::string("The game met an error it cannot go on from:\n") + e.what(), "Quorvel");
    }
}

void RealTimeDriver::arm() {
    const std::int64_t next = scheduler_.msUntilNextDue();
    const int wait = next < 0 ? kIdleWakeMs : static_cast<int>(std::min<std::int64_t>(next, kIdleWakeMs));
    // Qt does not fire a timer again while its own handler runs, and a tick may open a modal
    // window: every wake-up is a fresh timer, and only the latest one counts.
    const std::uint64_t generation = ++generation_;
    QTimer::singleShot(wait, Qt::PreciseTimer, this, [this, generation] {
        if (generation == generation_) runDue();
    });
}

}  // namespace quorvel
