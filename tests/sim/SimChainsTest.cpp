// How long what one script run sets off may go on, in whole headless battles: each run and each
// main(n) question its own time-out, and the chain a run starts bounded as a whole.
#include "SimGame.h"

namespace quorvel::scripting::testing {
namespace {

// Busy for `seconds` of the clock, as a slow script is; Timer starts again at midnight.
const std::string kSpin =
    "Sub Spin(seconds)\r\n"
    "  Dim t: t = Timer\r\n"
    "  Do While Abs(Timer - t) < seconds: Loop\r\n"
    "End Sub\r\n";

// A run at 9 that takes six tenths of the time-out and deals 1 damage raises 46, whose question or
// run of the same skill takes as long again: more than one time-out in all, but each within its
// own, so the battle plays on. The skill lights itself at the deal (0) and is slow once only.
TEST(SimChains, ANestedRunOrQuestionHasATimeOutOfItsOwn) {
    struct Case {
        const char* name;
        const char* question;  // main(2)
        const char* at46;      // the run at 46
    };
    const std::vector<Case> cases = {
        {"a nested run", "main = \"0#9#46\"", "If slow Then slow = False: Spin 0.6"},
        {"a nested question", "If slow Then slow = False: Spin 0.6\r\n      main = \"0#9#46\"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string script =
            "Dim slow, dealt\r\n"
            "Function main(n)\r\n"
            "  Select Case n\r\n"
            "    Case 1: main = \"P1\"\r\n"
            "    Case 2\r\n"
            "      " + std::string(c.question) + "\r\n"
            "    Case 3: main = \"P1\"\r\n"
            "    Case 4: main = \"slow twice\"\r\n"
            "  End Select\r\n"
            "End Function\r\n"
            "Function passive(oNs, person, pages, tot, bf, bs, ckS, ckF, vsF, vsS, st, pt, stage)\r\n"
            "  passive = \"\"\r\n"
            "  Select Case oNs\r\n"
            "    Case 0: passive = \"AtkingTurnOnOff#1=\"\r\n"
            "    Case 9\r\n"
            "      If Not dealt Then\r\n"
            "        dealt = True: Spin 0.6: slow = True\r\n"
            "        passive = \"PersonBloodControl#2,1,1,1=BattleSendMessage#dealt=\"\r\n"
            "      End If\r\n"
            "    Case 46: " + std::string(c.at46) + "\r\n"
            "  End Select\r\n"
            "End Function\r\n" + kSpin;
        SimGame game;
        game.character("甲", "a", {{5, "P1", script}});
        game.character("乙", "b", {});
        const SimGame::Run run = game.run({"--seed", "1", "--team", "1", "--us", "甲", "--com", "乙", "--turns", "1",
                                           "--script-time-out", "1000", "--trace"});
        EXPECT_EQ(run.status, 0) << run.err;
        // The damage's event ran inside the list of the run at 9.
        EXPECT_NE(run.out.find("| run 9 side 1 passive P1\n|   run 46 side 1 passive P1\n"), std::string::npos)
            << run.out;
    }
}

// A fan-out whose runs are each well within the time-out but take a quarter of it each: the chain
// the run at 9 of the second turn (the first lights the skill) started goes past its bound of six
// time-outs of work long before its runs or waits could, and ends with the chain's report, not
// with a time-out of the run under way.
TEST(SimChains, AChainOfSlowRunsEndsWithTheChainsReport) {
    SimGame game;
    game.write("Buff/fan.qvevsbf", "Function main(n)\r\n If n = 1 Then main = \"FAN\"\r\nEnd Function\r\n");
    game.character("甲", "a",
                   {{5, "P1",
                     authorPassive("P1", "9#76", "Slow()",
                                   "Function Slow()\r\n"
                                   "  Spin 0.25\r\n"
                                   "  Slow = \"AtkingTurnOnOff#1=PersonAddBuff#1,1,FAN,1,3=PersonAddBuff#1,1,FAN,1,3=\"\r\n"
                                   "End Function\r\n" +
                                       kSpin)}});
    game.character("乙", "b", {});
    const SimGame::Run run = game.run(
        {"--seed", "1", "--team", "1", "--us", "甲", "--com", "乙", "--turns", "2", "--script-time-out", "1000"});
    EXPECT_EQ(run.status, 3);
    const auto [notes, report] = quorvel::test::splitReport(run.err);
    EXPECT_EQ(report, "執行階段錯誤(03-2-2[2-5])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(0):the chain of events this run "
                      "started went past its bound of 6.0 s of work\n");
    EXPECT_NE(notes.find(": its run at event 9 started a chain that went past its bound: "), std::string::npos) << notes;
}

// The most a hand holds in a challenge of 30 (35 cards, one more here through the hand size) is
// thrown away card by card at the move step's start and drawn again: 36 discards of the
// computer's cards (each shown, then discarded) and 36 draws wait 108 times for the screen, some
// 36 seconds of the battle's clock, all in the chain of one run. The bound sits far above it and
// the battle plays on.
TEST(SimChains, AWholeHandDiscardedAndDrawnAgainInAChallengeOf30PlaysOn) {
    SimGame game;
    game.character("甲", "a", {});
    game.character("乙", "b",
                   {{5, "P1",
                     authorPassive("P1", "0#1", "Redraw(oNs, pages)",
                                   "Function Redraw(code, pages)\r\n"
                                   "  Dim r, n\r\n"
                                   "  Redraw = \"AtkingTurnOnOff#1=\"\r\n"
                                   "  If code = 0 Then Redraw = Redraw & \"PersonMaxCardsNumControl#1,1,1=\": Exit Function\r\n"
                                   "  For r = 1 To UBound(pages, 1)\r\n"
                                   "    If pages(r, 5) = 1 And pages(r, 6) = 1 Then\r\n"
                                   "      Redraw = Redraw & \"AtkingDestroyCards#1,\" & r & \"=\": n = n + 1\r\n"
                                   "    End If\r\n"
                                   "  Next\r\n"
                                   "  Redraw = Redraw & \"AtkingDrawCards#1,1,\" & n & \"=\"\r\n"
                                   "End Function\r\n")}});
    const SimGame::Run run = game.run(
        {"--seed", "1", "--team", "1", "--us", "甲", "--com", "乙", "--challenge", "30", "--turns", "1", "--trace"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("| done AtkingDrawCards(1,1,36)\n"), std::string::npos) << run.out;
    EXPECT_EQ(occurrences(run.out, "| done AtkingDestroyCards(1,"), 36u);
}

// The computer asks its active skill about every way of playing its cards it weighs: a thinker
// whose question computes a twentieth of the time-out before it answers is asked hundreds of
// times in one decision with a hand of 25 at plan size 14, each run well within its own time-out.
// The decision goes past its bound of six time-outs of work and ends with the report of the run
// that took it there, as a chain's does.
TEST(SimChains, AComputerThinkingPastItsDecisionsBoundEndsWithItsReport) {
    SimGame game;
    game.character("Thinker", "t",
                   {{1, "T1",
                     attackSkill("T1", "42#43#44#99",
                                 "  Select Case oNs\r\n"
                                 "    Case 42, 43, 44: atking = \"AtkingTurnOnOff#1=\"\r\n"
                                 "    Case 99: Spin 0.025: atking = \"EventActiveAIScore#2,1=\"\r\n"
                                 "  End Select\r\n") +
                         kSpin}});
    game.character("乙", "b", {});
    const SimGame::Run run = game.run({"--seed", "3", "--team", "1", "--us", "乙", "--com", "Thinker", "--turn-limit",
                                       "1", "--plan-size", "14", "--challenge", "20", "--script-time-out", "500"});
    EXPECT_EQ(run.status, 3) << run.out;
    const auto [notes, report] = quorvel::test::splitReport(run.err);
    EXPECT_EQ(report, "執行階段錯誤(03-2-2[1-1])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(0):the computer's decision went "
                      "past its bound of 3.0 s of work\n");
    EXPECT_NE(notes.find("script error: active skill 1 \"T1\" of side 2 slot 1 (t), file "), std::string::npos) << notes;
    EXPECT_NE(notes.find(": its run at event 99 took the computer's decision past its bound: "), std::string::npos)
        << notes;
}

}  // namespace
}  // namespace quorvel::scripting::testing
