#include <vector>

#include "BattleFixture.h"
#include "battle/Dispatcher.h"
#include "battle/LayerSteps.h"
#include "battle/QueueCodes.h"

namespace quorvel::battle::testing {

// A layer's step travels the second queue under its own number, behind what waits there, and is
// handed back to the layer that claimed it.
TEST(LayerSteps, AClaimedStepRunsInQueueOrderUnderItsOwnNumber) {
    BattleFixture f;
    std::vector<int> carried, ran;
    internals(f.battle).queue2().setWatcher([&](int code) { carried.push_back(code); });
    ASSERT_TRUE(f.battle.layerSteps().claim({26, 5}, [&](int step) { ran.push_back(step); }).ok());

    internals(f.battle).addAction2(Action2::MoveSecondPass);
    ASSERT_TRUE(f.battle.layerSteps().queue(26).ok());
    ASSERT_TRUE(f.battle.layerSteps().queue(5).ok());
    f.scheduler.advance(1000);
    EXPECT_EQ(carried, (std::vector<int>{code(Action2::MoveSecondPass), 26, 5}));
    EXPECT_EQ(ran, (std::vector<int>{26, 5}));
}

// The battle's own numbers and another layer's are never handed out, and nothing unclaimed is
// queued; a refused claim takes none of its numbers.
TEST(LayerSteps, RefusesTheBattlesNumbersAndOthersAndUnclaimedSteps) {
    BattleFixture f;
    LayerSteps& steps = f.battle.layerSteps();
    std::vector<int> ran;
    ASSERT_TRUE(steps.claim({26}, [&](int step) { ran.push_back(step); }).ok());

    const struct {
        std::vector<int> claim;
        const char* error;
    } refused[] = {
        {{27, code(Action2::TurnStart)}, "queue code 1 is one of the battle's own steps"},
        {{27, code(Action2::CardTurn)}, "queue code 48 is one of the battle's own steps"},
        {{27, 26}, "queue code 26 is already another layer's step"},
    };
    for (const auto& c : refused) EXPECT_EQ(steps.claim(c.claim, [](int) {}).error, c.error);
    EXPECT_EQ(steps.queue(27).error, "queue code 27 is no layer's step");  // 27 was not taken

    // Released while it waits: the queue carries it and nobody runs it.
    ASSERT_TRUE(steps.queue(26).ok());
    steps.release({26});
    EXPECT_EQ(steps.queue(26).error, "queue code 26 is no layer's step");
    f.scheduler.advance(1000);
    EXPECT_TRUE(ran.empty());
}

}  // namespace quorvel::battle::testing
