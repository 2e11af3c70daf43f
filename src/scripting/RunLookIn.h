#pragma once

#include <chrono>
#include <functional>

namespace quorvel::scripting {

// The window's look at its events while scripts work on its thread, for as long as this object
// lives (see vbs::Engine::LookInDuringRuns): a script that runs long, a long row of short runs or
// a long command list leaves the window answering, its close box included. The look-in's time is
// no script's: the script clock (platform/ScriptClock.h) stands still meanwhile. One at a time, on
// the thread that makes it: a second one, or one let go on another thread, is refused.
class RunLookIn {
public:
    RunLookIn(std::function<void()> lookIn, std::chrono::milliseconds every);
    ~RunLookIn();
    RunLookIn(const RunLookIn&) = delete;
    RunLookIn& operator=(const RunLookIn&) = delete;
};

}  // namespace quorvel::scripting
