/*
 * Runs the battle's totals computation on fight steps set up by hand and checks both sides'
 * totals. Each case sets phase and distance and puts card sums by kind with putSums. When phase
 * event 45 is raised, the case appends its modifier lists and ability dice adjustments through the
 * script operations, and battleTotalsCompute combines them with the base. The second test checks
 * how the shown strip totals treat negatives, and that the defence base is added only once.
 */
#include "BattleFixture.h"
#include "battle/ScriptOperations.h"
#include "battle/Totals.h"
#include "support/BattleInternals.h"
#include "support/RecordingPhaseEvents.h"

namespace quorvel::battle::testing {
namespace {

// A fight step with cards on the field (by kind index) and scripts that append modifier lists.
struct TotalsCase {
    const char* name;
    int phase;
    int distance;
    std::array<int, 6> usSums;
    std::array<int, 6> comSums;
    std::vector<std::tuple<int, int, int, const char*>> lists;  // issuer, target, source kind, list
    std::array<int, 4> ability;                                  // us bonus, com bonus, us lock, com lock
    int us;
    int com;
};

// As the expected values show, in phase 1 the player's total is ATK 3 plus the kind that counts at
// the distance: index 1 at distance 1 (3 + 5 = 8), index 5 at distance 3 (3 + 4 = 7). It stays 0
// when that sum is 0, and a locked ability stands in for ATK, so 5 + 2 = 7.
TEST(Totals, BaseTotalsAndModifierLists) {
    // Player: ATK 3, DEF 2. Computer: ATK 4, DEF 1.
    const TotalsCase cases[] = {
        {"spear at short distance counts nothing", 1, 1, {0, 0, 0, 0, 0, 4}, {}, {}, {}, 0, 1},
        {"a list lifts a zero total", 1, 1, {0, 0, 0, 0, 0, 4}, {}, {{1, 1, 1, "+3="}}, {}, 3, 1},
        {"multiplying zero leaves zero", 1, 1, {0, 0, 0, 0, 0, 4}, {}, {{1, 1, 1, "*2="}}, {}, 0, 1},
        {"spear counts at long distance", 1, 3, {0, 5, 0, 0, 0, 4}, {0, 0, 3}, {}, {}, 7, 4},
        {"sword counts at short distance", 1, 1, {0, 5, 0, 0, 0, 4}, {}, {}, {}, 8, 1},
        {"defence without cards is DEF", 2, 2, {}, {0, 0, 0, 0, 0, 2}, {}, {1, 0, 0, 0}, 3, 6},
        {"locked ability replaces DEF", 2, 2, {0, 0, 4}, {0, 0, 0, 0, 0, 2}, {}, {5, 0, 1, 0}, 9, 6},
        {"locked ability replaces ATK", 1, 1, {0, 2}, {}, {}, {5, 0, 1, 0}, 7, 1},
        {"move step has no base", 3, 2, {0, 3, 3, 3, 3, 3}, {0, 3, 3, 3, 3, 3}, {{2, 2, 3, "+1="}}, {}, 0, 1},
        {"own lists before the opponent's", 1, 1, {0, 0}, {}, {{1, 1, 3, "*2="}, {2, 1, 1, "+1="}}, {}, 1, 1},
        {"own @ locks out the opponent's list", 1, 1, {0, 1}, {}, {{1, 1, 1, "@3="}, {2, 1, 3, "+5="}}, {}, 3, 1},
        {"opponent's @ applies last", 1, 1, {0, 1}, {}, {{1, 1, 1, "+3="}, {2, 1, 4, "@2="}}, {}, 2, 1},
    };
    for (const TotalsCase& c : cases) {
        BattleFixture f;
        BattleState& s = f.s();
        s.battlePhase = c.phase;
        s.battleDistance = c.distance;
        putSums(f.battle, 1, c.usSums);
        putSums(f.battle, 2, c.comSums);
        Totals& totals = internals(f.battle).totals();
        // Event 45 comes during the computation with both totals still 0, which shows the stale
        // +100 list was cleared first; lists and dice added here take part in the result.
        f.events.react = [&](ScriptOperations& ops, const RecordingPhaseEvents::Raised& e) {
            if (e.code != 45) return;
            EXPECT_EQ(totals.total(1), 0);
            EXPECT_EQ(totals.total(2), 0);
            for (const auto& [issuer, target, kind, list] : c.lists) totals.appendFormula(issuer, target, kind, list);
            for (int side : {kPlayer, kComputer})
                EXPECT_TRUE(ops.adjustAbilityDice(side, c.ability[side - 1], c.ability[side + 1] != 0).ok());
        };
        totals.appendFormula(1, 1, 1, "+100=");  // left over from earlier: cleared first
        internals(f.battle).battleTotalsCompute();
        EXPECT_EQ(totals.total(1), c.us) << c.name;
        EXPECT_EQ(totals.total(2), c.com) << c.name;
        // Exactly one event is raised, with side 1 and mode 1, whatever the phase of the case.
        ASSERT_EQ(f.events.raised.size(), 1u);
        EXPECT_EQ(f.events.raised[0].side, 1);
        EXPECT_EQ(f.events.raised[0].mode, 1);
    }
}

TEST(Totals, DefenceShownOnceAndNegativeTotalsShowZero) {
    BattleFixture f;
    Totals& totals = internals(f.battle).totals();
    totals.setTotal(1, -2);
    totals.setTotal(2, 4);
    internals(f.battle).showTotals();
    // The strip shows the negative total -2 as 0, while the total itself keeps -2.
    EXPECT_EQ(totals.stripTotal(1), 0);
    EXPECT_EQ(totals.stripTotal(2), 4);
    internals(f.battle).defenceBaseAdd(1);
    internals(f.battle).defenceBaseAdd(1);
    // Two defenceBaseAdd calls lift the total from -2 to 0, and the strip then reads 2.
    EXPECT_EQ(totals.total(1), 0);  // DEF 2 added once
    EXPECT_EQ(totals.stripTotal(1), 2);
}

}  // namespace
}  // namespace quorvel::battle::testing
