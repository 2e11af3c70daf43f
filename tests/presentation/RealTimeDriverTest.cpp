#include <gtest/gtest.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>
#include <stdexcept>

#include "platform/Dialogs.h"
#include "platform/Scheduler.h"
#include "presentation/RealTimeDriver.h"

namespace quorvel {
namespace {

// The one test that runs on the real clock: a wait inside a tick lets the other timers tick.
TEST(RealTimeDriver, NestedWaitRunsOtherTimers) {
    Scheduler scheduler;
    RealTimeDriver driver(scheduler);
    bool animationDone = false;
    bool waitEnded = false;
    ScopedTimer animation(scheduler, 2, [&] { animationDone = true; });
    ScopedTimer* self = nullptr;
    ScopedTimer command(scheduler, 1, [&] {
        self->setEnabled(false);
        animation.setEnabled(true);
        waitEnded = scheduler.pumpUntil([&] { return animationDone; });
    });
    self = &command;
    command.setEnabled(true);
    QEventLoop loop;
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(2000);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (waitEnded) loop.quit();
    });
    poll.start(1);
    loop.exec();
    EXPECT_TRUE(waitEnded);
    EXPECT_TRUE(animationDone);
}

// A tick that opens a modal window holds up only itself: the other timers keep ticking under it.
TEST(RealTimeDriver, ModalWindowInATickLetsOtherTimersTick) {
    Scheduler scheduler;
    RealTimeDriver driver(scheduler);
    int watchTicks = 0;
    int modalTicks = 0;
    bool closedByWatch = false;
    QDialog dialog;
    ScopedTimer watch(scheduler, 1, [&] {
        if (++watchTicks == 5 && dialog.isVisible()) {
            closedByWatch = true;
            dialog.hide();
        }
    });
    ScopedTimer* self = nullptr;
    ScopedTimer opener(scheduler, 1, [&] {
        ++modalTicks;
        self->setEnabled(false);
        watch.setEnabled(true);
        dialog.exec();
    });
    self = &opener;
    opener.setEnabled(true);
    QEventLoop loop;
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        dialog.hide();  // a stalled clock must fail the test, not hang it
        loop.quit();
    });
    guard.start(2000);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (watchTicks >= 5 && !dialog.isVisible()) loop.quit();
    });
    poll.start(1);
    loop.exec();
    EXPECT_TRUE(closedByWatch);
    EXPECT_EQ(modalTicks, 1);
    EXPECT_FALSE(dialog.isVisible());
}

// A fault thrown inside a tick is reported through the fatal dialog, and the clock goes on; a
// thrown value that is no std::exception is reported too.
TEST(RealTimeDriver, AnErrorInATickIsReportedNotFatalToTheProcess) {
    struct Case {
        std::function<void()> fault;
        const char* text;
    };
    const Case cases[] = {
        {[] { throw std::out_of_range("battle position 0 is not 1 to 3"); }, "battle position 0 is not 1 to 3"},
        {[] { throw 42; }, "cannot go on from"},
    };
    for (const Case& c : cases) {
        Scheduler scheduler;
        RealTimeDriver driver(scheduler);
        RecordingDialogs dialogs;
        driver.reportErrorsTo(dialogs);
        ScopedTimer* self = nullptr;
        ScopedTimer faulty(scheduler, 1, [&] {
            self->setEnabled(false);
            c.fault();
        });
        self = &faulty;
        int later = 0;
        ScopedTimer other(scheduler, 5, [&] { ++later; });
        faulty.setEnabled(true);
        other.setEnabled(true);
        QEventLoop loop;
        QTimer::singleShot(300, &loop, &QEventLoop::quit);
        loop.exec();
        ASSERT_EQ(dialogs.shown.size(), 1u) << c.text;
        EXPECT_TRUE(dialogs.shown[0].fatal);
        EXPECT_NE(dialogs.shown[0].text.find(c.text), std::string::npos) << dialogs.shown[0].text;
        EXPECT_GT(later, 3);
    }
}

// With nothing due the driver sleeps; a timer switched on from a click wakes it in time.
TEST(RealTimeDriver, ATimerSwitchedOnFromOutsideATickWakesTheSleepingDriver) {
    Scheduler scheduler;
    RealTimeDriver driver(scheduler);
    QElapsedTimer clock;
    std::int64_t tickedAt = -1;
    ScopedTimer* self = nullptr;
    ScopedTimer clicked(scheduler, 30, [&] {
        self->setEnabled(false);
        tickedAt = clock.elapsed();
    });
    self = &clicked;
    QEventLoop loop;
    QTimer::singleShot(100, [&] {
        clock.start();
        clicked.setEnabled(true);  // as a click handler would
    });
    QTimer::singleShot(1500, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_GE(tickedAt, 0);
    EXPECT_GE(tickedAt, 25);
    EXPECT_LT(tickedAt, 600);  // long before the minute a sleeping driver could wait
}

}  // namespace
}  // namespace quorvel
