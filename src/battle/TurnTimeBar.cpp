#include "battle/TurnTimeBar.h"

namespace quorvel::battle {

namespace {
constexpr int kTickMs = 10;
}  // namespace

TurnTimeBar::TurnTimeBar(const TimerMaker& makeTimer, BattleView& view, std::function<void()> timeUp)
    : view_(view), timeUp_(std::move(timeUp)), timer_(makeTimer(kTickMs, [this] { tick(); })) {}

void TurnTimeBar::reset() {
    bar_.barStart = TimeBar::kStart;
    bar_.barEnd = TimeBar::kEnd;
    showBar();
}

void TurnTimeBar::start() {
    timer_->setEnabled(true);
    bar_.running = true;
}

bool TurnTimeBar::running() const { return timer_->isEnabled(); }

void TurnTimeBar::stop() {
    timer_->setEnabled(false);
    bar_.running = false;
    showBar();
}

void TurnTimeBar::show() {
    visible_ = true;
    showBar();
}

void TurnTimeBar::hide() {
    visible_ = false;
    showBar();
}

void TurnTimeBar::runTo(int barStart) {
    bar_.barStart = barStart;
    bar_.barEnd = TimeBar::kEnd - (barStart - TimeBar::kStart);
}

void TurnTimeBar::tick() {
    bar_.barStart += TimeBar::kStepPerTick;
    bar_.barEnd -= TimeBar::kStepPerTick;
    showBar();
    if (bar_.barStart >= TimeBar::kTimeUpAt) {
        stop();
        timeUp_();
    }
}

}  // namespace quorvel::battle
