#include <gtest/gtest.h>

#include "presentation/TimeBarLook.h"

namespace quorvel {
namespace {

struct Bar {
    TimeBarLook look;
    battle::TimeBar bar{0, battle::TimeBar::kEnd, true};
    void ticks(int n) {
        bar.barStart += 2 * n;
        bar.barEnd -= 2 * n;
        look.follow(bar);
    }
};

TEST(TimeBarLook, ColourStagesAndBlinkingFrames) {
    Bar b;
    b.ticks(12);
    EXPECT_EQ(b.look.colour(), (std::array<int, 3>{112, 251, 50}));  // red steps every 12 ticks
    b.ticks(1312 - 12);
    EXPECT_EQ(b.look.colour(), (std::array<int, 3>{217, 217, 50}));
    b.ticks(1968 - 1312 - 1);
    EXPECT_NE(b.look.colour()[1], 118);
    b.ticks(1);
    EXPECT_EQ(b.look.colour(), (std::array<int, 3>{255, 118, 28}));
    EXPECT_EQ(b.look.frameRed(), 0);
    b.ticks(1);
    EXPECT_EQ(b.look.frameRed(), 9);  // the frames start blinking red from black
    b.ticks(2625 - 1969);
    for (int v : b.look.colour()) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 255);
    }
    b.bar.running = false;  // time up: the frames go dark
    b.look.follow(b.bar);
    EXPECT_EQ(b.look.frameRed(), 0);
}

TEST(TimeBarLook, ABarMovedBackStartsGreenAgain) {
    Bar b;
    b.ticks(2000);
    b.bar.barStart = 0;
    b.look.follow(b.bar);
    EXPECT_EQ(b.look.colour(), (std::array<int, 3>{111, 251, 50}));
    // Following a jump gives the same colours as following each tick.
    Bar step, jump;
    for (int i = 0; i < 1500; ++i) step.ticks(1);
    jump.ticks(1500);
    EXPECT_EQ(step.look.colour(), jump.look.colour());
    EXPECT_EQ(step.look.frameRed(), jump.look.frameRed());
}

}  // namespace
}  // namespace quorvel
