// Actual statuses given by author-shaped skills, played in whole headless battles by quorvel-sim.
#include "SimGame.h"

namespace quorvel::scripting::testing {
namespace {

// A skill gives its character a status at the turn's start and again whenever a status ends; the
// status ends itself at the turn's start. Given over the one the character carries, the new status
// takes its place without asking the old one or telling anyone it ended, so the battle goes on.
TEST(SimStatus, AStatusGivenOverItselfReplacesItWithoutEndingIt) {
    SimGame game;
    game.write("CharacterActualStatus/focus.qvevsc",
               "Function main(n)\r\n"
               "  Select Case n\r\n"
               "    Case 1: main = \"ST_FOCUS\"\r\n"
               "    Case 2: main = \"9#74#75\"\r\n"
               "    Case 3: main = \"focused\"\r\n"
               "  End Select\r\n"
               "End Function\r\n"
               "Function ActualStatus(oNs, a1, a2, a3, a4, a5, a6, a7, pt, st)\r\n"
               "  If oNs = 9 Then ActualStatus = \"ActualStatusEnd#=\" Else ActualStatus = \"\"\r\n"
               "End Function\r\n");
    game.character("甲", "a",
                   {{5, "P1",
                     authorPassive("P1", "9#77",
                                   "\"BattleSendMessage#heard \" & oNs & \" carrying \" & st(1, 1, 1) & "
                                   "\"=AtkingTurnOnOff#1=PersonAddActualStatus#1,1,ST_FOCUS,2=\"")}});
    const SimGame::Run run = game.run({"--seed", "1", "--team", "1", "--turn-limit", "4", "--trace"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("turns: 4\n"), std::string::npos);
    const std::size_t ends = occurrences(run.out, "done ActualStatusEnd()");
    EXPECT_GT(ends, 0u);
    // Only a status that ends itself is asked at 75, and each end is heard once by each side.
    EXPECT_EQ(occurrences(run.out, "run 75 "), ends) << run.out;
    EXPECT_EQ(occurrences(run.out, "\nheard 77 "), 2 * ends) << run.out;
    // Given while it carried the status, the character carries the new one.
    EXPECT_NE(run.out.find("heard 9 carrying ST_FOCUS\n"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace quorvel::scripting::testing
