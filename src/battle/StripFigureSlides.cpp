#include "battle/StripFigureSlides.h"

#include "battle/BattleState.h"

namespace quorvel::battle {

StripFigureSlides::StripFigureSlides(Scheduler& scheduler, int innerWidth) : innerWidth_(innerWidth) {
    for (int side : {kPlayer, kComputer})
        state(side).timer = std::make_unique<ScopedTimer>(scheduler, kTickMs, [this, side] { tick(side); });
    putOut(kPlayer);
    putOut(kComputer);
}

void StripFigureSlides::setWidth(int side, int width) { state(side).width = width; }

void StripFigureSlides::setLeft(int side, int left) { place(side, left); }

void StripFigureSlides::takeWidth(int side, int width) {
    const int left = state(side).left;
    const bool in = left == bay(side), out = left == outOfSight(side);
    state(side).width = width;
    if (in) place(side, bay(side));
    else if (out) putOut(side);
}

void StripFigureSlides::putOut(int side) { place(side, outOfSight(side)); }

int StripFigureSlides::outOfSight(int side) const { return side == kPlayer ? -state(side).width : innerWidth_; }

int StripFigureSlides::bay(int side) const {
    const int w = state(side).width;
    if (side == kPlayer) return w <= kBay ? kBay - w : 0;
    return w <= kBay ? innerWidth_ - kBay : innerWidth_ - w;
}

void StripFigureSlides::start(FigureMove us, FigureMove com, std::function<void(int)> arrived) {
    arrived_ = std::move(arrived);
    state(kPlayer).mode = us;
    state(kComputer).mode = com;
    for (int side : {kPlayer, kComputer})
        if (state(side).mode != FigureMove::Stay) state(side).timer->setEnabled(true);
}

void StripFigureSlides::stop() {
    for (int side : {kPlayer, kComputer}) {
        Figure& f = state(side);
        f.timer->setEnabled(false);
        f.mode = FigureMove::Stay;
    }
    arrived_ = nullptr;
}

void StripFigureSlides::place(int side, int left) {
    state(side).left = left;
    if (moved) moved(side, left);
}

// The player's figure moves right to come in and left to go out; the computer's the other way.
// A step that reaches or passes the end stands on the end, and so does a figure already there.
void StripFigureSlides::tick(int side) {
    Figure& f = state(side);
    if (f.mode != FigureMove::In && f.mode != FigureMove::Out) return;
    const bool in = f.mode == FigureMove::In;
    const int end = in ? bay(side) : outOfSight(side);
    // +1 when the way to the end is rightwards.
    const int way = (side == kPlayer) == in ? 1 : -1;
    const int next = f.left + way * kStep;
    const bool reached = way > 0 ? f.left >= end || next >= end : f.left <= end || next <= end;
    if (!reached) {
        place(side, next);
        return;
    }
    place(side, end);
    f.timer->setEnabled(false);
    if (in && arrived_) {
        // The callback may start the next slides.
        auto arrived = arrived_;
        arrived(side);
    }
}

}  // namespace quorvel::battle
