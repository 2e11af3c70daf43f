// Skill scripts of the shape an author writes, played in whole headless battles by quorvel-sim.
#include "SimGame.h"

namespace quorvel::scripting::testing {
namespace {

const std::vector<std::string> kShortBattle = {"--seed", "1", "--team", "1", "--turns", "2"};

std::string commandReport(int code, const std::string& text, int step, const std::string& last) {
    return "執行階段錯誤(04-" + std::to_string(code) + "-" + text + "-" + std::to_string(step) + ")：\n指令於執行時發生錯誤。\n\n" +
           last + "\n";
}

// A skill that is not lit passes over its commands, an unknown name among them (noted once); once
// it is lit, the same name ends the program.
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
    const auto [notes, report] = quorvel::test::splitReport(run.err);
    EXPECT_EQ(report, commandReport(9, "Run-CommadNotFound[Foo]", 0, "(0):"));
    // The report's description is empty: the note names the command and the script. The first run,
    // not lit, passed over the name with a note; the other side's copy of the same file, once.
    const auto note = [&](const char* heading, int side, const std::string& passedOver) {
        return std::string(heading) + ": passive skill 5 \"P1\" of side " + std::to_string(side) + " slot 1 (a), file " +
               (game.root() / "character" / "a" / "P1.qvevs").string() +
               ": at event 9, command 3 of its list, \"Foo#1\", is no command: \"Foo\" is none of the 51 names (names "
               "are compared exactly)" + passedOver + "; the whole list: \"AtkingTurnOnOff#1=BattleSendMessage#hello=Foo#1=\"\n";
    };
    const std::string passedOver = "; the skill is not lit, so its list was passed over, but where a list is carried "
                                   "out this name ends the battle with a report";
    EXPECT_EQ(notes, note("script note", 1, passedOver) + note("command error", 2, ""));
    EXPECT_NE(run.out.find("hello"), std::string::npos);
}

// Damage and heal aimed below position 1 are announced to the scripts and find nobody; aimed
// above 3 they end the program.
TEST(SimScripts, DamageAndHealBelowPositionOneAreAnnouncedAndDealNothing) {
    // Lit at its first fight, the skill then damages and heals the other side at a position the
    // list gives, and reports every damage and heal announced, with its position.
    const auto skill = [](const std::string& position) {
        return authorPassive("P1", "9#46#48", "Answer(oNs, stage)",
                             "Function Answer(code, stage)\r\n"
                             "  Select Case code\r\n"
                             "    Case 46, 48: Answer = \"BattleSendMessage#seen \" & code & \" at \" & stage(2) & \"=\"\r\n"
                             "    Case Else: Answer = \"AtkingTurnOnOff#1=PersonBloodControl#2," + position +
                                 ",1,3=PersonBloodControl#2," + position + ",2,1=\"\r\n"
                             "  End Select\r\n"
                             "End Function\r\n");
    };
    SimGame game;
    game.character("甲", "a", {{5, "P1", skill("0")}});
    SimGame::Run run = game.run(kShortBattle);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("seen 46 at 0\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("seen 48 at 0\n"), std::string::npos) << run.out;
    for (const char* dealt : {"seen 46 at 0\n對方受到了3點傷害。", "seen 46 at 0\n您受到了3點傷害。", "seen 48 at 0\n你的HP恢復了",
                              "seen 48 at 0\n對方的HP恢復了"})
        EXPECT_EQ(run.out.find(dealt), std::string::npos) << dealt;

    game.character("甲", "a", {{5, "P1", skill("4")}});
    run = game.run(kShortBattle);
    EXPECT_EQ(run.status, 3);
    const auto [notes, report] = quorvel::test::splitReport(run.err);
    EXPECT_EQ(report.rfind("執行階段錯誤(04-9-PersonBloodControl-1)：", 0), 0u) << run.err;
    EXPECT_NE(notes.find(": at event 9, command 2 of its list, \"PersonBloodControl#2,4,1,3\", failed at its step 1: "),
              std::string::npos)
        << notes;
}

// A buff count or status turns below 1 end the program with the command's own report: no error
// number and no description (the note before it says why).
TEST(SimScripts, ABuffOrStatusOfNoTurnsEndsTheProgramWithTheBareReport) {
    for (const std::string command : {"PersonAddBuff#1,1,Guard,1,0=", "PersonAddActualStatus#1,1,Mist,0="}) {
        SCOPED_TRACE(command);
        SimGame game;
        game.write("Buff/guard.qvevsbf", "Function main(n)\r\n If n = 1 Then main = \"Guard\"\r\nEnd Function\r\n");
        game.write("CharacterActualStatus/mist.qvevsc", "Function main(n)\r\n If n = 1 Then main = \"Mist\"\r\nEnd Function\r\n");
        game.character("甲", "a", {{5, "P1", authorPassive("P1", "9", "\"AtkingTurnOnOff#1=" + command + "\"")}});
        const SimGame::Run run = game.run(kShortBattle);
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(quorvel::test::splitReport(run.err).report,
                  commandReport(9, command.substr(0, command.find('#')), 1, "(0):"));
    }
}

// The scripts are loaded and asked in the order of their engines: every active skill before
// any passive one, so the computer's broken active skill is reported before the player's
// broken passive one.
TEST(SimScripts, LoadingReportsTheFirstFailureInEngineOrder) {
    struct Case {
        const char* what;
        std::string broken;  // the text of both broken scripts
        std::string report;
        std::string note;  // what the computer's skill did, as its note says after its file
    };
    const std::vector<Case> cases = {
        {"does not compile", "Function main(n\r\n",
         "執行階段錯誤(03-1-3[乙A1])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(1006):",
         "does not compile, line 1: Expected ')' (error 1006)"},
        {"card back fails", "Function main(n)\r\n main = 1 / 0\r\nEnd Function\r\n",
         "執行階段錯誤(03-1-4[2,1])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(11):Division by zero\n",
         "main(3), line 2: Division by zero (error 11)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimGame game;
        game.character("甲", "a", {{1, "甲A1", authorActive("甲A1", "9", "\"\"")}, {5, "甲P1", c.broken}});
        game.character("乙", "b", {{1, "乙A1", c.broken}});
        const SimGame::Run run = game.run({"--seed", "1", "--team", "1", "--us", "甲", "--com", "乙"});
        EXPECT_EQ(run.status, 3);
        const auto [notes, report] = quorvel::test::splitReport(run.err);
        EXPECT_EQ(report.substr(0, c.report.size()), c.report) << run.err;
        EXPECT_EQ(notes, "script error: active skill 1 \"乙A1\" of side 2 slot 1 (b), file " +
                             (game.root() / "character" / "b" / "乙A1.qvevs").string() + ": " + c.note + "\n");
    }
}

// A skill that compiles a huge text over and over, each compile far longer than a step, is
// stopped by the script time-out like any runaway script: the battle ends with the run's report.
TEST(SimScripts, ASkillCompilingAHugeTextAgainAndAgainEndsWithTheTimeOutReport) {
    SimGame game;
    game.character("甲", "a",
                   {{5, "P1",
                     authorPassive("P1", "9", "Spin()",
                                   "Function Spin()\r\n"
                                   "  Dim code\r\n"
                                   "  code = String(1900000, \":\")\r\n"
                                   "  Do\r\n"
                                   "    ExecuteGlobal code\r\n"
                                   "  Loop\r\n"
                                   "End Function\r\n")}});
    // A second of time-out stops it as ten would.
    std::vector<std::string> args = kShortBattle;
    args.insert(args.end(), {"--script-time-out", "1000"});
    const SimGame::Run run = game.run(args);
    EXPECT_EQ(run.status, 3);
    const auto [notes, report] = quorvel::test::splitReport(run.err);
    EXPECT_EQ(report, "執行階段錯誤(03-2-2[2-5])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(6000):Script timed out\n");
    EXPECT_NE(notes.find("line 16: Script timed out (error 6000)"), std::string::npos) << notes;
}

// A skill that gives a buff k times whenever any status is added raises that event again k times
// over, ten events deep: k = 2 is a thousand runs, k = 6 would be tens of millions. Each run is
// quick, but the chain the skill's run at 9 started goes past its bound of runs (the game's, or a
// smaller one set for the test), and, where its lists also draw and destroy cards, past its bound
// of time waiting for the screen long before: the battle ends with the chain's report, which names
// the run that started it.
TEST(SimScripts, AFanOutOfNestedEventsEndsWithTheChainsReport) {
    struct Case {
        const char* name;
        std::string each;  // what the list does once, k times over
        int k;
        const char* bound;  // "" where the battle plays on
        std::vector<std::string> more;  // further arguments
    };
    const std::vector<Case> cases = {
        {"two buffs", "PersonAddBuff#1,1,FAN,1,3=", 2, "", {}},
        {"two buffs, 500 runs at most", "PersonAddBuff#1,1,FAN,1,3=", 2, "500 script runs", {"--chain-runs", "500"}},
        {"six buffs", "PersonAddBuff#1,1,FAN,1,3=", 6, "200000 script runs", {}},
        {"five draws, discards and buffs", "AtkingDrawCards#1,1,1=AtkingDestroyCards#1,1=PersonAddBuff#1,1,FAN,1,3=", 5,
         "30 minutes of waits for the screen", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimGame game;
        game.write("Buff/fan.qvevsbf", "Function main(n)\r\n If n = 1 Then main = \"FAN\"\r\nEnd Function\r\n");
        std::string gives;
        for (int i = 0; i < c.k; ++i) gives += c.each;
        game.character("甲", "a", {{5, "P1", authorPassive("P1", "9#76", "\"AtkingTurnOnOff#1=" + gives + "\"")}});
        game.character("乙", "b", {});
        std::vector<std::string> args = {"--seed", "1", "--team", "1", "--us", "甲", "--com", "乙", "--turns", "2"};
        args.insert(args.end(), c.more.begin(), c.more.end());
        const SimGame::Run run = game.run(args);
        if (std::string(c.bound).empty()) {
            EXPECT_EQ(run.status, 0) << run.err;
            continue;
        }
        EXPECT_EQ(run.status, 3);
        const auto [notes, report] = quorvel::test::splitReport(run.err);
        EXPECT_EQ(report, "執行階段錯誤(03-2-2[2-5])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(0):the chain of events this run "
                          "started went past its bound of " + std::string(c.bound) + "\n");
        EXPECT_NE(notes.find("script error: passive skill 5 \"P1\" of side 1 slot 1 (a), file " +
                             (game.root() / "character" / "a" / "P1.qvevs").string() +
                             ": its run at event 9 started a chain that went past its bound: "),
                  std::string::npos)
            << notes;
    }
}

// The battle goes on while a command waits: here the move step's time runs out while a player's
// skill rolls its dice twelve times at a card played (44), drawing after each roll (62), and the
// move's resolution (2 to 8) draws for the other side, one of them while a draw at 62 waits. Each
// draw goes on with its own cards: none takes the other's landing for its own (which left the
// draw at 62 waiting for ever once the deck had run dry), and the battle plays to its end.
TEST(SimScripts, ADrawOfAnEventRaisedWhileAnotherDrawWaitsLeavesItItsCards) {
    SimGame game;
    game.character("甲", "a",
                   {{5, "P1",
                     authorPassive("P1", "0#44#62#2#3#4#70#71#5#6#7#8", "Answer(oNs)",
                                   "Function Answer(code)\r\n"
                                   "  Dim i: Answer = \"AtkingTurnOnOff#1=\"\r\n"
                                   "  Select Case code\r\n"
                                   "    Case 0\r\n"
                                   "    Case 44: For i = 1 To 12: Answer = Answer & \"BattleStartDice#1=\": Next\r\n"
                                   "    Case 62: Answer = Answer & \"AtkingDrawCards#1,1,60=\"\r\n"
                                   "    Case Else: Answer = Answer & \"AtkingDrawCards#2,1,5=\"\r\n"
                                   "  End Select\r\n"
                                   "End Function\r\n")}});
    game.character("乙", "b", {});
    const SimGame::Run run = game.run({"--seed", "1", "--team", "1", "--us", "甲", "--com", "乙", "--turns", "2", "--trace"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("|   run 62 side 1 passive P1\n"
                           "|   done AtkingTurnOnOff(1)\n"
                           "|     run 8 side 1 passive P1\n"
                           "|     done AtkingTurnOnOff(1)\n"
                           "|     done AtkingDrawCards(2,1,5)\n"
                           "|   done AtkingDrawCards(1,1,60)\n"),
              std::string::npos)
        << run.out;
}

// The battle goes on while a command waits, and so does the computer's card play: here the
// player's first card of the fight (42) rolls its skill's dice ten times, and after the last roll
// (62) the skill discards the computer's hand card by card while the computer plays its cards.
// A discard writes its own word over the one the computer's played card leaves for the hand to
// report when it has closed up; the play goes on all the same, where it used to wait for ever
// with only the player's automatic play ticking. Several seeds, so that a discard falls while a
// played card is still settling.
TEST(SimScripts, TheComputersCardPlayGoesOnWhenACommandTakesACardFromItsHandMeanwhile) {
    SimGame game;
    game.character("甲", "a",
                   {{5, "P1",
                     authorPassive("P1", "0#42#62", "Answer(oNs, pages)",
                                   "Dim rolled, rolls\r\n"
                                   "Function Answer(code, pages)\r\n"
                                   "  Dim i, r: Answer = \"AtkingTurnOnOff#1=\"\r\n"
                                   "  Select Case code\r\n"
                                   "    Case 42\r\n"
                                   "      If Not rolled Then rolled = True: For i = 1 To 10: Answer = Answer & \"BattleStartDice#1=\": Next\r\n"
                                   "    Case 62\r\n"
                                   "      rolls = rolls + 1\r\n"
                                   "      If rolls = 10 Then\r\n"
                                   "        For r = 1 To UBound(pages, 1)\r\n"
                                   "          If pages(r, 5) = 2 And pages(r, 6) = 1 Then Answer = Answer & \"AtkingDestroyCards#2,\" & r & \"=\"\r\n"
                                   "        Next\r\n"
                                   "      End If\r\n"
                                   "  End Select\r\n"
                                   "End Function\r\n")}});
    game.character("乙", "b", {});
    for (const char* seed : {"1", "2", "3"}) {
        SCOPED_TRACE(seed);
        const SimGame::Run run = game.run({"--seed", seed, "--team", "1", "--us", "甲", "--com", "乙", "--brawl", "20",
                                           "--plan-size", "14", "--turns", "1"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out.find("no end:"), std::string::npos) << run.out;
    }
}

// Each script the battle runs at an event has its own time-out, whatever its siblings there took:
// four passive skills each taking two fifths of it play on. Each ends 0.6 s short of its time-out
// and together they pass it by as much, so that a busy machine's pauses decide neither way.
TEST(SimScripts, ScriptsRunAtOneEventEachHaveTheirOwnTimeOut) {
    std::vector<SimGame::Skill> skills;
    for (int skill = 5; skill <= 8; ++skill) {
        const std::string id = "P" + std::to_string(skill);
        skills.push_back({skill, id,
                          authorPassive(id, "0", "Slow()",
                                        "Function Slow()\r\n"
                                        "  Dim t: t = Timer\r\n"
                                        "  Do While Abs(Timer - t) < 0.4: Loop\r\n"
                                        "  Slow = \"\"\r\n"
                                        "End Function\r\n")});
    }
    SimGame game;
    game.character("甲", "a", skills);
    game.character("乙", "b", {});
    const SimGame::Run run = game.run(
        {"--seed", "1", "--team", "1", "--us", "甲", "--com", "乙", "--turns", "1", "--script-time-out", "1000"});
    EXPECT_EQ(run.status, 0) << run.err;
}

// A list whose commands take longer to carry out than the time-out (each keeps a text with the
// skill, which raises no event: what the commands' nested events take is their own runs') ends the
// battle with the report of the run that answered it, not of the next script the event asks (P2).
TEST(SimScripts, AListReadPastTheTimeOutIsLaidToTheRunThatAnsweredIt) {
    SimGame game;
    // Lit at its first run, the skill keeps a text half a million times at its second: carrying
    // that out takes some four time-outs where making it takes a fraction of one.
    game.character("甲", "a",
                   {{5, "P1",
                     authorPassive("P1", "9", "Keeps()",
                                   "Function Keeps()\r\n"
                                   "  Dim i: Keeps = \"AtkingInformationRecord#x=\"\r\n"
                                   "  For i = 1 To 19: Keeps = Keeps & Keeps: Next\r\n"
                                   "  Keeps = \"AtkingTurnOnOff#1=\" & Keeps\r\n"
                                   "End Function\r\n")},
                    {6, "P2", authorPassive("P2", "9", "\"\"")}});
    game.character("乙", "b", {});
    const SimGame::Run run = game.run(
        {"--seed", "1", "--team", "1", "--us", "甲", "--com", "乙", "--turns", "2", "--script-time-out", "300"});
    EXPECT_EQ(run.status, 3);
    const auto [notes, report] = quorvel::test::splitReport(run.err);
    EXPECT_EQ(report, "執行階段錯誤(03-2-2[2-5])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(6000):Script timed out\n");
    const std::string skill = "script error: passive skill 5 \"P1\" of side 1 slot 1 (a), file " +
                              (game.root() / "character" / "a" / "P1.qvevs").string() + ": ";
    EXPECT_EQ(notes.rfind(skill, 0), 0u) << notes;
    // Under a sanitizer the run may spend the time making its list; it is still the one blamed.
    EXPECT_TRUE(notes.find("at event 9: Script timed out (error 6000) while its list was read, at command ") !=
                    std::string::npos ||
                notes.find("at event 9, line ") != std::string::npos)
        << notes;
}

// The computer's questions while it weighs its cards each have their own time-out too: a skill
// taking a tenth of it to answer each plays on through the many questions of a decision (some
// twenty, twice the time-out together; each ends 0.9 s short of it, past a busy machine's pauses).
TEST(SimScripts, EachOfTheComputersQuestionsHasItsOwnTimeOut) {
    SimGame game;
    game.character("甲", "a", {});
    game.character("乙", "b",
                   {{1, "C1",
                     attackSkill("C1", "99",
                                 "  Dim t: t = Timer\r\n"
                                 "  Do While Abs(Timer - t) < 0.1: Loop\r\n"
                                 "  atking = \"EventActiveAIScore#\" & (tot(1, 1) + 2 * tot(1, 2) + 3 * tot(1, 3)) & \"=\"\r\n")}});
    const SimGame::Run run = game.run({"--seed", "1", "--team", "1", "--us", "甲", "--com", "乙", "--turns", "2",
                                       "--plan-size", "4", "--script-time-out", "1000", "--trace"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_GT(occurrences(run.out, "computer's question 99"), 10u) << run.out;
}

}  // namespace
}  // namespace quorvel::scripting::testing
