#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quorvel
