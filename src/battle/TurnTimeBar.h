#pragma once

#include <functional>
#include <memory>

#include "battle/BattleView.h"
#include "battle/TimeBar.h"
#include "battle/TimerMaker.h"

namespace quorvel::battle {

// The player's turn time: both bars close in while the player chooses; when the time is up the
// bar stops and tells its owner, which closes the turn.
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
    const TimeBar& bar() const { return bar_; }
    // A new match: the bars at their ends, not running (the timer itself is stopped by the match).
    void matchStart() { bar_ = TimeBar{}; }
    // Moves the bars on as if the time had run until the left bar starts at `barStart`.
    void runTo(int barStart);

private:
    void tick();
    void showBar() { view_.showTimeBar(bar_, visible_); }

    BattleView& view_;
    std::function<void()> timeUp_;
    TimeBar bar_;
    bool visible_ = false;
    std::unique_ptr<ScopedTimer> timer_;
};

}  // namespace quorvel::battle
