/*
 * Drives the player's time bar and the end-of-battle sequence on the battle's timers. Each tick
 * moves the bar's two ends toward each other by kStepPerTick and pushes the bar to the view with
 * the current visibility flag. Once barStart reaches kTimeUpAt, the tick stops the bar, disarms
 * card clicks and queues the time-up code. The end sequence counts ticks on endTimer_ to stop the
 * music and show the end page, then hands off to endPageTimer_ for the end sound and the page's
 * buttons.
 */
#include "battle/Battle.h"

namespace quorvel::battle {

void Battle::timelineReset() {
    TimeBar& t = state_.timeBar;
    t.barStart = TimeBar::kStart;
    t.barEnd = TimeBar::kEnd;
    view_.showTimeBar(t, timelineVisible_);
}

void Battle::timelineStart() {
    timeline_->setEnabled(true);
    state_.timeBar.running = true;
}

// Reads the timer's enabled flag, not state_.timeBar.running; start and stop keep the two in step.
bool Battle::timelineRunning() const { return timeline_->isEnabled(); }

void Battle::timelineStop() {
    timeline_->setEnabled(false);
    state_.timeBar.running = false;
    view_.showTimeBar(state_.timeBar, timelineVisible_);
}

void Battle::timelineShow() {
    timelineVisible_ = true;
    view_.showTimeBar(state_.timeBar, true);
}

void Battle::timelineHide() {
    timelineVisible_ = false;
    view_.showTimeBar(state_.timeBar, false);
}

void Battle::timelineTick() {
    TimeBar& t = state_.timeBar;
    // Both ends move by the same step, so the bar shrinks from both sides at once.
    t.barStart += TimeBar::kStepPerTick;
    t.barEnd -= TimeBar::kStepPerTick;
    view_.showTimeBar(t, timelineVisible_);
    // Only barStart is tested, so time-up comes as soon as the left end reaches kTimeUpAt,
    // wherever barEnd stands.
    if (t.barStart >= TimeBar::kTimeUpAt) {
        timelineStop();
        state_.cardClickArmed = 0;
        // The time-up closes the player's turn only when one is open; the code it queues then
        // acts once. Closing it here keeps the clicks from being re-armed by a card still moving.
        timeUpPending_ = playerTurnOpen_;
        playerTurnOpen_ = false;
        for (BattleHooks* h : hooks_) h->timeUp();
        addAction2(Action2::TimeUp);
    }
}

void Battle::startEndSequence() { endTimer_->setEnabled(true); }

void Battle::endSequenceTick() {
    BattleState& s = state_;
    // Trace from a counter of 0: ticks one and two raise it to 2, tick three stops the music and
    // makes it 3, tick four makes it 4, and tick five shows the page and stops this timer, leaving
    // the counter at 4.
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
    // The count restarts at 0 when the page is shown, so the sound comes on the 10th tick and the
    // buttons on the 50th, after which this timer stops.
    if (s.endPageTick == 10) {
        view_.playEndSound();
    } else if (s.endPageTick == 50) {
        view_.showEndPage(s.battleWinner, true);
        endPageTimer_->setEnabled(false);
    }
}

}  // namespace quorvel::battle
