#include "battle/TurnTimeBar.h"

#include <algorithm>

namespace quorvel::battle {

namespace {
constexpr int kTickMs = 10;
}  // namespace

TurnTimeBar::TurnTimeBar(const TimerMaker& makeTimer, BattleView& view, std::function<void()> timeUp)
    : view_(view), timeUp_(std::move(timeUp)), timer_(makeTimer(BattleTimer::TimeBar, kTickMs, [this] { tick(); })) {}

int TurnTimeBar::stepsLeft() const {
    // A bar started at or past its end still takes the one step after which its time is up.
    return std::max(1, (TimeBar::kTimeUpAt - bar_.barStart + TimeBar::kStepPerTick - 1) / TimeBar::kStepPerTick);
}

int TurnTimeBar::stepsPassed(std::int64_t most) const {
    if (!timer_->isEnabled() || most < 1) return 0;
    return static_cast<int>(std::clamp<std::int64_t>(timer_->periodsPassed(steppedAt_, kTickMs), 0, most));
}

void TurnTimeBar::catchUp() {
    // The tick at which the time is up runs itself: until it has, the bar stops a step short.
    const int steps = stepsPassed(stepsLeft() - 1);
    bar_.barStart += TimeBar::kStepPerTick * steps;
    bar_.barEnd -= TimeBar::kStepPerTick * steps;
    steppedAt_ += static_cast<std::int64_t>(kTickMs) * steps;
}

TimeBar TurnTimeBar::bar() const {
    TimeBar now = bar_;
    const int steps = stepsPassed(stepsLeft() - 1);
    now.barStart += TimeBar::kStepPerTick * steps;
    now.barEnd -= TimeBar::kStepPerTick * steps;
    return now;
}

void TurnTimeBar::sleepUntilItShows() {
    const int next = view_.timeBarChangesAt(bar_);
    const int steps =
        std::clamp((next - bar_.barStart + TimeBar::kStepPerTick - 1) / TimeBar::kStepPerTick, 1, stepsLeft());
    // On the ticks' own beat: a tick due now that has not run yet runs after the one running.
    timer_->setNextDueIn(steppedAt_ + static_cast<std::int64_t>(kTickMs) * steps - timer_->now());
}

void TurnTimeBar::reset() {
    catchUp();
    bar_.barStart = TimeBar::kStart;
    bar_.barEnd = TimeBar::kEnd;
    showBar();
    if (running()) sleepUntilItShows();
}

void TurnTimeBar::start() {
    // A bar already running goes on as it was.
    if (running()) return;
    timer_->setEnabled(true);
    steppedAt_ = timer_->now();
    bar_.running = true;
    sleepUntilItShows();
}

bool TurnTimeBar::running() const { return timer_->isEnabled(); }

void TurnTimeBar::stop() {
    catchUp();
    timer_->setEnabled(false);
    bar_.running = false;
    showBar();
}

void TurnTimeBar::show() {
    catchUp();
    visible_ = true;
    showBar();
}

void TurnTimeBar::hide() {
    catchUp();
    visible_ = false;
    showBar();
}

void TurnTimeBar::runTo(int barStart) {
    catchUp();
    bar_.barStart = barStart;
    bar_.barEnd = TimeBar::kEnd - (barStart - TimeBar::kStart);
    if (running()) sleepUntilItShows();
}

void TurnTimeBar::tick() {
    const int steps = stepsPassed(stepsLeft());
    bar_.barStart += TimeBar::kStepPerTick * steps;
    bar_.barEnd -= TimeBar::kStepPerTick * steps;
    steppedAt_ = timer_->now();
    showBar();
    if (bar_.barStart >= TimeBar::kTimeUpAt) {
        stop();
        timeUp_();
        return;
    }
    sleepUntilItShows();
}

}  // namespace quorvel::battle
