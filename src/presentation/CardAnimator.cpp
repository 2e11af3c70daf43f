#include "presentation/CardAnimator.h"

#include "battle/BoardLayout.h"
#include "presentation/BattleBoard.h"
#include "presentation/PointerRecheck.h"
#include "presentation/Twips.h"

namespace quorvel {

CardAnimator::Run::Run(Scheduler& scheduler, CardAnimator& owner)
    : timer(scheduler, kTickMs, [this, &owner] { tick(owner); }) {}

void CardAnimator::Run::tick(CardAnimator& owner) {
    ++done;
    if (done < ticks) {
        for (const Move& m : moves) {
            battle::CardPosition at;
            if (slide) {
                // The engine's own step: a twelfth of the distance per tick.
                at.left = m.from.left + battle::slideStep(m.to.left - m.from.left) * done;
                at.top = m.from.top + battle::slideStep(m.to.top - m.from.top) * done;
            } else {
                at.left = m.from.left + (m.to.left - m.from.left) * done / ticks;
                at.top = m.from.top + (m.to.top - m.from.top) * done / ticks;
            }
            owner.place(m.row, at);
        }
        return;
    }
    timer.setEnabled(false);
    for (const Move& m : moves) owner.place(m.row, m.to);
    if (slide && !moves.empty()) owner.board_.bringCardToFront(moves.front().row);
    // The cards stand still again: the one now under a still pointer shows its hover, the one that
    // left it no longer does.
    recheckPointer(owner.board_.page());
    if (auto f = std::move(finished)) f();
}

CardAnimator::CardAnimator(BattleBoard& board, Scheduler& scheduler)
    : board_(board), scheduler_(scheduler), slide_(std::make_unique<Run>(scheduler, *this)) {}

battle::CardPosition CardAnimator::position(int row) const {
    if (row >= 0 && row < static_cast<int>(positions_.size())) return positions_[row];
    return battle::kDeckPoint;
}

void CardAnimator::place(int row, battle::CardPosition at) {
    if (row < 0) return;
    if (row >= static_cast<int>(positions_.size())) positions_.resize(row + 1, battle::kDeckPoint);
    positions_[row] = at;
    board_.card(row).move(twipsToPixels(at.left), twipsToPixels(at.top));
}

void CardAnimator::slide(int row, battle::CardPosition from, battle::CardPosition to, int ticks, Done done) {
    // One slide at a time on the board: a new one takes the place of a running one, whose end
    // the engine has already dealt with.
    slide_->timer.setEnabled(false);
    slide_->moves = {{row, from, to}};
    slide_->ticks = ticks < 1 ? 1 : ticks;
    slide_->done = 0;
    slide_->slide = true;
    slide_->finished = std::move(done);
    // A card on its way shows no hover; where it lands the pointer is asked again.
    board_.card(row).cardMouseExit();
    place(row, from);
    slide_->timer.setEnabled(true);
}

bool CardAnimator::sliding() const { return slide_->timer.isEnabled(); }

CardAnimator::Run& CardAnimator::freeRun(std::vector<std::unique_ptr<Run>>& pool) {
    for (auto& run : pool)
        if (!run->timer.isEnabled()) return *run;
    pool.push_back(std::make_unique<Run>(scheduler_, *this));
    return *pool.back();
}

void CardAnimator::align(const std::vector<battle::CardSlide>& moves, int ticks, Done done) {
    Run& run = freeRun(aligns_);
    run.moves.clear();
    for (const battle::CardSlide& m : moves) run.moves.push_back({m.row, position(m.row), m.to});
    run.ticks = ticks < 1 ? 1 : ticks;
    run.done = 0;
    run.slide = false;
    run.finished = std::move(done);
    run.timer.setEnabled(true);
}

void CardAnimator::stopAll() {
    slide_->timer.setEnabled(false);
    slide_->finished = nullptr;
    for (auto& run : aligns_) {
        run->timer.setEnabled(false);
        run->finished = nullptr;
    }
    positions_.clear();
}

}  // namespace quorvel
