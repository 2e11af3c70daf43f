#pragma once

#include <chrono>

namespace quorvel {

// The one clock that every measure of script time reads: a run's time-out (the script engine reads
// it through vbs::Engine::UseClock), which the reading of a run's command list shares. It is the
// thread's real clock less what the thread gave to its host's own affairs while scripts worked on
// it: the window looking at its events during a long run (however long the quit question it shows
// stays open) and drawing what a command changed. Headless nothing stands it still, so a script in
// the window has the time it has headless.
//
// Each thread has its own: the computer weighs its cards on a thread of its own while the window's
// thread draws and looks at its events.
class ScriptClock {
public:
    using Clock = std::chrono::steady_clock;

    // Script time now, on this thread.
    static Clock::time_point now();
    // now() for a script run that starts: script code runs from here on, so a stand-still open
    // around it is over (its time counts again until it closes), lest a run started from inside one
    // never reach its time-out.
    static Clock::time_point runStarts();

    // For its life the thread's script clock stands still: the host's own affair. Nests.
    class StandStill {
    public:
        StandStill();
        ~StandStill();
        StandStill(const StandStill&) = delete;
        StandStill& operator=(const StandStill&) = delete;

    private:
        bool wasStill_;
    };
};

}  // namespace quorvel
