/*
 * Plays the battle's end on two timers: a 500 ms sequence that advances the shared
 * endSequenceCounter, stops the music at count 2 and shows the end page at count 4, then a 100 ms
 * page timer that plays the end sound and shows the page again with its buttons.
 */
#include "battle/EndSequence.h"

namespace quorvel::battle {

EndSequence::EndSequence(BattleState& state, BattleView& view, const TimerMaker& makeTimer)
    : state_(state), view_(view) {
    sequence_ = makeTimer(BattleTimer::EndSequence, 500, [this] { sequenceTick(); });
    page_ = makeTimer(BattleTimer::EndPage, 100, [this] { pageTick(); });
}

void EndSequence::start() { sequence_->setEnabled(true); }

// Only the page flag is cleared; both counters live in the battle state.
void EndSequence::reset() { pageShown_ = false; }

void EndSequence::sequenceTick() {
    BattleState& s = state_;
    // Every tick but the one at 4 advances the counter; starting from 0, the music stops on the
    // third tick and the page shows on the fifth.
    if (s.endSequenceCounter == 2) {
        view_.stopMusic();
        ++s.endSequenceCounter;
    } else if (s.endSequenceCounter == 4) {
        pageShown_ = true;
        view_.showEndPage(s.battleWinner, false);
        s.endPageTick = 0;
        page_->setEnabled(true);
        // The sequence timer switches itself off once the page timer takes over.
        sequence_->setEnabled(false);
    } else {
        ++s.endSequenceCounter;
    }
}

void EndSequence::pageTick() {
    BattleState& s = state_;
    // The count is tested before it is raised: the sound comes on the eleventh tick, the
    // buttons on the fifty-first.
    const int tick = s.endPageTick++;
    if (tick == 10) {
        view_.playEndSound();
    } else if (tick == 50) {
        view_.showEndPage(s.battleWinner, true);
        // The page timer stops itself after showing the buttons, ending the sequence.
        page_->setEnabled(false);
    }
}

}  // namespace quorvel::battle
