#include "battle/Battle.h"

namespace quorvel::battle {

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
    // The count is tested before it is raised: the sound comes on the eleventh tick, the
    // buttons on the fifty-first.
    const int tick = s.endPageTick++;
    if (tick == 10) {
        view_.playEndSound();
    } else if (tick == 50) {
        view_.showEndPage(s.battleWinner, true);
        endPageTimer_->setEnabled(false);
    }
}

}  // namespace quorvel::battle
