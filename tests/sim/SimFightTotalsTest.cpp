// The totals the distance strip shows against the dice the battle rolls, in whole headless
// battles whose skills change the totals at the fight stage, read from quorvel-sim's deep trace.
#include <regex>
#include <vector>

#include "SimGame.h"

namespace quorvel::scripting::testing {
namespace {

// A moment of the deep trace with the figures the strip showed then: a roll with its dice, or a
// fight's announced total ("決定攻擊力N點。") as the side that attacks.
struct Seen {
    std::string line;
    int shown[3];
    int figure[3];  // a roll's dice per side; an announcement's total on the attacker's side alone
};

struct TotalsTrace {
    std::vector<Seen> rolls, announced;
};

TotalsTrace readTotals(const std::filesystem::path& deepTrace) {
    const std::regex total(R"(\d+ showTotal ([12]) (-?\d+))");
    const std::regex roll(R"re(\d+ rollDice [12] "([01]*)" "([01]*)")re");
    // Event 10 is raised for the attacking side.
    const std::regex attacker(R"(\d+ script run 10 side ([12]) .*)");
    const std::regex message(R"re(\d+ showMessage "決定攻擊力(\d+)點。")re");
    TotalsTrace trace;
    int shown[3] = {};
    int attacking = 0;
    std::ifstream in(deepTrace);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_match(line, m, total)) {
            shown[std::stoi(m[1])] = std::stoi(m[2]);
        } else if (std::regex_match(line, m, attacker)) {
            attacking = std::stoi(m[1]);
        } else if (std::regex_match(line, m, roll)) {
            trace.rolls.push_back(
                {line, {0, shown[1], shown[2]}, {0, static_cast<int>(m[1].length()), static_cast<int>(m[2].length())}});
        } else if (std::regex_match(line, m, message)) {
            Seen seen{line, {0, shown[1], shown[2]}, {0, shown[1], shown[2]}};
            seen.figure[attacking] = std::stoi(m[1]);
            trace.announced.push_back(seen);
        }
    }
    return trace;
}

// Both sides' skills, lit at the first event they hear, change the totals at each of the four events of the fight stage, and the
// attacker rolls dice of its own with them; the fight's dice follow. Every roll rolls the totals
// the strip shows, and each fight announces the attacker's total the strip shows.
TEST(SimFightTotals, TheStripShowsTheTotalsEveryRollRolls) {
    SimGame game;
    game.character("甲", "a",
                   {{5, "P1",
                     authorPassive("P1", "9#10#11#30#31", "Totals(oNs)",
                                   "Function Totals(code)\r\n"
                                   "  Select Case code\r\n"
                                   "    Case 9: Totals = \"AtkingTurnOnOff#1=\"\r\n"
                                   "    Case 10: Totals = \"PersonTotalDiceControl#1,1,2=\"\r\n"
                                   "    Case 30: Totals = \"PersonTotalDiceControl#2,2,1=\"\r\n"
                                   "    Case 11: Totals = \"PersonTotalDiceControl#1,3,2=BattleStartDice#0=\"\r\n"
                                   "    Case 31: Totals = \"PersonTotalDiceControl#1,1,3=\"\r\n"
                                   "  End Select\r\n"
                                   "End Function\r\n")}});
    const auto deep = game.root() / "deep.txt";
    const SimGame::Run run =
        game.run({"--seed", "5", "--team", "1", "--turns", "4", "--brawl", "17", "--deep-trace", deep.string()});
    ASSERT_EQ(run.status, 0) << run.err;

    const TotalsTrace trace = readTotals(deep);
    ASSERT_GT(trace.announced.size(), 3u);
    // The skill's roll in each fight, and the fight's own.
    EXPECT_GE(trace.rolls.size(), 2 * trace.announced.size());
    for (const auto* kind : {&trace.rolls, &trace.announced})
        for (const Seen& seen : *kind)
            for (int side : {1, 2}) EXPECT_EQ(seen.shown[side], seen.figure[side]) << "side " << side << ": " << seen.line;
}

}  // namespace
}  // namespace quorvel::scripting::testing
