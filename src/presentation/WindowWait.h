#pragma once

#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace quorvel {

// The one place the window's thread waits inside its own work, in the few ways it does:
// - a window of ours answered by the player (a message box, the settings window, the file picker,
//   the About box, ...: exec()); the change dialog and the position window, which nothing waits
//   for in a loop of its own, take part while they are shown (answerWhileShown());
// - a look at the window's events from inside a script's long run or list (lookIn());
// - the wait for work done on another thread (the computer's decision: whileBusy());
// - a turn of the event loop for the battle's own time (a command waiting for the screen: turn()).
// Whatever the wait, the window paints and answers its close box: no window of ours is modal to
// the window system, which drops the close of a window that a modal one stands over.
//
// The player's clicks and keys go where the newest of what stands lets them:
// - a window answered takes them alone, with what it opens (its pop-ups, Qt's own boxes over a file
//   picker); elsewhere they are dropped, as a modal window drops them, and a click brings the window
//   answered to the front. A dialog's own close box is its answer and reaches it only then;
// - while the thread is busy (Busy: a battle's command half done, the computer thinking) they are
//   kept, in order, and handed on once nothing busy stands any more, as the player's input waited in
//   the message queue while the original worked; the pointer's moves pass (hover help), and the
//   main window's close box answers at once.
// The scripts' clock (ScriptClock) stands still in every wait but turn(): the window's own time is
// no script's. The battle's clock is whoever waits' affair (RealTimeDriver::Held).
// On the window's thread only, but Wake::wake().
class WindowWait {
public:
    // Shows `dialog` and waits until it is hidden (answered, rejected or closed), as QDialog::exec()
    // does, and answers its result; 0 when the application quits meanwhile.
    static int exec(QDialog& dialog);
    // `window` takes the player's input alone whenever it is shown, as a window waited on does.
    static void answerWhileShown(QWidget& window);
    // The window whose answer is waited for now (the newest), or null.
    static QWidget* answeringWindow();

    // For its life the thread is half-way through something that the player's input must not reach
    // (a battle's command, the computer's decision): their clicks and keys are kept until no Busy
    // stands, then handed on in the order they came. Nests.
    class Busy {
    public:
        Busy();
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        struct Mark;
        std::unique_ptr<Mark> mark_;
    };

    // Ends a wait from any thread (whileBusy), or the window's own (turn).
    class Wake {
    public:
        Wake();
        ~Wake();
        Wake(const Wake&) = delete;
        Wake& operator=(const Wake&) = delete;
        // The wait looks again whether it is done (whileBusy), or ends (turn).
        void wake();

    private:
        friend class WindowWait;
        struct Target;
        std::unique_ptr<Target> target_;
    };

    // The window's events handled once, from inside long work on the thread (a script that runs
    // long): busy, so that nothing the player does reaches the work half done.
    static void lookIn();
    // The window's events handled until `done` holds, looked at again whenever `wake` is woken:
    // busy meanwhile. It returns only once `done` holds, even while the application quits.
    static void whileBusy(const std::function<bool()>& done, Wake& wake);
    // The window's events, the player's input among them, handled until `wake` is woken or `mostMs`
    // have passed (at once when the application quits).
    static void turn(Wake& wake, int mostMs);

private:
    class Barrier;
    class Input;
    // The window's events until `done` holds, looked at again at each wake (`dialog`: a window's
    // answer is waited for). False when the application quits first, unless it goes on through it.
    static bool loopUntil(Wake& wake, const std::function<bool()>& done, bool throughQuitting, bool dialog);
};

}  // namespace quorvel
