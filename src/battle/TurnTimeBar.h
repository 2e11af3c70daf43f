#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "battle/BattleView.h"
#include "battle/TimeBar.h"
#include "battle/BattleTimers.h"

namespace quorvel::battle {

// The player's turn time: both bars close in while the player chooses; when the time is up the
// bar stops and tells its owner, which closes the turn.
//
// The time moves a step every tick of 10 ms, but the bar wakes only when the screen shows it
// differently (the screen says when: see BattleView::timeBarChangesAt) and counts the ticks it
// slept through; whatever reads it or stops it in between sees the steps those ticks would have
// made, and the time is up at the very tick it always was.
class TurnTimeBar {
public:
    TurnTimeBar(const TimerMaker& makeTimer, BattleView& view, std::function<void()> timeUp);

    // Both bars back at their ends (the time is not started).
    void reset();
    void start();
    // Stops the time where it is.
    void stop();
    void show();
    void hide();
    bool running() const;
    bool visible() const { return visible_; }
    // The bar as the time has moved it by now.
    TimeBar bar() const;
    // A new match: the bars at their ends, not running (the timer itself is stopped by the match).
    void matchStart() { bar_ = TimeBar{}; }
    // Moves the bars on as if the time had run until the left bar starts at `barStart`.
    void runTo(int barStart);

private:
    void tick();
    // Takes in the steps of the ticks slept through so far.
    void catchUp();
    // The steps of the ticks passed since the last step taken, at most `most`.
    int stepsPassed(std::int64_t most) const;
    // Steps from the bar's place until the step after which the time is up.
    int stepsLeft() const;
    void sleepUntilItShows();
    void showBar() { view_.showTimeBar(bar_, visible_); }

    BattleView& view_;
    std::function<void()> timeUp_;
    TimeBar bar_;
    bool visible_ = false;
    std::int64_t steppedAt_ = 0;  // the scheduler time of the last step taken
    std::unique_ptr<ScopedTimer> timer_;
};

}  // namespace quorvel::battle
