/*
 * Checks the index-checked tables in BattleState. They run from 1, hold exactly as many elements
 * as their range and nest by side, slot, skill and layer. An index out of range ends the process
 * with a message naming the index and the range. Also checks the order in which
 * SkillDiceRecord::arguments lists its fields.
 */
#include <gtest/gtest.h>

#include "battle/BattleState.h"

namespace quorvel::battle::testing {
namespace {

TEST(StateTables, SidesSlotsSkillsAndLayersIndexTheirOwnElementsWithNoSpare) {
    BattleState s;
    // A size of count × int shows that no spare element 0 is kept for 1-based indexing.
    EXPECT_EQ(sizeof(s.handCount), 2 * sizeof(int));
    EXPECT_EQ(sizeof(s.hp[kPlayer]), 3 * sizeof(int));
    EXPECT_EQ(sizeof(s.skillLamp[kPlayer][1]), 8 * 3 * sizeof(int));
    s.hp[kComputer][3] = 7;
    s.skillLamp[kPlayer][2][8][3] = 5;
    // Index 3 lands on the last element of values, so indexes 1 to 3 map to positions 0 to 2.
    EXPECT_EQ(s.hp[kComputer].values.back(), 7);
    EXPECT_EQ(s.skillLamp[kPlayer].values[1].values.back().values.back(), 5);
}

// In every build: the optimised one, where an assertion would be gone, too.
TEST(StateTables, AnIndexOutsideTheRangeStopsTheProgram) {
    BattleState s;
    EXPECT_DEATH(s.handCount[0] = 1, "index 0 outside 1 to 2");
    EXPECT_DEATH(s.hp[3][1] = 1, "index 3 outside 1 to 2");
    EXPECT_DEATH(s.hp[kPlayer][0] = 1, "index 0 outside 1 to 3");
    EXPECT_DEATH(s.slotOrder[kComputer][4] = 1, "index 4 outside 1 to 3");
    EXPECT_DEATH(s.skillLamp[kPlayer][1][9][1] = 1, "index 9 outside 1 to 8");
    EXPECT_DEATH(s.skillLamp[kPlayer][1][1][0] = 1, "index 0 outside 1 to 3");
}

TEST(StateTables, SkillDiceArgumentsListThePlayerFirst) {
    SkillDiceRecord r;
    r.event = 40;
    r.sideDice[kPlayer] = 5;
    r.sideDice[kComputer] = 3;
    r.sideSuccesses[kPlayer] = 2;
    r.sideSuccesses[kComputer] = 1;
    r.difference = 1;
    EXPECT_EQ(r.arguments(), (std::vector<int>{40, 5, 3, 2, 1, 1}));
}

}  // namespace
}  // namespace quorvel::battle::testing
