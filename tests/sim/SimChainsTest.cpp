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

// No bound of ours is measured in real time, only each run's time-out: a battle whose skills take
// time at their runs ends as the same battle with quick skills does, on a busy machine as on an
// idle one. A run at 9 gives 200 buffs, and each raises 76, where the skill computes a twentieth of
// the time-out: the chain of one run takes ten time-outs. The computer's skill computes a tenth of
// it at each of the 128 questions of its decision over a hand of 8: 12.8 time-outs.
TEST(SimChains, SlowRunsEndTheBattleAsQuickOnesDo) {
    struct Case {
        const char* name;
        std::vector<SimGame::Skill> skills;  // of 甲, with "{wait}" for the seconds its runs compute
        std::vector<std::string> args;
        const char* wait;  // seconds, a tenth or so of the time-out
    };
    const std::vector<Case> cases = {
        {"a chain of slow runs",
         {{5, "P1",
           authorPassive("P1", "9#76", "Answer(oNs)",
                         "Function Answer(code)\r\n"
                         "  Dim i\r\n"
                         "  Answer = \"AtkingTurnOnOff#1=\"\r\n"
                         "  If code = 9 Then\r\n"
                         "    For i = 1 To 200: Answer = Answer & \"PersonAddBuff#1,1,FAN,1,3=\": Next\r\n"
                         "  End If\r\n"
                         "  If code = 76 Then Spin {wait}\r\n"
                         "End Function\r\n" +
                             kSpin)}},
         {"--us", "甲", "--com", "乙", "--turns", "2"},
         "0.01"},
        {"a decision of slow questions",
         {{1, "T1",
           attackSkill("T1", "42#43#44#99",
                       "  Select Case oNs\r\n"
                       "    Case 42, 43, 44: atking = \"AtkingTurnOnOff#1=\"\r\n"
                       "    Case 99\r\n"
                       "      Spin {wait}\r\n"
                       "      If tot(1, 1) + tot(1, 5) > 4 Then atking = \"EventActiveAIScore#1,1=\"\r\n"
                       "  End Select\r\n") +
               kSpin}},
         {"--us", "乙", "--com", "甲", "--turn-limit", "1", "--plan-size", "14", "--challenge", "3"},
         "0.02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto play = [&](const std::string& wait) {
            SimGame game;
            game.write("Buff/fan.qvevsbf", "Function main(n)\r\n If n = 1 Then main = \"FAN\"\r\nEnd Function\r\n"
                                          "Function buff(oNs, tot, vsF, vsS, num, pt, stage)\r\nEnd Function\r\n");
            std::vector<SimGame::Skill> skills = c.skills;
            for (SimGame::Skill& skill : skills)
                for (auto at = skill.script.find("{wait}"); at != std::string::npos; at = skill.script.find("{wait}"))
                    skill.script.replace(at, 6, wait);
            game.character("甲", "a", skills);
            game.character("乙", "b", {});
            std::vector<std::string> args = {"--seed", "3", "--team", "1", "--script-time-out", "200", "--trace"};
            args.insert(args.end(), c.args.begin(), c.args.end());
            return game.run(args);
        };
        const SimGame::Run quick = play("0");
        const SimGame::Run slow = play(c.wait);
        EXPECT_EQ(quick.status, 0) << quick.err;
        EXPECT_EQ(slow.status, 0) << slow.err;
        EXPECT_NE(quick.out.find("\nwinner: "), std::string::npos) << quick.out;
        EXPECT_TRUE(slow.out == quick.out) << slow.out;
    }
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

// The computer asks its active skill about every way of playing its cards it weighs, a decision's
// questions and runs bounded by their count: past it (a bound of 100 set for the test) the battle
// ends with the report of the run that took the decision there, as a chain's does.
TEST(SimChains, AComputerThinkingPastItsDecisionsBoundEndsWithItsReport) {
    SimGame game;
    game.character("Thinker", "t",
                   {{1, "T1",
                     attackSkill("T1", "42#43#44#99",
                                 "  Select Case oNs\r\n"
                                 "    Case 42, 43, 44: atking = \"AtkingTurnOnOff#1=\"\r\n"
                                 "    Case 99: runs = runs + 1: atking = \"EventActiveAIScore#2,1=\"\r\n"
                                 "  End Select\r\n")}});
    game.character("乙", "b", {});
    const SimGame::Run run = game.run({"--seed", "3", "--team", "1", "--us", "乙", "--com", "Thinker", "--turn-limit",
                                       "1", "--plan-size", "14", "--challenge", "20", "--decision-runs", "100"});
    EXPECT_EQ(run.status, 3) << run.out;
    const auto [notes, report] = quorvel::test::splitReport(run.err);
    EXPECT_EQ(report, "執行階段錯誤(03-2-2[1-1])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(0):the computer's decision went "
                      "past its bound of 100 script runs\n");
    EXPECT_NE(notes.find("script error: active skill 1 \"T1\" of side 2 slot 1 (t), file "), std::string::npos) << notes;
    EXPECT_NE(notes.find(": its run at event 99 took the computer's decision past its bound: the questions and runs the "
                         "computer asked of the skills it weighed came to 101 script runs, where one decision may make "
                         "100; "),
              std::string::npos)
        << notes;
}

}  // namespace
}  // namespace quorvel::scripting::testing
