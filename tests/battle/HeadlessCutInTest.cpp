/*
 * Checks that HeadlessView, driven only by the Scheduler's clock, delivers cut-in steps and fade
 * callbacks at the times a window would. It also checks that the base BattleView's showCutIn, with
 * no window behind it, reports all three steps at once.
 */
#include <gtest/gtest.h>

#include "battle/HeadlessView.h"

namespace quorvel::battle {
namespace {

TEST(HeadlessCutIn, StepsComeWhenTheWindowWouldShowThem) {
    Scheduler scheduler;
    HeadlessView view(scheduler);
    std::vector<std::pair<int, std::int64_t>> steps;
    bool nestedClosed = false;
    // Steps 0 and 1 arrive together at 1120 ms and step 2 at 2020 ms. A cut-in opened from step 1
    // for the same side must still reach its own step 2, and both are recorded.
    view.showCutIn(1, "gif\\azurestorm\\cutin.png", "0", {}, [&](int step) {
        steps.emplace_back(step, scheduler.now());
        // The skill's follow-up starts another cut-in of the same side while the first is open.
        if (step == 1) view.showCutIn(1, "gif\\azurestorm\\cutin.png", "0", {}, [&](int s) { nestedClosed |= s == 2; });
    });
    scheduler.advance(5000);
    const std::vector<std::pair<int, std::int64_t>> want{{0, 1120}, {1, 1120}, {2, 2020}};
    EXPECT_EQ(steps, want);
    EXPECT_TRUE(nestedClosed) << "both cut-ins end";
    EXPECT_EQ(view.cutIns.size(), 2u);

    // The base screen, without windows, lets the command go on at once.
    struct Plain : BattleView {
        void showMessage(const std::string&) override {}
        void slideCard(int, CardPosition, CardPosition, int, Done) override {}
        void alignCards(const std::vector<CardSlide>&, int, Done) override {}
        void moveFigures(FigureMove, FigureMove, std::function<void(int)>) override {}
        void fadeFigure(int, bool, Done) override {}
        void showMoveDirection(MoveDirection, int, MoveDirection, int, Done) override {}
        void rollDice(int, const std::string&, const std::string&, Done) override {}
    } plain;
    int atOnce = 0;
    plain.showCutIn(2, "x", "0", {}, [&](int) { ++atOnce; });
    // All three steps arrive inside the call itself, before showCutIn returns.
    EXPECT_EQ(atOnce, 3);
}

TEST(HeadlessFades, AFadeStartedWhileTheFigureFadesTellsBothCallers) {
    Scheduler scheduler;
    HeadlessView view(scheduler);
    int faded = 0;
    view.fadeFigure(1, true, [&] { ++faded; });
    scheduler.advance(300);
    // The second fade starts 300 ms into the first; both callbacks must still run once each.
    view.fadeFigure(1, false, [&] { ++faded; });
    scheduler.advance(2000);
    EXPECT_EQ(faded, 2);
}

}  // namespace
}  // namespace quorvel::battle
