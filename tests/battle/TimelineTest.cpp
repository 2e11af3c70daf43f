#include "BattleFixture.h"
#include "battle/MatchStartSteps.h"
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
