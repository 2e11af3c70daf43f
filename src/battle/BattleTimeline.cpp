#include "battle/Battle.h"

namespace quorvel::battle {

namespace {
constexpr int kRed = 0, kGreen = 1, kBlue = 2;
constexpr int kStageTwoAt = 2624;
constexpr int kStageThreeAt = 3936;
constexpr int kTimeUpAt = 5250;  // the left bar's fixed inner end
constexpr int kTimeUp = 4;       // Act2TimeUp

void setStage(TimelineState& t, std::array<int, 3> periods, std::array<int, 3> values) {
    t.period = periods;
    t.counter = {0, 0, 0};
    t.value = values;
}
}  // namespace

void Battle::timelineReset() {
    TimelineState& t = state_.timeline;
    t.barStart = 0;
    t.barEnd = 11310;
    setStage(t, {23, 77, 0}, {111, 251, 50});
    view_.showTimeline(t, timelineVisible_);
}

void Battle::timelineStart() { timeline_->setEnabled(true); }

bool Battle::timelineRunning() const { return timeline_->isEnabled(); }

void Battle::timelineStop() {
    timeline_->setEnabled(false);
    state_.timeline.frameRed = 0;
    view_.showTimeline(state_.timeline, timelineVisible_);
}

void Battle::timelineShow() {
    timelineVisible_ = true;
    view_.showTimeline(state_.timeline, true);
}

void Battle::timelineHide() {
    timelineVisible_ = false;
    view_.showTimeline(state_.timeline, false);
}

void Battle::timelineTick() {
    TimelineState& t = state_.timeline;
    t.barStart += 2;
    t.barEnd -= 2;
    for (int c = 0; c < 3; ++c) t.counter[c] += 2;
    const int x = t.barStart;
    auto step = [&t](int component, int delta) {
        if (t.counter[component] >= t.period[component]) {
            t.counter[component] = 0;
            t.value[component] += delta;
        }
    };
    if (x <= kStageTwoAt) {
        step(kRed, +1);
        step(kGreen, -1);
        if (x >= kStageTwoAt) setStage(t, {34, 13, 60}, {217, 217, 50});
    } else if (x <= kStageThreeAt) {
        step(kRed, +1);
        step(kGreen, -1);
        step(kBlue, -1);
        if (x >= kStageThreeAt) {
            setStage(t, {0, 11, 47}, {255, 118, 28});
            t.blinkDirection = 1;
            t.blinkLevel = 0;
            t.frameRed = 0;
        }
    } else {
        step(kGreen, -1);
        step(kBlue, -1);
        if (t.blinkDirection == 1) {
            t.blinkLevel = t.blinkLevel > 255 - 9 ? 255 : t.blinkLevel + 9;
            if (t.blinkLevel == 255) t.blinkDirection = 2;
        } else {
            t.blinkLevel = t.blinkLevel < 9 ? 0 : t.blinkLevel - 9;
            if (t.blinkLevel == 0) t.blinkDirection = 1;
        }
        t.frameRed = t.blinkLevel;
    }
    for (int& v : t.value) v = v < 0 ? 0 : (v > 255 ? 255 : v);
    view_.showTimeline(t, timelineVisible_);

    if (x >= kTimeUpAt) {
        timelineStop();
        state_.cardClickArmed = 0;
        // The time-up closes the player's turn only when one is open; the code it queues then
        // acts once. Closing it here keeps the clicks from being re-armed by a card still moving.
        timeUpPending_ = playerTurnOpen_;
        playerTurnOpen_ = false;
        if (onTimeUp) onTimeUp();
        addAction2(kTimeUp);
    }
}

void Battle::startEndSequence() { endTimer_->setEnabled(true); }

void Battle::endSequenceTick() {
    BattleState& s = state_;
    if (s.endSequenceCounter == 2) {
        view_.stopMusic();
        ++s.endSequenceCounter;
    } else if (s.endSequenceCounter == 4) {
        endPageShown_ = true;
        view_.showEndPage(s.battleWinner, false);
        s.endPageTick = 0;
        endPageTimer_->setEnabled(true);
        endTimer_->setEnabled(false);
    } else {
        ++s.endSequenceCounter;
    }
}

void Battle::endPageTick() {
    BattleState& s = state_;
    ++s.endPageTick;
    if (s.endPageTick == 10) {
        view_.playEndSound();
    } else if (s.endPageTick == 50) {
        view_.showEndPage(s.battleWinner, true);
        endPageTimer_->setEnabled(false);
    }
}

}  // namespace quorvel::battle
