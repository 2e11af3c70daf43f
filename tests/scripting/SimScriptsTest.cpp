// Skill scripts of the shape an author writes, played in whole headless battles by quorvel-sim.
#include "SimGame.h"

namespace quorvel::scripting::testing {
namespace {

const std::vector<std::string> kShortBattle = {"--seed", "1", "--team", "1", "--turns", "2"};

std::string commandReport(int code, const std::string& text, int step, const std::string& last) {
    return "執行階段錯誤(04-" + std::to_string(code) + "-" + text + "-" + std::to_string(step) + ")：\n指令於執行時發生錯誤。\n\n" +
           last + "\n";
}

// A skill that is not lit passes over its commands, an unknown name among them; once it is lit,
// the same name ends the program.
TEST(SimScripts, AnUnknownCommandIsAnErrorOnlyWhereTheListIsCarriedOut) {
    SimGame game;
    game.character("甲", "a", {{5, "P1", authorPassive("P1", "9", "\"BattleSendMessage#hello=Foo#1=\"")}});
    SimGame::Run run = game.run(kShortBattle);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("hello"), std::string::npos) << "the message is passed over with the rest";

    // The skill lights itself in its first list; from its second on, the list is carried out.
    game.character("甲", "a", {{5, "P1", authorPassive("P1", "9", "\"AtkingTurnOnOff#1=BattleSendMessage#hello=Foo#1=\"")}});
    run = game.run(kShortBattle);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, commandReport(9, "Run-CommadNotFound[Foo]", 0, "(0):"));
    EXPECT_NE(run.out.find("hello"), std::string::npos);
}

}  // namespace
}  // namespace quorvel::scripting::testing
