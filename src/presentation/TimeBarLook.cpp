/*
 * Replays a time bar's colour animation one step at a time. follow advances its own position at_
 * by kStepPerTick up to bar.barStart, running tick at each position, and starts over from reset
 * when the bar has moved back. tick raises each component's counter and, when a counter reaches
 * its period, resets it and moves that colour value by one. The stage changes at set positions,
 * and in the last stage frameRed_ pulses between 0 and 255.
 */
#include "presentation/TimeBarLook.h"

namespace quorvel {

namespace {
constexpr int kRed = 0, kGreen = 1, kBlue = 2;
constexpr int kStageTwoAt = 2624;
constexpr int kStageThreeAt = 3936;
constexpr int kBlinkStep = 9;
}  // namespace

void TimeBarLook::setStage(std::array<int, 3> periods, std::array<int, 3> values) {
    period_ = periods;
    counter_ = {0, 0, 0};
    value_ = values;
}

void TimeBarLook::reset() {
    at_ = battle::TimeBar::kStart;
    setStage({23, 77, 0}, {111, 251, 50});
    blinkDirection_ = 0;
    blinkLevel_ = 0;
    frameRed_ = 0;
}

void TimeBarLook::follow(const battle::TimeBar& bar) {
    // A bar that has moved back is replayed from kStart.
    if (bar.barStart < at_) reset();
    while (at_ < bar.barStart) {
        at_ += battle::TimeBar::kStepPerTick;
        tick(at_);
    }
    // A stopped bar keeps its colours; its frames go dark.
    if (!bar.running) frameRed_ = 0;
}

void TimeBarLook::tick(int x) {
    for (int c = 0; c < 3; ++c) counter_[c] += battle::TimeBar::kStepPerTick;
    auto step = [this](int component, int delta) {
        // A period of 0 steps that component on every tick.
        if (counter_[component] >= period_[component]) {
            counter_[component] = 0;
            value_[component] += delta;
        }
    };
    if (x <= kStageTwoAt) {
        step(kRed, +1);
        step(kGreen, -1);
        // The switch to stage two happens only on the tick whose position equals kStageTwoAt.
        if (x >= kStageTwoAt) setStage({34, 13, 60}, {217, 217, 50});
    } else if (x <= kStageThreeAt) {
        step(kRed, +1);
        step(kGreen, -1);
        step(kBlue, -1);
        if (x >= kStageThreeAt) {
            setStage({0, 11, 47}, {255, 118, 28});
            blinkDirection_ = 1;
            blinkLevel_ = 0;
            frameRed_ = 0;
        }
    } else {
        step(kGreen, -1);
        step(kBlue, -1);
        if (blinkDirection_ == 1) {
            // The blink rises 9 per tick (0, 9, …, 252); then 252 > 246 gives 255 and the blink
            // turns down. It falls 255, 246, …, 3; then 3 < 9 gives 0 and it rises again.
            blinkLevel_ = blinkLevel_ > 255 - kBlinkStep ? 255 : blinkLevel_ + kBlinkStep;
            if (blinkLevel_ == 255) blinkDirection_ = 2;
        } else {
            blinkLevel_ = blinkLevel_ < kBlinkStep ? 0 : blinkLevel_ - kBlinkStep;
            if (blinkLevel_ == 0) blinkDirection_ = 1;
        }
        frameRed_ = blinkLevel_;
    }
    // Every component is clamped to 0..255 after each tick.
    for (int& v : value_) v = v < 0 ? 0 : (v > 255 ? 255 : v);
}

}  // namespace quorvel
