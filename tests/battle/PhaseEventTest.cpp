#include "BattleFixture.h"
#include "support/BattleInternals.h"

namespace quorvel::battle::testing {
namespace {

TEST(PhaseEventTable, EveryCodeOnceAndLookedUpByCode) {
    int count = 0;
    const PhaseEventInfo* table = phaseEventTable(count);
    for (int i = 0; i < count; ++i) {
        const PhaseEventInfo* found = phaseEventInfo(code(table[i].event));
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found, &table[i]) << table[i].name;
        EXPECT_FALSE(table[i].name.empty());
    }
    for (int unused : {-1, 18, 19, 38, 39, 40, 56, 60, 63, 69, 78, 98, 100}) EXPECT_EQ(phaseEventInfo(unused), nullptr) << unused;
    EXPECT_EQ(phaseEventInfo(PhaseEvent::DamagePending).argumentCount(), 6);
}

TEST(PhaseEventRaise, ArgumentsFollowTheEventsLayout) {
    BattleFixture f;
    // Fixed layout: the code, the arguments given, zeros for the rest.
    internals(f.battle).raise(PhaseEvent::HealPending, kComputer, RunMode::BothLit, {-2, 1, 4});
    // No arguments: an empty list, which the script layer reads as "as the list in force".
    internals(f.battle).raise(PhaseEvent::TurnEnd1, kPlayer, RunMode::BothLit);
    ASSERT_EQ(f.events.raised.size(), 2u);
    EXPECT_EQ(f.events.raised[0].args, (std::vector<int>{48, -2, 1, 4, 0, 0}));
    EXPECT_EQ(f.events.raised[0].side, kComputer);
    EXPECT_EQ(f.events.raised[0].mode, 1);
    EXPECT_TRUE(f.events.raised[1].args.empty());
    // More arguments than the event has is a fault in the raiser, never a longer list.
    EXPECT_THROW(internals(f.battle).raise(PhaseEvent::DistancePending, kPlayer, RunMode::BothLit, {1, 2, 3}),
                 std::logic_error);
    EXPECT_EQ(f.events.raised.size(), 2u);
}

}  // namespace
}  // namespace quorvel::battle::testing
