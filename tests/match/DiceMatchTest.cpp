#include <gtest/gtest.h>

#include "battle/BattleState.h"
#include "match/HeadlessMatch.h"
#include "support/BattleInternals.h"
#include "support/RecordingPhaseEvents.h"

namespace quorvel::battle::testing {
namespace {

// Defences no attack can pass: no fight deals damage, and the battle ends at the turn limit by
// the HP rule (equal sums: the computer wins) after minutes of play, not hours.
TEST(Dice, ABattleWithoutPossibleDamageEndsAtTheTurnLimit) {
    GameOptions options;
    options.autoPlay = true;
    options.turnLimitOn = true;
    options.turnLimit = 18;
    RecordingPhaseEvents events;
    HeadlessMatch match(options, 11, events);
    match.start({{{"a", 10, 1, 30000, 1}}, {{"b", 10, 1, 30000, 1}}});
    ASSERT_TRUE(match.runToEnd(60LL * 60 * 1000));
    const BattleState& s = internals(match.battle).state();
    EXPECT_EQ(s.turnNumber, 18);
    EXPECT_EQ(s.hp[1][1], 10);
    EXPECT_EQ(s.hp[2][1], 10);
    EXPECT_EQ(s.battleWinner, kComputer);
}

}  // namespace
}  // namespace quorvel::battle::testing
