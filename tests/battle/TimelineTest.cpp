#include "BattleFixture.h"
#include "battle/EndSequence.h"
#include "battle/MatchStartSteps.h"
#include "battle/TurnTimeBar.h"
#include "platform/Random.h"
#include "support/BattleInternals.h"
#include "support/RecordingPhaseEvents.h"

namespace quorvel::battle::testing {
namespace {

struct TimelineFixture : BattleFixture {
    TimelineFixture() {
        watchQueues(battle, [this](int queue, int code) {
            if (queue == 2) queued.push_back(code);
        });
        internals(battle).timeBar().reset();
        internals(battle).timeBar().start();
    }
    void ticks(int n) { scheduler.advance(10LL * n); }
    std::vector<int> queued;
};

TEST(Timeline, BarsCloseInUntilTimeUp) {
    TimelineFixture f;
    f.s().cardClickArmed = 1;
    f.ticks(1312);
    EXPECT_EQ(internals(f.battle).timeBar().bar().barStart, 2624);
    EXPECT_EQ(internals(f.battle).timeBar().bar().barEnd, 11310 - 2624);
    f.ticks(2624 - 1312);
    EXPECT_TRUE(internals(f.battle).timeBar().running());
    EXPECT_TRUE(internals(f.battle).timeBar().bar().running);
    EXPECT_EQ(f.s().cardClickArmed, 1);
    f.ticks(1);  // tick 2625: time is up
    EXPECT_FALSE(internals(f.battle).timeBar().running());
    EXPECT_FALSE(internals(f.battle).timeBar().bar().running);
    EXPECT_EQ(internals(f.battle).timeBar().bar().barStart, 5250);
    EXPECT_EQ(internals(f.battle).timeBar().bar().barEnd, 6060);
    EXPECT_EQ(f.s().cardClickArmed, 0);
    f.scheduler.advance(1000);
    EXPECT_EQ(f.queued, std::vector<int>{4});
}

TEST(Timeline, StopKeepsTheBarsAndResetRefillsThem) {
    TimelineFixture f;
    f.ticks(2000);
    internals(f.battle).timeBar().stop();
    f.ticks(1000);
    EXPECT_EQ(internals(f.battle).timeBar().bar().barStart, 4000);
    EXPECT_TRUE(f.queued.empty());
    internals(f.battle).timeBar().reset();
    EXPECT_EQ(internals(f.battle).timeBar().bar().barStart, 0);
    EXPECT_EQ(internals(f.battle).timeBar().bar().barEnd, 11310);
}

// A screen that lets the bar sleep a few steps at a time, as the window does until the bar's next
// pixel; how many is drawn from the bar's own place.
struct SleepyView : HeadlessView {
    using HeadlessView::HeadlessView;
    int timeBarChangesAt(const TimeBar& bar) const override {
        return bar.barStart + TimeBar::kStepPerTick * (1 + (bar.barStart * 7 + 3) % 11);
    }
};

// The plain turn time: a step at every tick.
struct PlainBar {
    PlainBar(const TimerMaker& make, std::function<void()> timeUp)
        : timeUp(std::move(timeUp)), timer(make(BattleTimer::TimeBar, 10, [this] { tick(); })) {}
    void reset() { bar = {TimeBar::kStart, TimeBar::kEnd, bar.running}; }
    void start() {
        timer->setEnabled(true);
        bar.running = true;
    }
    void stop() {
        timer->setEnabled(false);
        bar.running = false;
    }
    void tick() {
        bar.barStart += TimeBar::kStepPerTick;
        bar.barEnd -= TimeBar::kStepPerTick;
        if (bar.barStart < TimeBar::kTimeUpAt) return;
        stop();
        timeUp();
    }
    TimeBar bar;
    std::function<void()> timeUp;
    std::unique_ptr<ScopedTimer> timer;
};

// One turn time with timers on both sides of it in the tie order, each of which stops, starts,
// resets, shows, hides or reads the bar at generated moments; every reading and time-up is kept.
struct BarWorld {
    BarWorld(bool plain, std::uint64_t seed) : random(seed), view(clock) {
        // Every timer ranks in the order it is made: the bar between the two around it.
        TimerMaker make = [this](BattleTimer, int ms, std::function<void()> tick) {
            return std::make_unique<ScopedTimer>(clock, ms, std::move(tick));
        };
        // On the bar's own beat, so that every reading or stop ties with one of its ticks.
        before = std::make_unique<ScopedTimer>(clock, 10, [this] { act('<'); });
        auto up = [this] { log.push_back("up " + std::to_string(clock.now())); };
        if (plain) plainBar = std::make_unique<PlainBar>(make, up);
        else bar = std::make_unique<TurnTimeBar>(make, view, up);
        after = std::make_unique<ScopedTimer>(clock, 10, [this] { act('>'); });
        before->setEnabled(true);
        after->setEnabled(true);
    }
    void act(char who) {
        // Rare stops and resets, so that the time runs out now and then.
        const int roll = random.choose(10000);
        if (roll >= 14) return;
        const char* what = "read";
        if (roll == 0) what = "stop", bar ? bar->stop() : plainBar->stop();
        else if (roll <= 5) what = "start", bar ? bar->start() : plainBar->start();
        else if (roll == 6) what = "reset", bar ? bar->reset() : plainBar->reset();
        else if (roll == 7 && bar) bar->show();
        else if (roll == 8 && bar) bar->hide();
        const TimeBar b = bar ? bar->bar() : plainBar->bar;
        log.push_back(std::string(1, who) + what + " " + std::to_string(clock.now()) + " " +
                      std::to_string(b.barStart) + " " + std::to_string(b.barEnd) + " " + std::to_string(b.running));
    }
    void start() { bar ? bar->start() : plainBar->start(); }
    Scheduler clock;
    Random random;
    SleepyView view;
    std::unique_ptr<ScopedTimer> before;
    std::unique_ptr<TurnTimeBar> bar;
    std::unique_ptr<PlainBar> plainBar;
    std::unique_ptr<ScopedTimer> after;
    std::vector<std::string> log;
};

// A bar that sleeps between the steps the screen shows keeps the time of one stepping at every
// tick exactly: what any timer reads or stops, before or after the bar's own tick of the same
// moment, and when the time is up.
TEST(Timeline, ABarSleepingBetweenShownStepsKeepsTheTimeOfOneSteppingEveryTick) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        BarWorld plain(true, seed), sleepy(false, seed);
        for (BarWorld* w : {&plain, &sleepy}) {
            w->start();
            w->clock.advance(300 * 1000);
        }
        ASSERT_EQ(sleepy.log, plain.log) << seed;
        const auto ups = std::count_if(plain.log.begin(), plain.log.end(), [](const std::string& l) { return l[0] == 'u'; });
        const auto tied = std::count_if(plain.log.begin(), plain.log.end(), [](const std::string& l) { return l[0] == '<'; });
        EXPECT_GT(ups, 3) << seed;
        EXPECT_GT(tied, 3) << seed;
    }
}

// Records when the end sequence reaches the screen and the music player.
struct EndLog : HeadlessView {
    using HeadlessView::HeadlessView;
    Scheduler* clock = nullptr;
    std::vector<std::pair<std::int64_t, std::string>> seen;
    void stopMusic() override { seen.push_back({clock->now(), "music stops"}); }
    void playEndSound() override { seen.push_back({clock->now(), "end sound"}); }
    void showEndPage(int winner, bool buttons) override {
        seen.push_back({clock->now(), (buttons ? "buttons " : "page ") + std::to_string(winner)});
    }
};

TEST(EndSequence, MusicStopsThenTheEndPageItsSoundAndItsButtons) {
    Scheduler clock;
    Random random(1);
    EndLog view(clock);
    view.clock = &clock;
    RecordingPhaseEvents events;
    Battle battle(clock, random, view, events, {});
    events.attach(battle);
    battle::MatchStartSteps(battle).startMatch({{{"a", 5, 1, 1, 1}}, {{"b", 5, 1, 1, 1}}});
    internals(battle).state().battleWinner = 2;
    internals(battle).endSequence().start();
    clock.advance(20000);
    using Seen = std::vector<std::pair<std::int64_t, std::string>>;
    EXPECT_EQ(view.seen, (Seen{{1500, "music stops"}, {2500, "page 2"}, {3600, "end sound"}, {7600, "buttons 2"}}));
    EXPECT_TRUE(battle.endPageShown());
    EXPECT_EQ(internals(battle).state().endSequenceCounter, 4);
}

}  // namespace
}  // namespace quorvel::battle::testing
