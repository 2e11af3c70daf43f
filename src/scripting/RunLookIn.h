#pragma once

#include <chrono>
#include <functional>

namespace quorvel::scripting {

// The window's look at its events while scripts run on its thread, for as long as this object
// lives (see vbs::Engine::LookInDuringRuns): a script that runs long, or a long row of short runs,
// leaves the window answering, its close box included. On the thread that makes it; one at a time.
class RunLookIn {
public:
    RunLookIn(std::function<void()> lookIn, std::chrono::milliseconds every);
    ~RunLookIn();
    RunLookIn(const RunLookIn&) = delete;
    RunLookIn& operator=(const RunLookIn&) = delete;
};

}  // namespace quorvel::scripting
