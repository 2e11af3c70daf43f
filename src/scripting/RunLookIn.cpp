#include "scripting/RunLookIn.h"

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "platform/ScriptClock.h"
#include "vbscript/Engine.h"

namespace quorvel::scripting {

namespace {
// The look-in set on this thread: the engine keeps one per thread, and a second would take its
// place silently.
thread_local const RunLookIn* tLookIn = nullptr;
}  // namespace

RunLookIn::RunLookIn(std::function<void()> lookIn, std::chrono::milliseconds every) {
    if (tLookIn) throw std::logic_error("a look-in during script runs is already set on this thread");
    vbs::Engine::LookInDuringRuns(
        [lookIn = std::move(lookIn)] {
            const ScriptClock::StandStill still;
            lookIn();
        },
        every);
    tLookIn = this;
}

RunLookIn::~RunLookIn() {
    if (tLookIn != this) {
        // Let go on another thread: the one that made it would keep calling what it looked in with.
        std::fputs("a look-in during script runs let go on a thread that did not set it\n", stderr);
        std::terminate();
    }
    vbs::Engine::LookInDuringRuns(nullptr, {});
    tLookIn = nullptr;
}

}  // namespace quorvel::scripting
