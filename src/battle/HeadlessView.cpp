#include "battle/HeadlessView.h"

#include <memory>

namespace quorvel::battle {

HeadlessView::Slot::Slot(Scheduler& scheduler, HeadlessView*)
    : timer(scheduler, 10, [this] {
          if (--left > 0) return;
          timer.setEnabled(false);
          Done finished = std::move(done);
          done = nullptr;
          if (finished) finished();
      }) {}

void HeadlessView::Slot::start(int ticks, Done onDone) {
    left = ticks < 1 ? 1 : ticks;
    done = std::move(onDone);
    timer.setEnabled(false);
    timer.setEnabled(true);
}

HeadlessView::HeadlessView(Scheduler& scheduler) : slide_(scheduler, this), scheduler_(scheduler) {}

void HeadlessView::slideCard(int, CardPosition, CardPosition, int ticks, Done done) {
    ++slides;
    // A new slide takes the slot over; the engine has already finished the earlier one.
    slide_.start(ticks, std::move(done));
}

void HeadlessView::alignCards(const std::vector<CardSlide>&, int ticks, Done done) {
    // Alignments of different rows may overlap: use a free slot.
    for (auto& slot : aligns_) {
        if (!slot->timer.isEnabled()) {
            slot->start(ticks, std::move(done));
            return;
        }
    }
    aligns_.push_back(std::make_unique<Slot>(scheduler_, this));
    aligns_.back()->start(ticks, std::move(done));
}

}  // namespace quorvel::battle
