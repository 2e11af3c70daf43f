#include "battle/FigureFade.h"

#include <algorithm>
#include <utility>

namespace quorvel::battle {

namespace {
// Both callers of a fade asked for twice hear its end, the first first.
FigureFade::Done both(FigureFade::Done first, FigureFade::Done then) {
    if (!first) return then;
    if (!then) return first;
    return [first = std::move(first), then = std::move(then)] {
        first();
        then();
    };
}
}  // namespace

FigureFade::FigureFade(Scheduler& scheduler, Opacities opacities)
    : opacities_(std::move(opacities)),
      out_(scheduler, kTickMs, [this] { outTick(); }),
      in_(scheduler, kTickMs, [this] { inTick(); }) {}

void FigureFade::fadeOut(Done done) {
    outDone_ = both(std::move(outDone_), std::move(done));
    out_.setEnabled(true);
}

void FigureFade::fadeIn(Done done) {
    inDone_ = both(std::move(inDone_), std::move(done));
    in_.setEnabled(true);
}

void FigureFade::outTick() {
    for (Part part : {Figure, Shadow})
        if (const int o = opacities_.get(part); o != 0) opacities_.set(part, o - 1);
    if (opacities_.get(Figure) == 0 && opacities_.get(Shadow) == 0) end(out_, outDone_, true);
}

void FigureFade::inTick() {
    // A fade-in started part-way through a fade-out may stand at an odd opacity: steps of 2 would
    // pass 100 and never end, so the last step stops at 100.
    for (Part part : {Figure, Shadow})
        if (const int o = opacities_.get(part); o != 100) opacities_.set(part, std::min(100, o + 2));
    if (opacities_.get(Figure) == 100 && opacities_.get(Shadow) == 100) end(in_, inDone_, false);
}

void FigureFade::end(ScopedTimer& timer, Done& done, bool out) {
    timer.setEnabled(false);
    if (ended) ended(out);
    if (Done finished = std::exchange(done, nullptr)) finished();
}

}  // namespace quorvel::battle
