#pragma once

namespace quorvel::battle {

// The turn time bar: both bars close in from the ends, two twips a tick; the time is up when
// the left bar's start reaches its inner end. How the bars are coloured is the screen's.
struct TimeBar {
    static constexpr int kStart = 0;
    static constexpr int kEnd = 11310;
    static constexpr int kTimeUpAt = 5250;
    static constexpr int kStepPerTick = 2;
    int barStart = kStart;  // the left bar's moving start point
    int barEnd = kEnd;      // the right bar's moving end point
    bool running = false;   // the time is counting (the frames blink only then)
};

}  // namespace quorvel::battle
