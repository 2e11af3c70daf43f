// The turn limit quorvel-sim plays with, as the settings window starts a battle.
#include "SimGame.h"

namespace quorvel::scripting::testing {
namespace {

// Nobody falls before turn 22, when the first side to hear the turn start fells the other: the
// battle ends there, unless a turn limit ends it first.
TEST(SimTurnLimit, WithoutOneTheSettingsWindowsLimitHoldsAndZeroPlaysOn) {
    SimGame game;
    game.character("甲", "a",
                   {{5, "P1",
                     authorPassive("P1", "9", "AtTurn(vsS(9))",
                                   "Function AtTurn(turn)\r\n"
                                   "  If turn < 22 Then\r\n"
                                   "    AtTurn = \"AtkingTurnOnOff#1=PersonBloodControl#1,1,2,99=\"\r\n"
                                   "  Else\r\n"
                                   "    AtTurn = \"PersonBloodControl#2,1,3,0=\"\r\n"
                                   "  End If\r\n"
                                   "End Function\r\n")}},
                   "personhp=99\n");

    struct Case {
        std::vector<std::string> limit;
        const char* end;
    };
    const Case cases[] = {
        {{}, "18回合結束。\nwinner: "},
        {{"--turn-limit", "20"}, "20回合結束。\nwinner: "},
        {{"--turn-limit", "0"}, "turns: 22\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--seed", "1", "--team", "1"};
        args.insert(args.end(), c.limit.begin(), c.limit.end());
        const SimGame::Run run = game.run(args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(c.end), std::string::npos) << c.end << "\n" << run.out.substr(run.out.size() - 200);
    }
}

}  // namespace
}  // namespace quorvel::scripting::testing
