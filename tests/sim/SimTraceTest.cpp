// What quorvel-sim's --trace shows of the scripts: also the runs the computer makes while it weighs
// its cards (its question at 99 and the totals run at 45), which change nothing in the battle.
#include <cstdlib>
#include <map>
#include <regex>
#include <set>

#include "SimGame.h"

namespace quorvel::scripting::testing {
namespace {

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
// same decision that went well: the failing run has its own line, and the note names the skill
// and that the computer was asking.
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
    EXPECT_TRUE(
        run.out.ends_with("| computer's question 99 side 2 active C2: 3 runs answered \"\"\n"
                          "| computer's question 99 side 2 active C2: the last run failed\n| " +
                          note + "\n"))
        << run.out;
    const auto [notes, report] = quorvel::test::splitReport(run.err);
    EXPECT_EQ(notes, note + "\n");
    EXPECT_EQ(report, "執行階段錯誤(03-2-2[1-2])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(11):Division by zero\n");
}

// A run that fails before the skill gave the decision any answer, at the question (99) or at the
// totals run that follows it (45), is still the line right before the note: not the battle's last
// run, which has nothing to do with it.
TEST(SimTrace, TheComputersFailingRunIsShownWhenItIsTheFirst) {
    struct Case {
        std::string body;
        std::string before;  // the lines between the battle's own and the failing run's
        int event;
        int line;
    };
    const std::vector<Case> cases = {
        {"  If oNs = 99 Then atking = 1 / 0\r\n", "", 99, 15},
        {"  If oNs = 99 Then atking = \"EventActiveAIScore#1,2=\"\r\n"
         "  If oNs = 45 Then atking = 1 / 0\r\n",
         "| computer's question 99 side 2 active C1: 1 run answered \"EventActiveAIScore#1,2=\"\n", 45, 16},
    };
    for (const Case& c : cases) {
        SimGame game;
        game.character("甲", "a", {});
        game.character("乙", "b", {{1, "C1", attackSkill("C1", "99", c.body)}});
        const SimGame::Run run =
            game.run({"--seed", "3", "--team", "1", "--us", "甲", "--com", "乙", "--turns", "3", "--trace"});
        EXPECT_EQ(run.status, 3) << run.err;
        const std::string note = "script error: active skill 1 \"C1\" of side 2 slot 1 (b), file " +
                                 (game.root() / "character" / "b" / "C1.qvevs").string() + ": atking at event " +
                                 std::to_string(c.event) + " (the computer weighing its cards), line " +
                                 std::to_string(c.line) + ": Division by zero (error 11)";
        const std::string tail = c.before + "| computer's question " + std::to_string(c.event) +
                                 " side 2 active C1: the last run failed\n| " + note + "\n";
        EXPECT_TRUE(run.out.ends_with(tail)) << "expected at the end:\n" << tail << "in:\n" << run.out;
        // The line before is the battle's own.
        const std::string head = run.out.substr(0, run.out.size() - tail.size());
        EXPECT_EQ(head.substr(head.rfind('\n', head.size() - 2) + 1).rfind("| computer's question", 0),
                  std::string::npos)
            << head;
        EXPECT_EQ(quorvel::test::splitReport(run.err).notes, note + "\n");
    }
}

// Every run of an entry function shows as a "run" line, also where one script is asked alone (the
// cut-in's and the skill dice's follow-ups at 61 and 62, a buff's 72 and 73, a status's 74 and
// 75): each script here says at every run who it is and at which event, and each of those
// messages follows the run line that names that script and event.
TEST(SimTrace, EveryRunOfAScriptHasItsRunLine) {
    SimGame game;
    const std::string says = "\"BattleSendMessage#\" & main(1) & \" at \" & oNs & \"=\"";
    // clang-format off
    const auto script = [&](const std::string& id, const std::string& codes, const std::string& entry) {
        return "Function main(n)\r\n"
               "  If n = 1 Then main = \"" + id + "\"\r\n"
               "  If n = 2 Then main = \"" + codes + "\"\r\n"
               "End Function\r\n"
               "Function " + entry + "\r\n"
               "  " + entry.substr(0, entry.find('(')) + " = " + says + "\r\n"
               "End Function\r\n";
    };
    // clang-format on
    game.write("Buff/guard.qvevsbf", script("Guard", "72#73", "buff(oNs, tot, vsF, vsS, num, pt, stage)"));
    game.write("CharacterActualStatus/mist.qvevsc",
               script("Mist", "74#75", "ActualStatus(oNs, a1, a2, a3, a4, a5, a6, a7, pt, st)"));
    // P1 lights itself, shows a cut-in and rolls dice at the fight's start, gives the buff and the
    // status at its end, and takes them away at the turn's end.
    game.character(
        "甲", "a",
        {{5, "P1",
          authorPassive("P1", "0#9#14#50#61#62", says + " & more(oNs)",
                        "Function more(code)\r\n"
                        "  Select Case code\r\n"
                        "    Case 0: more = \"AtkingTurnOnOff#1=\"\r\n"
                        "    Case 9: more = \"AtkingStartPlay#0,0=BattleStartDice#1=\"\r\n"
                        "    Case 14: more = \"PersonAddBuff#1,1,Guard,1,2=PersonAddActualStatus#1,1,Mist,1=\"\r\n"
                        "    Case 50: more = \"PersonRemoveBuffSelect#1,1,Guard=PersonRemoveActualStatus#1,1=\"\r\n"
                        "  End Select\r\n"
                        "End Function\r\n")}});
    game.character("乙", "b", {{1, "A1", authorActive("A1", "42#43", says)}});
    const SimGame::Run run =
        game.run({"--seed", "2", "--team", "1", "--us", "甲", "--com", "乙", "--turns", "4", "--trace"});
    ASSERT_EQ(run.status, 0) << run.err;

    const std::regex runLine(R"re(\|( *)run (\d+) side \d (\w+) (\w+))re");
    const std::regex said(R"re(\|( *)(done|skip) BattleSendMessage\((\w+) at (\d+)\).*)re");
    const std::map<std::string, std::string> kinds = {
        {"P1", "passive"}, {"A1", "active"}, {"Guard", "buff"}, {"Mist", "status"}};
    // The last run line at each depth.
    std::map<std::size_t, std::string> lastRun;
    std::set<std::string> heard;
    int runs = 0, messages = 0;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_match(line, m, runLine)) {
            ++runs;
            lastRun[m[1].length()] = m[4].str() + " at " + m[2].str() + " as " + m[3].str();
        } else if (std::regex_match(line, m, said)) {
            ++messages;
            const std::string id = m[3], at = m[4];
            EXPECT_EQ(lastRun[m[1].length()], id + " at " + at + " as " + kinds.at(id)) << line;
            heard.insert(id + " at " + at);
        }
    }
    EXPECT_EQ(runs, messages) << "a run line for each run, and none without one";
    for (const char* alone : {"P1 at 61", "P1 at 62", "Guard at 72", "Guard at 73", "Mist at 74", "Mist at 75"})
        EXPECT_TRUE(heard.count(alone)) << alone << "\n" << run.out;
}

// A long answer to the computer's question is read as the short one it starts with, and the trace
// shows it cut as it shows a command's fields: answers alike as far as the cut are counted
// together, although each differs (the count of runs ends it).
TEST(SimTrace, LongAnswersToTheComputersQuestionAreReadWholeAndShownCut) {
    // C1 rules out every way that plays a sword card, which changes the computer's play.
    const auto battle = [](const std::string& answer, bool trace) {
        SimGame game;
        game.character("甲", "a", {});
        game.character("乙", "b",
                       {{1, "C1", attackSkill("C1", "99",
                                              "  runs = runs + 1\r\n"
                                              "  If oNs = 99 And tot(1, 1) >= 1 Then atking = " + answer + "\r\n")}});
        std::vector<std::string> args{"--seed", "3", "--team", "1", "--us", "甲", "--com", "乙", "--turns", "3"};
        if (trace) args.push_back("--trace");
        const SimGame::Run run = game.run(args);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    };
    const std::string longAnswer = "\"EventActiveAIScore#3=\" & String(3000, \"x\") & runs";
    EXPECT_EQ(battle(longAnswer, false), battle("\"EventActiveAIScore#3=\"", false));
    EXPECT_NE(battle("\"EventActiveAIScore#3=\"", false), battle("\"\"", false)) << "the record changes the play";

    const std::string out = battle(longAnswer, true);
    const std::string shown = "answered \"EventActiveAIScore#3=" + std::string(979, 'x') + "…\"\n";
    const std::regex line(R"re(\| computer's question 99 side 2 active C1: (\d+) runs? answered "(.*)")re");
    int cut = 0, together = 0;
    std::istringstream in(out);
    for (std::string text; std::getline(in, text);) {
        std::smatch m;
        if (!std::regex_match(text, m, line) || m[2] == "") continue;
        EXPECT_TRUE((text + "\n").ends_with(shown)) << text.substr(0, 80);
        ++cut;
        if (std::stoi(m[1]) > 1) ++together;
    }
    EXPECT_GT(cut, 0);
    EXPECT_GT(together, 0);
}

// An author's list with the usual mistakes, as the trace tells each command's outcome: "done" only
// where something was done, "no effect" with why where an accepted command changed nothing, the
// value a word in a number field was read as, names in quotes (so a blank shows), the old status a
// status of no script's name removed, and the text after the last "=", which never runs (told on
// stderr once for the script and event). The battle is the same as without the notes.
TEST(SimTrace, TheTraceTellsWhatEachCommandDid) {
    SimGame game;
    const std::string list =
        "AtkingTurnOnOff#1=AtkingTurnOnOff#0=AtkingTurnOnOff#1=PersonMaxCardsNumControl#0,1,1=AtkingDrawCards#3,1,1="
        "PersonAddBuff#2,1, TC_TIDE,1,2=PersonAddBuff#1,1,Tide,1,1=PersonAddActualStatus#2,1,Mist,2="
        "PersonAddActualStatus#2,1,Fog,2=BattleSendMessage#hi";
    game.character("甲", "a",
                   {{5, "P1",
                     authorPassive("P1", "0#10", "Answer(oNs)",
                                   "Function Answer(code)\r\n"
                                   "  Answer = \"PersonTotalDiceControl#1,1,two=\"\r\n"
                                   "  If code = 0 Then Answer = \"" + list + "\"\r\n"
                                   "End Function\r\n")}});
    game.character("乙", "b", {});
    game.write("Buff/tide.qvevsbf",
               "Function main(n)\r\n  If n = 1 Then main = \"Tide\"\r\n  If n = 2 Then main = \"50#73\"\r\nEnd Function\r\n"
               "Function buff(oNs, tot, vsF, vsS, num, pt, stage)\r\n"
               "  If oNs = 50 Then buff = \"BuffTurnEnd#=\"\r\n"
               "  If oNs = 73 Then buff = \"EventRemoveBuffActionOff#1=\"\r\n"
               "End Function\r\n");
    game.write("CharacterActualStatus/mist.qvevsc",
               "Function main(n)\r\n  If n = 1 Then main = \"Mist\"\r\nEnd Function\r\n"
               "Function ActualStatus(oNs, person, pages, tot, bf, bs, vsF, vsS, pt, stage)\r\n"
               "  ActualStatus = \"\"\r\nEnd Function\r\n");
    const SimGame::Run run =
        game.run({"--seed", "1", "--team", "1", "--us", "甲", "--com", "乙", "--turns", "2", "--trace"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string unclosed = "the text after the last \"=\" is not run: close each command with \"=\"";
    for (const std::string& line : std::vector<std::string>{
             "no effect AtkingTurnOnOff(0): 0 is neither on (1) nor off (2)",
             "no effect PersonMaxCardsNumControl(0,1,1): target side 0 is neither 1 nor 2",
             "no effect AtkingDrawCards(3,1,1): target side 3 is neither 1 nor 2",
             "skip PersonAddBuff(2,1, TC_TIDE,1,2): no buff script is named \" TC_TIDE\"",
             "done PersonAddBuff(1,1,Tide,1,1)",
             "done PersonAddActualStatus(2,1,Mist,2)",
             "done PersonAddActualStatus(2,1,Fog,2): the actual status \"Mist\" was removed, and no actual-status "
             "script is named \"Fog\" to take its place",
             "done PersonTotalDiceControl(1,1,two): field 3 \"two\" read as 0",
             "no effect EventRemoveBuffActionOff(1): the buff's turns have run out: it ends all the same",
             "not run \"BattleSendMessage#hi\": " + unclosed,
         })
        EXPECT_NE(run.out.find(" " + line + "\n"), std::string::npos) << line << "\n" << run.out;
    EXPECT_EQ(run.out.find("done AtkingTurnOnOff(0)"), std::string::npos);
    EXPECT_EQ(run.out.find("hi\n"), std::string::npos) << "the text after the last \"=\" ran";
    const std::string note = "script note: passive skill 5 \"P1\" of side 1 slot 1 (a), file " +
                             (game.root() / "character/a/P1.qvevs").string() + ": at event 0, " + unclosed +
                             ": \"BattleSendMessage#hi\"; the whole list: \"";
    EXPECT_EQ(occurrences(run.err, note), 1u) << run.err;
    // The names no script answers are told on stderr too, once each.
    const std::string refused = "script note: passive skill 5 \"P1\" of side 1 slot 1 (a), file " +
                                (game.root() / "character/a/P1.qvevs").string() + ": at event 0, command ";
    EXPECT_EQ(occurrences(run.err, refused + "6 of its list, \"PersonAddBuff#2,1, TC_TIDE,1,2\", was skipped: no buff "
                                             "script is named \" TC_TIDE\"; the whole list: \""),
              1u)
        << run.err;
    EXPECT_EQ(occurrences(run.err, refused + "9 of its list, \"PersonAddActualStatus#2,1,Fog,2\", was carried out, but "
                                             "the actual status \"Mist\" was removed, and no actual-status script is "
                                             "named \"Fog\" to take its place; the whole list: \""),
              1u)
        << run.err;
    // And the placeholder 0 the list gives AtkingTurnOnOff, which is neither on nor off; then, at the
    // match's end, how often the two that came at each deal came.
    EXPECT_EQ(occurrences(run.err, refused + "2 of its list, \"AtkingTurnOnOff#0\", had no effect: 0 is neither "
                                             "on (1) nor off (2); the whole list: \""),
              1u)
        << run.err;
    const std::string p1 = "script note: passive skill 5 \"P1\" of side 1 slot 1 (a), file " +
                           (game.root() / "character/a/P1.qvevs").string() + ": ";
    EXPECT_TRUE(run.err.ends_with(p1 + unclosed + ": 2 times this match (told once, above)\n" + p1 +
                                  "\"AtkingTurnOnOff\" had no effect: 0 is neither on (1) nor off (2): 2 times this "
                                  "match (told once, above)\n"))
        << run.err;
    EXPECT_EQ(occurrences(run.err, "\n"), 6u) << run.err;
}

// A list joined with vbCrLf puts CR LF into the next command's name: every trace line shows them
// escaped, as the notes do, so no line of the script's texts reads as a battle message; the
// command passed over says its name is no command's, and the first such name of the list is noted
// on stderr too. A tab in a message is escaped too.
TEST(SimTrace, ControlCharactersInAScriptsTextsAreShownEscaped) {
    SimGame game;
    game.character("甲", "a",
                   {{5, "P1",
                     authorPassive("P1", "0",
                                   "\"AtkingTurnOnOff#1=\" & vbCrLf & \"AtkingLineLight#1=\" & vbCrLf & "
                                   "\"BattleSendMessage#a\" & vbTab & \"b=\"")}});
    game.character("乙", "b", {});
    const SimGame::Run run =
        game.run({"--seed", "1", "--team", "1", "--us", "甲", "--com", "乙", "--turns", "1", "--trace"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string note = "script note: passive skill 5 \"P1\" of side 1 slot 1 (a), file " +
                             (game.root() / "character/a/P1.qvevs").string() +
                             ": at event 0, command 2 of its list, \"\\r\\nAtkingLineLight#1\", is no command: "
                             "\"\\r\\nAtkingLineLight\" is none of the 51 names (did you mean \"AtkingLineLight\"? "
                             "names are compared exactly); the skill is not lit, so its list was passed over, but where "
                             "a list is carried out this name ends the battle with a report; the whole list: "
                             "\"AtkingTurnOnOff#1=\\r\\nAtkingLineLight#1=\\r\\nBattleSendMessage#a\\tb=\"";
    EXPECT_EQ(run.err, note + "\n");
    EXPECT_NE(run.out.find("| run 0 side 1 passive P1\n"
                           "| done AtkingTurnOnOff(1)\n| " +
                           note +
                           "\n"
                           "| skip \\r\\nAtkingLineLight(1): the skill is not lit; no command is named "
                           "\"\\r\\nAtkingLineLight\" (did you mean \"AtkingLineLight\"?)\n"
                           "| skip \\r\\nBattleSendMessage(a\\tb): the skill is not lit; no command is named "
                           "\"\\r\\nBattleSendMessage\" (did you mean \"BattleSendMessage\"?)\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find('\r'), std::string::npos);
    EXPECT_EQ(run.out.find('\t'), std::string::npos);
    EXPECT_EQ(run.out.find("\nAtkingLineLight"), std::string::npos) << run.out;
}

// A passive skill that gives a buff at every buff given feeds event 76 back into itself: the
// nesting limit stops each chain ten events deep, and the trace says so once for each outermost
// event whose chain it stopped, naming the list that raised the event; stderr says so once.
TEST(SimTrace, TheNestingLimitIsToldOnceForEachChainItStops) {
    SimGame game;
    game.write("Buff/fan.qvevsbf", "Function main(n)\r\n If n = 1 Then main = \"FAN\"\r\nEnd Function\r\n"
                                   "Function buff(oNs, tot, vsF, vsS, num, pt, stage)\r\n buff = \"\"\r\nEnd Function\r\n");
    game.character("甲", "a", {{5, "P1", authorPassive("P1", "0#9#76", "\"AtkingTurnOnOff#1=PersonAddBuff#1,1,FAN,1,3=\"")}});
    game.character("乙", "b", {});
    const SimGame::Run run =
        game.run({"--seed", "1", "--team", "1", "--us", "甲", "--com", "乙", "--turns", "2", "--trace"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string limit = "| " + std::string(20, ' ') +
                              "event 76 runs no script: events nest at most 10 deep, and this one is 11 deep, raised "
                              "by passive skill 5 \"P1\" of side 1 slot 1 (a), file " +
                              (game.root() / "character/a/P1.qvevs").string() +
                              ": at event 76, command 2 of its list, \"PersonAddBuff#1,1,FAN,1,3\"\n";
    const std::size_t chains = occurrences(run.out, "| run 0 side 1 passive P1\n") +
                               occurrences(run.out, "| run 9 side 1 passive P1\n") - 1;  // the first run lights it
    EXPECT_GE(chains, 2u) << run.out;
    EXPECT_EQ(occurrences(run.out, limit), chains) << run.out;
    EXPECT_EQ(occurrences(run.out, "runs no script"), chains);
    // Told once, and how often it came at the match's end.
    EXPECT_EQ(run.err, limit.substr(limit.find("event")) +
                           "event 76 past the nesting limit, raised by passive skill 5 \"P1\" of side 1 slot 1 (a), "
                           "file " + (game.root() / "character/a/P1.qvevs").string() + ": " +
                           std::to_string(chains) + " times this match (told once, above)\n");
}

// A battle whose computer weighs its hand with an attack skill W1 whose question at 99 (once the
// totals allow) runs `weigh` and answers the swords it put in `swords`; `functions` are the script's
// own procedures. Every line but the computer's questions, and how many runs those took.
struct Weighed {
    std::string battle;
    long runs = 0;
};
Weighed playWeighing(const std::string& weigh, const std::string& functions, const char* seed = "4",
                     const char* brawl = "12") {
    SimGame game;
    game.character("甲", "a", {});
    game.character("乙", "b",
                   {{1, "W1",
                     attackSkill("W1", "99",
                                 "  Dim k, swords\r\n"
                                 "  If oNs = 99 And tot(1, 1) >= 2 Then\r\n" + weigh +
                                     "    atking = \"EventActiveAIScore#1,1\" & swords & \"=\"\r\n"
                                     "  End If\r\n") +
                         functions}});
    const SimGame::Run run = game.run(
        {"--seed", seed, "--team", "1", "--us", "甲", "--com", "乙", "--brawl", brawl, "--turns", "4", "--trace"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::regex question(R"re(\| computer's question \d+ side 2 active W1: (\d+) runs? answered .*)re");
    Weighed weighed;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_match(line, m, question)) weighed.runs += std::stol(m[1]);
        else weighed.battle += line + "\n";
    }
    return weighed;
}

std::string swordsWhere(const std::string& test) {
    return "    For k = 1 To UBound(pages, 1)\r\n"
           "      If " + test + " Then swords = swords & \",\" & k\r\n"
           "    Next\r\n";
}

// A skill that reads the hand's cards through a helper of its own, handing it the card array, is
// weighed as the same skill reading them inline: the same battle line for line, for as many runs
// of the computer's question, give or take 5 %.
TEST(SimTrace, ASkillReadingThroughAHelperIsWeighedAsOneReadingInline) {
    const Weighed inline_ = playWeighing(swordsWhere("pages(k, 1) = 1"), "");
    const Weighed helper = playWeighing(swordsWhere("IsSword(pages, k)"),
                                        "Function IsSword(cards, row)\r\n"
                                        "  IsSword = cards(row, 1) = 1\r\n"
                                        "End Function\r\n");
    EXPECT_GT(inline_.runs, 100) << "the computer weighed many plans";
    EXPECT_EQ(helper.battle, inline_.battle);
    EXPECT_LE(std::abs(helper.runs - inline_.runs), inline_.runs / 20) << helper.runs << " against " << inline_.runs;
}

// A skill that writes into a card through a helper (a ByRef parameter handed the element) before it
// reads the hand is weighed as the same skill writing it inline: by running it, never by answers
// kept for the cells read before the write.
TEST(SimTrace, ASkillWritingACardThroughAHelperIsWeighedAsOneWritingInline) {
    const std::string weigh = swordsWhere("pages(k, 1) = 1");
    const Weighed inline_ = playWeighing("    pages(1, 1) = pages(1, 1)\r\n" + weigh, "", "1", "20");
    const Weighed helper =
        playWeighing("    Touch pages(1, 1)\r\n" + weigh, "Sub Touch(card)\r\n  card = card\r\nEnd Sub\r\n", "1", "20");
    EXPECT_GT(inline_.runs, 100) << "the computer weighed many plans";
    EXPECT_EQ(helper.battle, inline_.battle);
    EXPECT_EQ(helper.runs, inline_.runs);
}

}  // namespace
}  // namespace quorvel::scripting::testing
