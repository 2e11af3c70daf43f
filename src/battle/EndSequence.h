#pragma once

#include <memory>

#include "battle/BattleState.h"
#include "battle/BattleView.h"
#include "battle/BattleTimers.h"

namespace quorvel::battle {

// The battle's end: the music stops, the end page shows the winner, its sound plays and its
// buttons come. It owns its two timers and whether the page has shown.
class EndSequence {
public:
    // The two timers are made here, the sequence's before the page's.
    EndSequence(BattleState& state, BattleView& view, const TimerMaker& makeTimer);

    void start();
    bool pageShown() const { return pageShown_; }
    // A new match: nothing has ended.
    void reset();

private:
    void sequenceTick();
    void pageTick();

    BattleState& state_;
    BattleView& view_;
    std::unique_ptr<ScopedTimer> sequence_;
    std::unique_ptr<ScopedTimer> page_;
    bool pageShown_ = false;
};

}  // namespace quorvel::battle
