// What quorvel-sim's --trace shows of the scripts: also the runs the computer makes while it weighs
// its cards (its question at 99 and the totals run at 45), which change nothing in the battle.
#include <regex>

#include "SimGame.h"

namespace quorvel::scripting::testing {
namespace {

// An attack skill whose "atking" is `body` (statements setting atking; `runs` a script-level
// counter), listening to `codes`.
// clang-format off
std::string attackSkill(const std::string& id, const std::string& codes, const std::string& body) {
    return "Dim runs\r\n"
           "Function main(n)\r\n"
           "  Select Case n\r\n"
           "    Case 1: main = \"" + id + "\"\r\n"
           "    Case 2: main = \"" + codes + "\"\r\n"
           "    Case 3: main = \"" + id + "\"\r\n"
           "    Case 4: main = \"attack#1\"\r\n"
           "    Case 5: main = \"any#123\"\r\n"
           "    Case 6: main = \"sword#A1\"\r\n"
           "    Case 7: main = \"weighs\"\r\n"
           "  End Select\r\n"
           "End Function\r\n"
           "Function atking(oNs, person, pages, tot, bf, bs, ckS, ckF, vsF, vsS, st, stage)\r\n"
           "  atking = \"\"\r\n" + body +
           "End Function\r\n";
}
// clang-format on

TEST(SimTrace, EveryRunOfTheComputersQuestionIsShownWithItsAnswer) {
    SimGame game;
    game.character("甲", "a", {});
    // C1 numbers its runs in its answer (no record it could act on); C2 answers alike every time
    // but keeps a count, so that it is run for every way of playing as C1 is; C3 has its totals
    // weighed, which takes a second run at 45.
    game.character(
        "乙", "b",
        {{1, "C1",
          attackSkill("C1", "99",
                      "  If oNs = 99 Then runs = runs + 1: atking = \"EventActiveAIScore#0,\" & runs & \"=\"\r\n")},
         {2, "C2", attackSkill("C2", "99", "  runs = runs + 1\r\n")},
         {3, "C3",
          attackSkill("C3", "99",
                      "  If oNs = 99 Then atking = \"EventActiveAIScore#1,2=\"\r\n"
                      "  If oNs = 45 Then atking = \"EventTotalDiceChange#1,1,1=\"\r\n")}});
    const SimGame::Run run =
        game.run({"--seed", "3", "--team", "1", "--us", "甲", "--com", "乙", "--turns", "3", "--trace"});
    ASSERT_EQ(run.status, 0) << run.err;

    // Every run of C1 shows, in the order made: its answers count 1, 2, 3, ... without a gap.
    const std::regex numbered(
        R"re(\| computer's question 99 side 2 active C1: 1 run answered "EventActiveAIScore#0,(\d+)=")re");
    const std::regex counted(R"re(\| computer's question (\d+) side 2 active (C\d): (\d+) runs? answered "(.*)")re");
    int c1Runs = 0;
    // Within each stretch of question lines (one decision or more in a row), C2 ran as often as C1.
    int c1InStretch = 0, c2InStretch = 0, c3Totals = 0;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (line.rfind("| computer's question ", 0) != 0) {
            EXPECT_EQ(c1InStretch, c2InStretch);
            c1InStretch = c2InStretch = 0;
            continue;
        }
        if (std::regex_match(line, m, numbered)) {
            EXPECT_EQ(std::stoi(m[1]), ++c1Runs) << line;
            ++c1InStretch;
            continue;
        }
        ASSERT_TRUE(std::regex_match(line, m, counted)) << line;
        const int event = std::stoi(m[1]), runs = std::stoi(m[3]);
        if (m[2] == "C2") {
            EXPECT_EQ(event, 99);
            EXPECT_EQ(m[4], "");
            c2InStretch += runs;
        } else {
            ASSERT_EQ(m[2], "C3");
            EXPECT_EQ(m[4], event == 99 ? "EventActiveAIScore#1,2=" : "EventTotalDiceChange#1,1,1=") << line;
            if (event == 45) c3Totals += runs;
        }
    }
    EXPECT_GT(c1Runs, 8) << "the computer weighed several plans";
    EXPECT_GT(c3Totals, 0) << "C3's totals were weighed";
    // The player's side (played by the computer too) has no skill to ask.
    EXPECT_EQ(run.out.find("side 1 active"), std::string::npos);
}

// A skill that fails when the computer asks it is the trace's last word, after the runs of the
// same decision that went well; the note names it, and that the computer was asking.
TEST(SimTrace, ASkillThatFailsTheComputersQuestionIsNamedLast) {
    SimGame game;
    game.character("甲", "a", {});
    game.character("乙", "b",
                   {{1, "C1", attackSkill("C1", "99", "")},
                    {2, "C2", attackSkill("C2", "99", "  runs = runs + 1: If runs > 3 Then atking = 1 / 0\r\n")}});
    const SimGame::Run run =
        game.run({"--seed", "3", "--team", "1", "--us", "甲", "--com", "乙", "--turns", "3", "--trace"});
    EXPECT_EQ(run.status, 3);
    const std::string note =
        "script error: active skill 2 \"C2\" of side 2 slot 1 (b), file " +
        (game.root() / "character" / "b" / "C2.qvevs").string() +
        ": atking at event 99 (the computer weighing its cards), line 15: Division by zero (error 11)";
    EXPECT_TRUE(run.out.ends_with("| computer's question 99 side 2 active C2: 3 runs answered \"\"\n| " + note + "\n"))
        << run.out;
    const auto [notes, report] = quorvel::test::splitReport(run.err);
    EXPECT_EQ(notes, note + "\n");
    EXPECT_EQ(report, "執行階段錯誤(03-2-2[1-2])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(11):Division by zero\n");
}

}  // namespace
}  // namespace quorvel::scripting::testing
