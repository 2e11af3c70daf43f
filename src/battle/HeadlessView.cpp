#include "battle/HeadlessView.h"

#include <algorithm>
#include <memory>

#include "battle/BoardLayout.h"
#include "battle/DiceTiming.h"
#include "battle/MoveArrowTiming.h"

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

HeadlessView::Figure::Figure(Scheduler& scheduler)
    : fade(scheduler, {[this](FigureFade::Part part) { return opacity[part]; },
                       [this](FigureFade::Part part, int value) { opacity[part] = value; }}) {}

HeadlessView::HeadlessView(Scheduler& scheduler)
    : slide_(scheduler, this),
      figures_(scheduler, kWindowWidth),
      figureUs_(scheduler),
      figureCom_(scheduler),
      strip_(scheduler, this),
      dice_(scheduler, this),
      scheduler_(scheduler) {}

// The pictures are not read here: each figure is taken as no wider than its bay, where the width
// does not change how long a slide takes.
void HeadlessView::moveFigures(FigureMove us, FigureMove com, std::function<void(int)> arrived) {
    figures_.start(us, com, std::move(arrived));
}

void HeadlessView::fadeFigure(int side, bool out, Done done) {
    if (keepsShown_) fades.emplace_back(side, out);
    FigureFade& fade = (side == 1 ? figureUs_ : figureCom_).fade;
    if (out) fade.fadeOut(std::move(done));
    else fade.fadeIn(std::move(done));
}

// A cut-in window shows 20 ms after the command, lets the command go on 1.1 s later and closes
// 0.9 s after that.
static constexpr int kCutInGoOnTicks = 112;
static constexpr int kCutInCloseTicks = 90;

HeadlessView::CutInRun::CutInRun(Scheduler& scheduler, std::function<void(int)> onStep)
    : step(std::move(onStep)), timer(scheduler, 10, [this] {
          ++ticks;
          if (ticks == kCutInGoOnTicks) {
              step(0);
              step(1);
          } else if (ticks == kCutInGoOnTicks + kCutInCloseTicks) {
              timer.setEnabled(false);
              step(2);
              ended = true;  // only now may a later cut-in free this run
          }
      }) {}

void HeadlessView::showStatuses(int side, int slot, const std::vector<StatusIcon>& shown) {
    statuses[{side, slot}] = shown;
    for (const StatusIcon& icon : statusIconPlaces(shown))
        if (icon.visible) name(icon.imagePath, icon.origin);
}

void HeadlessView::showFigureLook(int side, const FigureLook& look) {
    if (keepsShown_) looks.emplace_back(side, look);
    for (const std::string* picture : {&look.figure, &look.shadow, &look.strip, &look.portrait}) name(*picture);
}

void HeadlessView::showCutIn(int side, const std::string& picture, const std::string& second,
                             const std::string& origin, std::function<void(int)> step) {
    if (keepsShown_) cutIns.emplace_back(side, picture);
    name(picture, origin);
    // "0": the skill has no second picture.
    if (second != "0") name(second, origin);
    std::erase_if(cutInRuns_, [](const auto& run) { return run->ended && !run->timer.isEnabled(); });
    cutInRuns_.push_back(std::make_unique<CutInRun>(scheduler_, std::move(step)));
    cutInRuns_.back()->timer.setEnabled(true);
}

void HeadlessView::showMoveDirection(MoveDirection usDirection, int usValue, MoveDirection comDirection, int comValue,
                                     Done done) {
    // As long as the window's arrows take for these moves.
    strip_.start(arrows::durationMs(usDirection, usValue, comDirection, comValue) / 10, std::move(done));
}

void HeadlessView::rollDice(int attacker, const std::string& usDice, const std::string& comDice, Done done) {
    if (portraits_ && (attacker == kPlayer || attacker == kComputer)) name(portraits_->battleImage[attacker]);
    // As long as the window's display takes for these dice, so a battle lasts as long headless.
    const auto successes = [](const std::string& dice) { return static_cast<int>(std::count(dice.begin(), dice.end(), '1')); };
    const int ticks = dice::displayTicks(static_cast<int>(usDice.size()), static_cast<int>(comDice.size()),
                                         successes(usDice), successes(comDice), attacker, dice::kNominalPortraitWidth,
                                         false);
    dice_.start(ticks, std::move(done));
}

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
