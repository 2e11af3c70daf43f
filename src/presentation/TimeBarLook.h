#pragma once

#include <array>

#include "battle/TimeBar.h"

namespace quorvel {

// The colours of the turn time bar as it closes in: green turning yellow, then orange and red,
// and in the last third the frames blink red. Stepped once per bar tick; a bar moved back to its
// start begins again.
class TimeBarLook {
public:
    TimeBarLook() { reset(); }
    // Follows the bar to its new place, one tick at a time.
    void follow(const battle::TimeBar& bar);

    std::array<int, 3> colour() const { return value_; }  // red, green, blue 0..255
    int frameRed() const { return frameRed_; }             // the frames' border red 0..255

private:
    void reset();
    void tick(int barStart);
    void setStage(std::array<int, 3> periods, std::array<int, 3> values);

    int at_ = 0;  // the bar start the colours belong to
    std::array<int, 3> period_{};
    std::array<int, 3> counter_{};
    std::array<int, 3> value_{};
    int blinkDirection_ = 0;
    int blinkLevel_ = 0;
    int frameRed_ = 0;
};

}  // namespace quorvel
