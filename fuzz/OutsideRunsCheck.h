#pragma once

// Script code that runs while no run is under way (the host reads an object's default member or
// lets go of an object outside every run) escapes the time-out the run would give it: a fault the
// fuzz targets report, counted by the engine (Engine::CallsOutsideRuns). One check an input, made
// when it goes: declared before the world the input plays in, it also covers that world's end.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "vbscript/Engine.h"

class OutsideRunsCheck {
public:
    // `who`: what ran the code, for the message.
    explicit OutsideRunsCheck(const char* who) : who_(who) {}
    ~OutsideRunsCheck() {
        if (quorvel::vbs::Engine::CallsOutsideRuns() == before_) return;
        std::fprintf(stderr, "%s ran script code outside every run\n", who_);
        std::abort();
    }
    OutsideRunsCheck(const OutsideRunsCheck&) = delete;
    OutsideRunsCheck& operator=(const OutsideRunsCheck&) = delete;

private:
    const char* who_;
    std::uint64_t before_ = quorvel::vbs::Engine::CallsOutsideRuns();
};
