#pragma once

#include <functional>

class QLabel;

namespace quorvel {

class RealTimeDriver;

// The computer thinking over its cards without freezing the window. The decision runs on a
// thread of its own while the window's thread waits for it (WindowWait::whileBusy): the window
// paints, answers the close box and shows hover help, and a small text says that the computer is
// thinking. The game's clock stands still for the whole decision and no click or key reaches the
// game meanwhile: they wait for the answer (only a message box opened meanwhile takes them), so the
// battle goes on from the answer exactly as if it had been waited for in place. At start-up the same wait, with
// no indicator and no driver, keeps the loading page painting while the character folder is
// scanned; there the game's clock runs on, so the loading steps catch up on the time the scan took.
//
// The decision reads the battle and the character records and works the script layer's arrays
// and engines; the window's thread only reads the battle and the records meanwhile (hover help),
// and the thread's start and end order everything either side wrote before and after.
class ThinkingWait {
public:
    // `indicator` is shown while the computer thinks.
    explicit ThinkingWait(QLabel& indicator);
    // A wait that shows nothing of its own, for work whose page already says that the game is
    // busy (the loading page while the character folder is scanned).
    ThinkingWait() = default;

    // The driver whose clock stands still while the computer thinks; none in virtual time.
    void setDriver(RealTimeDriver* driver) { driver_ = driver; }
    // How long a decision is waited for before the window is kept alive around it: a quick one
    // shows nothing.
    void setQuietMs(int ms) { quietMs_ = ms; }

    // Runs `decide` off this thread and returns when it is done, throwing what it threw. Called
    // again while it waits (nothing should), it decides in place.
    void run(const std::function<void()>& decide);
    bool thinking() const { return thinking_; }

private:
    QLabel* indicator_ = nullptr;
    RealTimeDriver* driver_ = nullptr;
    int quietMs_ = 100;
    bool thinking_ = false;
};

}  // namespace quorvel
