#include <gtest/gtest.h>

#include "ScriptedBattle.h"

namespace quorvel::scripting::testing {
namespace {

// A passive skill listening to `codes` whose run is the VBScript statements of `body`, which set
// `passive` to the command list.
std::string passiveWith(const std::string& id, const std::string& codes, const std::string& body) {
    std::string text = "Function main(n)\r\n  Select Case n\r\n";
    text += "    Case 1: main = \"" + id + "\"\r\n";
    text += "    Case 2: main = \"" + codes + "\"\r\n";
    text += "    Case 3: main = \"name " + id + "\"\r\n";
    text += "    Case 4: main = \"x#y\"\r\n  End Select\r\nEnd Function\r\n";
    text += "Function passive(oNs, persons, cards, a3, a4, a5, a6, a7, a8, a9, a10, pt, st)\r\n";
    return text + body + "End Function\r\n";
}

// Plays every own hand card as the skill's command list.
const char* const kPlayOwnHand =
    "  Dim r, t\r\n"
    "  For r = 1 To UBound(cards, 1)\r\n"
    "    If cards(r, 5) = 1 And cards(r, 6) = 1 Then t = t & \"AtkingOneSelfCardControl#1,1,\" & r & \"=\"\r\n"
    "  Next\r\n"
    "  passive = t\r\n";

// The computer's hand cards, played by its own skill once both sides have played in a fight it
// defends: the fight goes on from there, and the computer does not play its turn once more.
TEST(ScriptedBattles, ACardASkillPlaysForTheComputerDoesNotStartTheComputersCardPlayAgain) {
    battle::GameOptions game = ScriptedBattle::withAutoPlay();
    game.turnLimitOn = true;
    game.turnLimit = 4;
    ScriptedBattle b(game);
    b.skill(2, 1, 5, "PLAY", passiveWith("PLAY", "30", kPlayOwnHand));
    EXPECT_TRUE(b.play(99, 3, 2));
    EXPECT_FALSE(b.dialogs.ended) << (b.dialogs.shown.empty() ? "" : b.dialogs.shown.back().text);
    EXPECT_NE(b.trace.find("done AtkingOneSelfCardControl"), std::string::npos);
    // Each fight announces its attack once, and a turn has two fights.
    int turns = 0, announced = 0;
    for (const std::string& m : b.match.view.messages) {
        if (m.find("回合結束") != std::string::npos) {
            EXPECT_EQ(announced, 2) << "turn " << turns + 1;
            ++turns;
            announced = 0;
        } else if (m.rfind("決定攻擊力", 0) == 0 || m == "沒有攻擊。") {
            ++announced;
        }
    }
    EXPECT_EQ(turns, 4);
}

}  // namespace
}  // namespace quorvel::scripting::testing
