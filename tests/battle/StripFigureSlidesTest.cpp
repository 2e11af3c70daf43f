/*
 * Drives StripFigureSlides, which slides a player figure and a computer figure along a strip 11340
 * wide on a Scheduler, 100 units per 10 ms tick. The tests check where each slide stops, how many
 * ticks it takes and when the arrival callback fires. slide() runs one case until sliding() turns
 * false and records every left reported through the moved hook. The other tests switch mode in
 * mid-slide, slide both sides in together and change a figure's width while it stands in its bay
 * or out of sight.
 */
#include <gtest/gtest.h>

#include "battle/BattleState.h"
#include "battle/StripFigureSlides.h"

namespace quorvel::battle {
namespace {

// The strip's inner width; a computer figure out of sight has this as its left.
constexpr int kInner = 11340;

struct SlideCase {
    const char* name;
    int side;
    int width;
    int from;  // the left before the slide
    FigureMove mode;
    int end;
    int ticks;  // until the slide has stopped
};

// Runs one slide to its end; how many 10 ms ticks it took and which sides arrived.
struct SlideRun {
    int ticks = 0;
    // Sides passed to start's arrival callback, in the order they arrive.
    std::vector<int> arrived;
    // Every left reported through moved for the case's side, the last of which must equal the end.
    std::vector<int> lefts;
};

SlideRun slide(const SlideCase& c) {
    Scheduler scheduler;
    StripFigureSlides slides(scheduler, kInner);
    slides.setWidth(c.side, c.width);
    slides.setLeft(c.side, c.from);
    SlideRun run;
    slides.moved = [&](int side, int left) {
        if (side == c.side) run.lefts.push_back(left);
    };
    // The other side stays put, so only c.side moves and reports.
    const FigureMove other = FigureMove::Stay;
    slides.start(c.side == kPlayer ? c.mode : other, c.side == kComputer ? c.mode : other,
                 [&](int side) { run.arrived.push_back(side); });
    // The 1000-tick cap ends the loop if a slide never stops.
    while (slides.sliding(c.side) && run.ticks < 1000) {
        scheduler.advance(StripFigureSlides::kTickMs);
        ++run.ticks;
    }
    EXPECT_EQ(slides.left(c.side), c.end) << c.name;
    return run;
}

TEST(StripFigureSlides, SlidesEndInTheBayOrOutOfSight) {
    // At 100 per tick, 1800 units take 18 ticks and 1440 take 15, the last step cut short. A
    // figure narrower than 1440 stops 1440 in from its own end of the strip: the player's right
    // edge at 1440, so left 440, and the computer's left at 11340 - 1440. A wider figure stops
    // flush with the end.
    const SlideCase cases[] = {
        {"player wider than the bay comes in flush", kPlayer, 1800, -1800, FigureMove::In, 0, 18},
        {"player narrower ends at the bay's edge", kPlayer, 1000, -1000, FigureMove::In, 440, 15},
        {"computer wider than the bay comes in flush", kComputer, 1800, kInner, FigureMove::In, kInner - 1800, 18},
        {"computer narrower stops 1440 from the edge", kComputer, 1000, kInner, FigureMove::In, kInner - 1440, 15},
        {"already in its bay: the first tick ends it", kPlayer, 1000, 440, FigureMove::In, 440, 1},
        {"past the bay stands back in it", kComputer, 1000, 9000, FigureMove::In, kInner - 1440, 1},
        {"a step past the end snaps to it", kPlayer, 900, -850, FigureMove::Out, -900, 1},
        {"computer goes out to the window's edge", kComputer, 1000, kInner - 1440, FigureMove::Out, kInner, 15},
    };
    for (const SlideCase& c : cases) {
        const SlideRun run = slide(c);
        EXPECT_EQ(run.ticks, c.ticks) << c.name;
        // Only a slide-in tells its end, once.
        EXPECT_EQ(run.arrived, c.mode == FigureMove::In ? std::vector<int>{c.side} : std::vector<int>{}) << c.name;
        ASSERT_FALSE(run.lefts.empty()) << c.name;
        EXPECT_EQ(run.lefts.back(), c.end) << c.name;
    }
}

TEST(StripFigureSlides, ANewModeTakesOverTheRunningSlide) {
    Scheduler scheduler;
    StripFigureSlides slides(scheduler, kInner);
    slides.setWidth(kPlayer, 1000);
    slides.putOut(kPlayer);
    std::vector<int> arrived;
    auto heard = [&](int side) { arrived.push_back(side); };
    slides.start(FigureMove::In, FigureMove::Stay, heard);
    scheduler.advance(50);
    EXPECT_EQ(slides.left(kPlayer), -500);
    // After 5 ticks In, the player is at -500; Out turns it back from there, reaching -1000 after
    // 5 more ticks, and the abandoned In is never reported.
    slides.start(FigureMove::Out, FigureMove::Stay, heard);
    scheduler.advance(10);
    EXPECT_EQ(slides.left(kPlayer), -600);
    scheduler.advance(100);
    EXPECT_EQ(slides.left(kPlayer), -1000);
    EXPECT_FALSE(slides.sliding(kPlayer));
    EXPECT_TRUE(arrived.empty());

    // Both sides in at once: each is heard when its own slide ends.
    slides.setWidth(kComputer, 1800);
    // The player needs 15 ticks from -1000 and the 1800-wide computer needs 18, so at 150 ms only
    // the player has been heard, and at 180 ms both have.
    slides.start(FigureMove::In, FigureMove::In, heard);
    scheduler.advance(150);
    EXPECT_EQ(arrived, std::vector<int>{kPlayer});
    scheduler.advance(30);
    EXPECT_EQ(arrived, (std::vector<int>{kPlayer, kComputer}));
    slides.stop();
}

// A figure that takes a new picture (a status lends its character another look) keeps its
// standing, in its bay or out of sight, so that its next slide takes as long as it would have.
TEST(StripFigureSlides, ANewPictureKeepsTheFiguresStanding) {
    Scheduler scheduler;
    StripFigureSlides slides(scheduler, kInner);
    slides.takeWidth(kPlayer, 1000);
    EXPECT_EQ(slides.left(kPlayer), -1000) << "out of sight it stays out of sight";
    slides.start(FigureMove::In, FigureMove::Stay, [](int) {});
    scheduler.advance(150);
    EXPECT_EQ(slides.left(kPlayer), 440);
    // At width 1000 in its bay, the player's right edge is at 1440; the new width keeps that edge,
    // so 1440 - 600 = 840.
    slides.takeWidth(kPlayer, 600);
    EXPECT_EQ(slides.left(kPlayer), 840) << "in its bay it stands in its bay";
    int ticks = 0;
    slides.start(FigureMove::In, FigureMove::Stay, [](int) {});
    for (; slides.sliding(kPlayer); ++ticks) scheduler.advance(StripFigureSlides::kTickMs);
    EXPECT_EQ(ticks, 1) << "the slide in ends at once, as for the old picture";
    slides.takeWidth(kComputer, 1800);
    // The computer's out-of-sight left is 11340 whatever its width.
    EXPECT_EQ(slides.left(kComputer), kInner);
    slides.setLeft(kComputer, 10000);
    slides.takeWidth(kComputer, 900);
    EXPECT_EQ(slides.left(kComputer), 10000) << "part-way it stays where it is";
}

}  // namespace
}  // namespace quorvel::battle
