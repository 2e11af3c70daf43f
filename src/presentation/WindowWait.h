#pragma once

#include <memory>

#include "platform/ScriptClock.h"
#include "presentation/RealTimeDriver.h"

class QDialog;
class QWidget;

namespace quorvel {

// How the window's thread waits for anything but the battle's own time to pass (a command's wait
// for the screen runs the window's event loop on the driver's clock, RealTimeDriver), in one
// mechanism: the look at the window's events while a script works (RealTimeDriver::lookIn), the
// wait for the computer's answer (ThinkingWait), and the wait for the player's answer in a window
// of ours (a message box, the settings window, the About box, ...: exec()); the change dialog and
// the position window, which nothing waits for in a loop of its own, take part while they are
// shown (answerWhileShown()). While a wait lasts:
// - the window's events are handled: it paints, shows hover help and answers its close box,
//   whatever window of ours is open: none is modal to the window system, which drops the close of
//   a window that a modal one stands over;
// - the player's clicks and keys reach only the window answered (the newest's that has one; none
//   in a look-in or while the computer thinks) and its pop-ups; elsewhere they are dropped, not
//   kept for later, and a click brings the window answered to the front;
// - the scripts' clock (ScriptClock) stands still: the window's own time is no script's;
// - the battle's clock stands still when the wait is handed the driver (a look-in); the computer's
//   thinking and the quit question hold it themselves (RealTimeDriver::Held).
// On the window's thread only.
class WindowWait {
public:
    // A wait whose answer comes from `answering` (null: from no window of the player's).
    explicit WindowWait(QWidget* answering = nullptr, RealTimeDriver* driver = nullptr);
    ~WindowWait();
    WindowWait(const WindowWait&) = delete;
    WindowWait& operator=(const WindowWait&) = delete;

    // Shows `dialog` and waits until it is hidden (answered, rejected or closed), as QDialog::exec()
    // does, and answers its result. Whoever asks holds the battle's clock if it must stand still.
    static int exec(QDialog& dialog);
    // `window` takes the player's input alone whenever it is shown, as a window waited on does.
    static void answerWhileShown(QWidget& window);
    // The window whose answer is waited for now (the newest), or null.
    static QWidget* answeringWindow();

private:
    class Barrier;
    std::unique_ptr<Barrier> barrier_;
    RealTimeDriver::Held held_;
    ScriptClock::StandStill scriptsStill_;
};

}  // namespace quorvel
