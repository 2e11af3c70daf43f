#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../support/CommaLocale.h"
#include "../support/PicturelessGame.h"
#include "../support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

using BoardRun = quorvel::test::ProgramRun;

// Runs the board without a screen, with any further environment settings ("NAME=value"); a board
// that hangs is stopped at the program's time limit, so the test fails instead, naming it. Far past
// what any case takes on a busy machine: a case's verdict is its own limit's, never this one's.
BoardRun runBoard(const std::vector<std::string>& args, const std::vector<std::string>& environment = {}) {
    std::vector<std::string> command = environment;
    for (const char* rest : {"QT_QPA_PLATFORM=offscreen", QUORVEL_BOARD}) command.push_back(rest);
    command.insert(command.end(), args.begin(), args.end());
    return quorvel::test::runProgram(
        "env", command, fs::path(testing::TempDir()) / ("quorvel-board-" + std::to_string(getpid()) + ".err"));
}

// A character whose passive skill lights itself at the first deal and fails at the move step that
// follows: in the middle of the battle, after the match has started cleanly.
void writeFaultyCharacter(const fs::path& root, const std::string& atMoveStep) {
    fs::create_directories(root / "character" / "faulty");
    std::ofstream(root / "character" / "faulty.qveci") << "Q4VX435S\nMenuName=Faulty\nMenuList=LV1\nEndFirst\n"
                                                          "personengname=faulty\natkingname(5)=FT=f.qvevs\n"
                                                          "StartPerson=LV1=Faulty\npersonhp=10\nEndPerson\n";
    std::ofstream(root / "character" / "faulty" / "f.qvevs")
        << "Function main(n)\n main = \"\"\n If n = 1 Then main = \"FT\"\n If n = 2 Then main = \"0#1\"\n"
           " If n = 3 Then main = \"Faulty\"\nEnd Function\n"
           "Function passive(oNs, P, C, T, BF, BS, K, KF, H, V, A, oPersonType, S)\n passive = \"\"\n"
           " If oNs = 0 And K(5, 1) <> 1 Then passive = \"AtkingTurnOnOff#1=\"\n"
           " If oNs = 1 Then "
        << atMoveStep << "\nEnd Function\n";
}

// A character whose passive skill lights itself at the first deal and listens besides to the
// events `events` lists ("45", "1#76"), where `answer` (VBScript that may set `passive`) runs; with
// a buff, "Spark", for it to give.
void writePassiveCharacter(const fs::path& root, const std::string& events, const std::string& answer) {
    fs::create_directories(root / "character" / "skilled");
    fs::create_directories(root / "Buff");
    std::ofstream(root / "character" / "skilled.qveci") << "Q4VX435S\nMenuName=Skilled\nMenuList=LV1\nEndFirst\n"
                                                           "personengname=skilled\natkingname(5)=SK=s.qvevs\n"
                                                           "StartPerson=LV1=Skilled\npersonhp=10\npersonatk=2\n"
                                                           "persondef=1\nEndPerson\n";
    std::ofstream(root / "character" / "skilled" / "s.qvevs")
        << "Function main(n)\n main = \"\"\n If n = 1 Then main = \"SK\"\n If n = 2 Then main = \"0"
        << (events.empty() ? "" : "#" + events) << "\"\n If n = 3 Then main = \"Skilled\"\nEnd Function\n"
        << "Function passive(oNs, P, C, T, BF, BS, K, KF, H, V, A, oPersonType, S)\n Dim i\n passive = \"\"\n"
           " If oNs = 0 And K(5, 1) <> 1 Then passive = \"AtkingTurnOnOff#1=\"\n"
        << answer << "\nEnd Function\n";
    std::ofstream(root / "Buff" / "spark.qvevsbf") << "Function main(n)\n main = \"\"\n If n = 1 Then main = \"Spark\"\n"
                                                       "End Function\n";
}

// A character whose one active skill, asked by the computer weighing its cards (event 99), runs
// `question` (VBScript), by default computing for ever.
void writeThinkingCharacter(const fs::path& root, const std::string& question = " Do\n Loop") {
    fs::create_directories(root / "character" / "thinker");
    std::ofstream(root / "character" / "thinker.qveci") << "Q4VX435S\nMenuName=Thinker\nMenuList=LV1\nEndFirst\n"
                                                           "personengname=thinker\natkingname(1)=TH=t.qvevs\n"
                                                           "StartPerson=LV1=Thinker\npersonhp=10\npersonatk=2\n"
                                                           "persondef=1\nEndPerson\n";
    std::ofstream(root / "character" / "thinker" / "t.qvevs")
        << "Function main(n)\n main = \"\"\n Select Case n\n  Case 1: main = \"TH\"\n  Case 2: main = \"99\"\n"
           "  Case 3: main = \"Thinker\"\n  Case 4: main = \"think#1\"\n  Case 5: main = \"all#111\"\n"
           "  Case 6: main = \"x#A11\"\n  Case 7: main = \"a#b#c\"\n End Select\nEnd Function\n"
           "Function atking(oNs, P, C, T, BF, BS, K, KF, V, A, S, St)\n atking = \"\"\n"
        << question << "\nEnd Function\n";
}

// The lines that say how a battle ended: its winner and its turns.
std::string outcome(const std::string& out) {
    std::string lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("winner: ") || line.starts_with("turns: ")) lines += line + "\n";
    return lines;
}

// Both ways the board plays, in virtual time up to a moment and on the real clock, and both kinds
// of error: the report is shown and the board ends with status 3, as quorvel-sim does.
TEST(BoardCommandLine, AnErrorMidBattleIsReportedAndEndsWithStatusThree) {
    struct Case {
        const char* atMoveStep;
        std::vector<std::string> play;
        const char* report;
        const char* kind;  // of the note before the report
        const char* note;  // what follows the script's file in it
    };
    const Case cases[] = {
        {"passive = 1 / 0",
         {"--show-at", "end"},
         "執行階段錯誤(03-2-2[2-5])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(11):Division by zero\n",
         "script",
         "passive at event 1, line 10: Division by zero (error 11)"},
        {"passive = \"NoSuchCommand#1=\"",
         {},
         "執行階段錯誤(04-1-Run-CommadNotFound[NoSuchCommand]-0)：\n指令於執行時發生錯誤。\n\n(0):\n",
         "command",
         "at event 1, command 1 of its list, \"NoSuchCommand#1\", is no command: \"NoSuchCommand\" is none of the 51 "
         "names (names are compared exactly); the whole list: \"NoSuchCommand#1=\""},
    };
    for (const Case& c : cases) {
        const fs::path root = fs::path(testing::TempDir()) / ("quorvel-board-data-" + std::to_string(getpid()));
        fs::remove_all(root);
        writeFaultyCharacter(root, c.atMoveStep);
        std::vector<std::string> args = {"--seed", "1", "--team", "1", "--data", root.string()};
        args.insert(args.end(), c.play.begin(), c.play.end());
        const BoardRun run = runBoard(args);
        fs::remove_all(root);
        EXPECT_EQ(run.status, 3) << c.atMoveStep << "\n" << run.err;
        // The report is the last word (the platform may say other things before it); right before
        // it, the note that names the script and what went wrong in it.
        const std::string note = std::string(c.kind) +
                                 " error: passive skill 5 \"FT\" of side 1 slot 1 (faulty), file " +
                                 (root / "character" / "faulty" / "f.qvevs").string() + ": " + c.note + "\n";
        EXPECT_TRUE(run.err.ends_with(note + c.report)) << run.err;
    }
}

// A player whose desktop writes "1,5" starts the board: a skill that computes with decimals gets
// the numbers it gets everywhere. The skill shows them as the name of a command the game does not
// know, so the board's report carries them out of the window.
TEST(BoardCommandLine, ASkillComputesWithDecimalsUnderACommaLocale) {
    { const quorvel::test::CommaLocale installed; }
    const fs::path root = fs::path(testing::TempDir()) / ("quorvel-board-decimals-" + std::to_string(getpid()));
    fs::remove_all(root);
    writeFaultyCharacter(root,
                         "passive = \"Computed:\" & CStr(1.5 * CDbl(\"3.5\")) & \":\" & Round(2.567, 2) & \":\" & "
                         "CStr(2.25) & \":\" & (0.5 + \"0.75\") & \":\" & IsNumeric(\"2.5\") & \"#1=\"");
    const BoardRun run = runBoard(
        {"--seed", "1", "--team", "1", "--data", root.string(), "--show-at", "end"},
        {std::string("LANG=") + quorvel::test::kCommaLocale, std::string("LC_ALL=") + quorvel::test::kCommaLocale});
    fs::remove_all(root);
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_TRUE(
        run.err.ends_with("執行階段錯誤(04-1-Run-CommadNotFound[Computed:5.25:2.57:2.25:1.25:True]-0)：\n"
                          "指令於執行時發生錯誤。\n\n(0):\n"))
        << run.err;
}

// A card file the scan refused is named with why before the error it leads to.
TEST(BoardCommandLine, ARefusedCardFileIsNamedWithWhy) {
    const fs::path root = fs::path(testing::TempDir()) / ("quorvel-board-refused-" + std::to_string(getpid()));
    fs::remove_all(root);
    writeFaultyCharacter(root, "passive = \"\"");
    std::ofstream(root / "character" / "tide.qveci") << "Q4VX435S\nMenuName=\nMenuList=LV1\nEndFirst\n";
    const BoardRun run = runBoard({"--seed", "1", "--team", "1", "--us", "Tidecaller", "--data", root.string()});
    fs::remove_all(root);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.ends_with("quorvel-board: refused " + (root / "character" / "tide.qveci").string() +
                                  ": the MenuName line names no character\n"
                                  "quorvel-board: unknown character: \"Tidecaller\" (names are compared exactly; "
                                  "the characters are \"Faulty\"); 1 card file or folder was refused, named above with why\n"))
        << run.err;
}

// --show-at move holds where its help says: both sides' move cards on the fields, the computer's
// turned face up in the window; a battle that ends before such a move step holds at its end and
// says so.
TEST(BoardCommandLine, ShowAtMoveHoldsWithBothSidesMoveCardsShown) {
    const std::regex shown(R"(held at \d+ ms, turn \d+; the fields show [1-9]\d* of your cards and [1-9]\d* of )"
                           R"(the computer's, 0 of them face down\n)");
    for (const char* team : {"1", "3"}) {
        const BoardRun run = runBoard({"--seed", "1", "--team", team, "--show-at", "move", "--close-after", "0"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(std::regex_match(run.out, shown)) << team << "v" << team << ": " << run.out;
    }
    // A battle that ends before the moment holds at its end page, as --show-at end does.
    const BoardRun ended = runBoard({"--seed", "2", "--team", "1", "--show-at", "move", "--close-after", "0"});
    EXPECT_EQ(ended.status, 0) << ended.err;
    EXPECT_TRUE(ended.out.ends_with("; the battle has ended\n")) << ended.out;
    const BoardRun end = runBoard({"--seed", "2", "--team", "1", "--show-at", "end", "--close-after", "0"});
    EXPECT_EQ(end.status, 0) << end.err;
    EXPECT_EQ(ended.out, end.out) << "held at the end page's moment";
}

// Started from a shell without a display, the board says so in the game's words, with its own name
// and status, where Qt would abort.
TEST(BoardCommandLine, WithoutADisplayItSaysSoAndEndsWithItsOwnStatus) {
    const BoardRun run = quorvel::test::runProgram(
        "env", {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM", "timeout", "60", QUORVEL_BOARD, "--seed", "1"},
        fs::path(testing::TempDir()) / ("quorvel-board-" + std::to_string(getpid()) + ".err"));
    EXPECT_EQ(run.status, 69) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "quorvel-board: the game's window needs a display and none is set: start it in a desktop session, or "
              "name one in DISPLAY (for example DISPLAY=:0 quorvel-board) or WAYLAND_DISPLAY\n");
}

// The board takes the runner's battle options, told in the same words, and its own --show-at.
TEST(BoardCommandLine, HelpAndAnUnknownOptionPrintTheUsageWithTheRunnersBattleOptions) {
    const BoardRun sim = quorvel::test::runProgram(
        QUORVEL_SIM, {"--help"}, fs::path(testing::TempDir()) / ("quorvel-sim-" + std::to_string(getpid()) + ".err"));
    const auto from = sim.out.find("  --seed N"), to = sim.out.find("  --trace");
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos) << sim.out;
    const std::string battleOptions = sim.out.substr(from, to - from);

    for (const char* help : {"--help", "-h"}) {
        const BoardRun run = runBoard({help});
        EXPECT_EQ(run.status, 0) << help;
        EXPECT_EQ(run.out.rfind("usage: quorvel-board --seed N [OPTION]...\n", 0), 0u) << run.out;
        EXPECT_NE(run.out.find(battleOptions), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("  --show-at move|dice|end|MS\n"), std::string::npos) << run.out;
        // A report waits in its dialog: the status comes with its OK.
        EXPECT_NE(run.out.find("3 on a script or command error: the report is\nprinted on stderr and shown in a dialog, "
                               "and the program ends when its OK is pressed\n"),
                  std::string::npos)
            << run.out;
    }
    const BoardRun unknown = runBoard({"--seed", "1", "--frob"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.err.ends_with("quorvel-board: unknown argument: --frob\n" + runBoard({"-h"}).out))
        << unknown.err;
    // The board shows the battle; tracing it is quorvel-sim's, and is not silently passed over.
    for (const char* trace : {"--trace", "--deep-trace"}) {
        std::vector<std::string> args = {"--seed", "1", trace};
        if (std::string(trace) == "--deep-trace") args.push_back("t.txt");
        const BoardRun traced = runBoard(args);
        EXPECT_EQ(traced.status, 2) << trace;
        EXPECT_EQ(traced.err,
                  "quorvel-board: --trace and --deep-trace are quorvel-sim's; play the same battle "
                  "there to trace it\n")
            << traced.err;
    }
}

// The window leaves the place of a picture that is not there blank and names the file once on
// stderr, however often it is shown, as quorvel-sim does.
TEST(BoardCommandLine, EachMissingPictureIsNamedOnceOnStderr) {
    const fs::path root = fs::path(testing::TempDir()) / ("quorvel-board-pictures-" + std::to_string(getpid()));
    fs::remove_all(root);
    const std::vector<std::string> missing = quorvel::test::writePicturelessGame(root);
    const BoardRun run = runBoard(
        {"--seed", "1", "--team", "1", "--us", "甲", "--com", "乙", "--data", root.string(), "--show-at", "end"});
    fs::remove_all(root);
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(quorvel::test::pictureLines(run.err), missing);
}

// The lines of stderr that tell an author what the battle left out: notes and pictures.
std::vector<std::string> authorLines(const std::string& err) {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("script note: ") || line.starts_with("picture not ")) lines.push_back(line);
    return lines;
}

// What the battle refuses of a list, and a portrait a skill names, the window tells on stderr as
// quorvel-sim does, in the same words, each once: both sides play Skilled, whose lit skill answers
// the case's list at every deal after the first.
TEST(BoardCommandLine, RefusedCommandsAndAFightsPortraitAreNamedAsHeadless) {
    struct Case {
        const char* what;
        std::string list;
        std::string said;  // what follows "…: " for side 1's skill; {root} for the game folder
    };
    const std::string skill =
        "passive skill 5 \"SK\" of side 1 slot 1 (skilled), file {root}/character/skilled/s.qvevs: ";
    const auto refused = [&](const std::string& command, const std::string& why) {
        return "script note: " + skill + "at event 0, command 1 of its list, \"" + command + "\", was skipped: " + why +
               "; the whole list: \"" + command + "=\"";
    };
    const Case cases[] = {
        {"a command at an event where it does not run",
         "PersonTotalDiceControl#1,1,2=", refused("PersonTotalDiceControl#1,1,2", "not at this event")},
        {"a comma inside a message", "BattleSendMessage#Hello, world=",
         refused("BattleSendMessage#Hello, world",
                 "takes 1 field(s), not 2: \",\" separates the fields, so no field can hold one")},
        {"a buff no buff script answers", "PersonAddBuff#2,1,Sprak,1,2=",
         refused("PersonAddBuff#2,1,Sprak,1,2", "no buff script is named \"Sprak\" (did you mean \"Spark\"?)")},
        {"a status's end given by a skill",
         "ActualStatusEnd#0=", refused("ActualStatusEnd#0", "only an actual status may")},
        {"a fight's portrait that is not there", "PersonChangeBattleImage#1,gif\\nobody.png=",
         "picture not found: \"gif\\nobody.png\" ({root}/gif/nobody.png)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path root = fs::path(testing::TempDir()) / ("quorvel-board-refused-" + std::to_string(getpid()));
        fs::remove_all(root);
        writePassiveCharacter(root, "", " If oNs = 0 And K(5, 1) = 1 Then passive = \"" + c.list + "\"");
        std::vector<std::string> args = {"--seed", "1", "--team", "1", "--turn-limit", "4", "--data", root.string()};
        const BoardRun headless = quorvel::test::runProgram(
            QUORVEL_SIM, args, fs::path(testing::TempDir()) / ("quorvel-sim-" + std::to_string(getpid()) + ".err"));
        args.push_back("--fast-forward");
        const BoardRun window = runBoard(args);
        fs::remove_all(root);
        EXPECT_EQ(headless.status, 0) << headless.err;
        EXPECT_EQ(window.status, 0) << window.err;
        std::string said = c.said;
        for (auto at = said.find("{root}"); at != std::string::npos; at = said.find("{root}"))
            said.replace(at, 6, root.string());
        const std::vector<std::string> lines = authorLines(headless.err);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), said), 1) << headless.err;
        EXPECT_EQ(authorLines(window.err), lines) << window.err;
    }
}

// A picture the data names that the window could only hold by going past the budget of its
// pictures is named once on stderr, with what named it where the window knows it, and its place
// stays blank: here 甲's skill's cut-in, 5600 × 5600 pixels (125 MB decoded) made by the test,
// shown at its own size. 甲's portrait, as large, shows: the dice, the board's only place for it,
// show it at their size, and it is held at that size. The battle plays on as it did without them.
TEST(BoardCommandLine, APicturePastThePicturesBudgetIsNamedOnceOnStderr) {
    const fs::path root = fs::path(testing::TempDir()) / ("quorvel-board-budget-" + std::to_string(getpid()));
    fs::remove_all(root);
    std::vector<std::string> lines = quorvel::test::writePicturelessGame(root);
    QImage huge(5600, 5600, QImage::Format_Mono);
    huge.fill(1);
    fs::create_directories(root / "gif" / "a");
    for (const char* name : {"big.png", "cutin.png"})
        ASSERT_TRUE(huge.save(QString::fromStdString((root / "gif" / "a" / name).string()), "PNG"));
    const auto named = [&](const std::string& name) {
        return std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.rfind("picture not found: \"gif\\a\\" + name + "\" ", 0) == 0;
        });
    };
    // Named for the skill whose cut-in shows it, as a missing one is.
    const std::string skill = named("cutin.png")->substr(named("cutin.png")->find(", named by "));
    *named("cutin.png") = "picture not shown: \"gif\\a\\cutin.png\" (" + (root / "gif" / "a" / "cutin.png").string() +
                          "): its 5600 × 5600 pixels would take the pictures held past their 96 MB" + skill;
    lines.erase(named("big.png"));
    const BoardRun run = runBoard(
        {"--seed", "1", "--team", "1", "--us", "甲", "--com", "乙", "--data", root.string(), "--show-at", "end"});
    fs::remove_all(root);
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(quorvel::test::pictureLines(run.err), lines);
}

// The window ends a battle as headless does, with the same winner after as many turns, when the
// board plays it through its real battle screen on the virtual clock (--fast-forward): the sample
// characters, skills that reach the screen at moments the headless one passes over, such as dice
// rolled at card play, where no fight has an attacker yet, and a list of 400,000 lamp commands,
// whose reading takes headless a fraction of its time-out, however long the window's drawing of
// them takes (which is no script time, and reads no picture from disk at every command).
TEST(BoardCommandLine, TheWindowEndsABattleAsHeadlessDoes) {
    struct Case {
        const char* what;
        const char* events;  // the skill's events and its answer; none: the sample characters
        const char* answer;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"the sample characters", nullptr, nullptr, {"--seed", "2", "--team", "3", "--turn-limit", "6"}},
        {"dice at card play", "45", " If oNs = 45 Then passive = \"BattleStartDice#1=\"", {"--seed", "4", "--team", "1"}},
        {"a long list of lamps", "1", " If oNs = 1 Then passive = Replace(Space(400000), \" \", \"AtkingLineLight#1=\")",
         {"--seed", "1", "--team", "1", "--script-time-out", "30000"}},
    };
    for (const Case& c : cases) {
        const fs::path root = fs::path(testing::TempDir()) / ("quorvel-board-same-" + std::to_string(getpid()));
        fs::remove_all(root);
        std::vector<std::string> args = c.args;
        if (c.events) {
            writePassiveCharacter(root, c.events, c.answer);
            args.insert(args.end(), {"--data", root.string()});
        }
        const BoardRun headless = quorvel::test::runProgram(
            QUORVEL_SIM, args, fs::path(testing::TempDir()) / ("quorvel-sim-" + std::to_string(getpid()) + ".err"));
        args.push_back("--fast-forward");
        const BoardRun window = runBoard(args);
        fs::remove_all(root);
        EXPECT_EQ(headless.status, 0) << c.what << "\n" << headless.err;
        EXPECT_EQ(window.status, 0) << c.what << "\n" << window.err;
        EXPECT_NE(outcome(headless.out), "") << c.what;
        EXPECT_EQ(window.out, outcome(headless.out)) << c.what;
    }
}

// In the window the computer decides on a thread of its own, and its decision is bounded as
// headless, by a count the same on every machine: a skill that computes a tenth of the time-out
// at each of the computer's questions (over a hand of 8, a decision asks 128, 12.8 time-outs) lets
// the battle end in the window as headless, with the same winner; a decision past its bound of runs
// (50 set for the test) ends with its report in both.
TEST(BoardCommandLine, TheComputersDecisionIsBoundedInTheWindowAsHeadless) {
    struct Case {
        const char* what;
        const char* question;
        std::vector<std::string> args;
        int status;
        const char* report;  // what stderr ends with
    };
    const Case cases[] = {
        {"slow questions", " w = Timer\n Do While Abs(Timer - w) < 0.02\n Loop", {}, 0, ""},
        {"a bound of 50 runs", " w = Timer", {"--decision-runs", "50"}, 3,
         "(0):the computer's decision went past its bound of 50 script runs\n"},
    };
    for (const Case& c : cases) {
        const fs::path root = fs::path(testing::TempDir()) / ("quorvel-board-decision-" + std::to_string(getpid()));
        fs::remove_all(root);
        writeThinkingCharacter(root, std::string(c.question) + "\n If T(1, 1) + T(1, 5) > 4 Then atking = \"EventActiveAIScore#1,1=\"");
        std::vector<std::string> args = {"--seed", "3", "--team", "1", "--com", "Thinker", "--turn-limit", "1",
                                         "--plan-size", "14", "--challenge", "3", "--script-time-out", "200",
                                         "--data", root.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const BoardRun headless = quorvel::test::runProgram(
            QUORVEL_SIM, args, fs::path(testing::TempDir()) / ("quorvel-sim-" + std::to_string(getpid()) + ".err"));
        args.push_back("--fast-forward");
        const BoardRun window = runBoard(args);
        fs::remove_all(root);
        EXPECT_EQ(headless.status, c.status) << c.what << "\n" << headless.err;
        EXPECT_TRUE(headless.err.ends_with(c.report)) << c.what << "\n" << headless.err;
        EXPECT_EQ(window.status, c.status) << c.what << "\n" << window.err;
        EXPECT_TRUE(window.err.ends_with(c.report)) << c.what << "\n" << window.err;
        EXPECT_EQ(window.out, outcome(headless.out)) << c.what;
    }
}

// Closing the board's window ends it at once, whatever the battle waits for: a fan-out of nested
// events whose command lists wait for the screen's card animations, a skill that computes for ever
// on the window's thread, a row of short runs set off by nested events, the computer weighing its
// cards for ever, or a
// script's error report up on the screen, which the board then ends with as the report would. The close goes through the window system's queue, as the window manager's
// close button sends it, once the board stands in the wait the case means ("closing in …" on
// stderr): the board looks where it stands whenever it handles its events.
TEST(BoardCommandLine, ClosingTheWindowEndsTheBoardWhateverItWaitsFor) {
    struct Case {
        const char* what;
        const char* events;  // the passive skill's events and its answer; none: the computer thinking
        const char* answer;
        const char* wait;    // where the close comes (--close-in)
        int status;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"a command's wait for the screen", "1#76",
         " If oNs = 1 Then passive = \"PersonAddBuff#1,1,Spark,1,3=\"\n"
         " If oNs = 76 Then\n  For i = 1 To 5\n   passive = passive & "
         "\"AtkingDrawCards#1,1,1=AtkingDestroyCards#1,1=PersonAddBuff#1,1,Spark,1,3=\"\n  Next\n End If",
         "waits", 0, {}},
        {"a skill computing for ever", "", " If oNs = 0 Then\n  Do\n  Loop\n End If", "run", 0,
         {"--script-time-out", "3600000"}},
        {"a row of short runs", "1#76",
         " If oNs = 1 Then passive = \"PersonAddBuff#1,1,Spark,1,3=\"\n"
         " If oNs = 76 Then\n  w = Timer\n  Do While Abs(Timer - w) < 0.02\n  Loop\n  For i = 1 To 5\n"
         "   passive = passive & \"PersonAddBuff#1,1,Spark,1,3=\"\n  Next\n End If",
         "run", 0, {}},
        {"the computer thinking for ever", nullptr, nullptr, "thinking", 0, {"--script-time-out", "3600000"}},
        {"a report on the screen", "1", " If oNs = 1 Then passive = 1 / 0", "report", 3, {}},
    };
    for (const Case& c : cases) {
        const fs::path root = fs::path(testing::TempDir()) / ("quorvel-board-close-" + std::to_string(getpid()));
        fs::remove_all(root);
        if (c.events) writePassiveCharacter(root, c.events, c.answer);
        else writeThinkingCharacter(root);
        std::vector<std::string> args = {"--seed", "1", "--team", "1", "--data", root.string(), "--close-in", c.wait};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const BoardRun run = runBoard(args);
        fs::remove_all(root);
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.err;
        EXPECT_NE(run.err.find(std::string("closing in ") + c.wait + "\n"), std::string::npos) << c.what << "\n" << run.err;
    }
}

}  // namespace
