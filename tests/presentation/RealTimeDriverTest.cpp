#include <gtest/gtest.h>

#include <QDialog>
#include <QEventLoop>
#include <QTimer>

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

}  // namespace
}  // namespace quorvel
