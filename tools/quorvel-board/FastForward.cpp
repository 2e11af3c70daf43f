#include "FastForward.h"

#include <QCoreApplication>
#include <QEvent>

#include "presentation/WindowWait.h"

namespace quorvel::board {

bool FastForward::runUntil(const std::function<bool()>& done, std::int64_t limitMs) {
    const std::int64_t end = scheduler_.now() + limitMs;
    while (!done()) {
        const std::int64_t frameEnd = scheduler_.now() + kFrameMs;
        // At least the next tick runs, however far off it is: the clock jumps to it as it does
        // headless, never to a frame's end, so a timer the window switches on counts from the
        // same moment it would there.
        if (!scheduler_.runUntil([&] { return done() || scheduler_.now() >= frameEnd; }, end - scheduler_.now()))
            return false;
        WindowWait::Wake frame;
        WindowWait::turn(frame, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

}  // namespace quorvel::board
