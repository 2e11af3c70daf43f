/*
 * Runs the built quorvel-sim as a child process and checks its command-line contract through the
 * status, stdout and stderr that runProgram returns. It covers bad arguments (status 2, one
 * prefixed line), the usage text, byte-for-byte repeatable battles, "| " trace lines that
 * otherwise leave the transcript alone, and a deep-trace file. It also covers a script error
 * (status 3 with its report) and the brawl and challenge settings, read back through a probe
 * character's passive skill. Temporary files and data folders carry the process id and are removed
 * after each run.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../support/ProgramRun.h"

namespace {

using SimRun = quorvel::test::ProgramRun;

// The error file's path depends only on the process id, so every call in one test process reuses
// it; the calls in each test run one after another.
SimRun runSim(const std::vector<std::string>& args) {
    // One file per process: other builds on the machine may run this test at the same time.
    return quorvel::test::runProgram(
        QUORVEL_SIM, args, std::filesystem::path(testing::TempDir()) / ("quorvel-sim-" + std::to_string(getpid()) + ".err"));
}

TEST(SimCommandLine, BadArgumentsGetOneErrorLineAndStatusTwo) {
    // Each case breaks one rule: no arguments, a seed that is no number, team 2 (the usage offers
    // 1 or 3), --turns with no value, an unknown name, a name with a newline, brawl 0 (below
    // 1..30) and a challenge that is no number.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--seed", "x"},
        {"--seed", "1", "--team", "2"},
        {"--seed", "1", "--turns"},
        {"--seed", "1", "--us", "Nobody"},
        {"--seed", "1", "--team", "1", "--com", "No\nbody"},
        {"--seed", "1", "--brawl", "0"},
        {"--seed", "1", "--challenge", "x"},
    };
    for (const auto& args : cases) {
        const SimRun run = runSim(args);
        // Failures are labelled by the last argument; the empty case needs its own label because
        // back() on an empty vector is undefined.
        const std::string shown = args.empty() ? "(none)" : args.back();
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_TRUE(run.out.empty()) << shown;
        ASSERT_FALSE(run.err.empty()) << shown;
        // rfind with position 0 only matches at the start, so this is a starts-with check.
        EXPECT_EQ(run.err.rfind("quorvel-sim: ", 0), 0u) << run.err;
        // find returns the first newline, which equals size()-1 only when that newline is the last
        // byte; for "quorvel-sim: x\n" (15 bytes) it is 14.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;  // exactly one line
    }
}

// Every option the runner reads is in its usage; asked for, the usage is all it prints, and an
// option it does not know is answered with the usage too.
TEST(SimCommandLine, HelpAndAnUnknownOptionPrintTheUsage) {
    // Both spellings must give status 0, an empty stderr and the same usage on stdout.
    for (const char* help : {"--help", "-h"}) {
        const SimRun run = runSim({help});
        EXPECT_EQ(run.status, 0) << help;
        EXPECT_TRUE(run.err.empty()) << run.err;
        EXPECT_EQ(run.out.rfind("usage: quorvel-sim --seed N [OPTION]...\n", 0), 0u) << run.out;
        for (const char* option :
             {"--seed N", "--team 1|3", "--us NAME", "--com NAME", "--turn-limit N", "--turns N", "--stage 1..14",
              "--plan-size 1..14", "--event-mode 1..4", "--event-rules 0|1", "--brawl 1..30", "--challenge 0..30",
              "--data FOLDER", "--script-time-out MS", "--trace", "--deep-trace FILE", "-h, --help"})
            EXPECT_NE(run.out.find(option), std::string::npos) << option;
        // Help placed after other options, and before an unknown one, still prints only the usage.
        EXPECT_EQ(runSim({"--seed", "1", "--team", "1", help, "--frob"}).out, run.out) << "help wins over what follows";
    }
    const SimRun unknown = runSim({"--seed", "1", "--frob", "1"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.out.empty());
    // The unknown-option answer is one error line followed by exactly the text --help writes to
    // stdout.
    EXPECT_EQ(unknown.err, "quorvel-sim: unknown argument: --frob\n" + runSim({"--help"}).out);
}

TEST(SimCommandLine, SameArgumentsGiveTheSameBattleByteForByte) {
    // One run uses only a seed; the other adds a team, a non-ASCII name and a turn limit.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--seed", "12"},
          std::vector<std::string>{"--seed", "3", "--team", "1", "--us", "金鈴", "--turns", "2"}}) {
        const SimRun first = runSim(args), second = runSim(args);
        ASSERT_EQ(first.status, 0) << first.err;
        EXPECT_TRUE(first.err.empty());
        EXPECT_EQ(first.out, second.out);
        // The transcript ends with the winner and the number of turns.
        const auto winnerAt = first.out.rfind("\nwinner: ");
        ASSERT_NE(winnerAt, std::string::npos);
        // The +1 skips the newline, so tail begins with "winner: ".
        const std::string tail = first.out.substr(winnerAt + 1);
        EXPECT_TRUE(tail.rfind("winner: 1\nturns: ", 0) == 0 || tail.rfind("winner: 2\nturns: ", 0) == 0) << tail;
        EXPECT_EQ(tail.back(), '\n');
    }
    const SimRun limited = runSim({"--seed", "3", "--team", "1", "--us", "金鈴", "--turns", "2"});
    // stoi stops at the newline after the number; with --turns 2 the count must be at most 2.
    EXPECT_LE(std::stoi(limited.out.substr(limited.out.rfind("turns: ") + 7)), 2);
}

TEST(SimCommandLine, TraceShowsEveryScriptRunAndCommandBetweenTheMessages) {
    const SimRun plain = runSim({"--seed", "4", "--team", "1", "--turns", "2"});
    const SimRun traced = runSim({"--seed", "4", "--team", "1", "--turns", "2", "--trace"});
    ASSERT_EQ(traced.status, 0) << traced.err;
    std::string withoutTrace;
    std::istringstream lines(traced.out);
    bool runs = false, commands = false;
    for (std::string line; std::getline(lines, line);) {
        // Lines without the "| " marker are the ordinary transcript, rebuilt here for the
        // comparison below.
        if (line.rfind("| ", 0) != 0) {
            withoutTrace += line + "\n";
            continue;
        }
        // Skips the spaces after the marker, so indented entries still match the prefixes below.
        const std::string entry = line.substr(line.find_first_not_of(' ', 2));
        runs |= entry.rfind("run 0 side 1 passive ", 0) == 0;
        // A command counts whether it ran ("done") or was skipped with a reason.
        commands |= entry.rfind("skip AtkingTurnOnOff(1): ", 0) == 0 || entry.rfind("done AtkingTurnOnOff(1)", 0) == 0;
    }
    EXPECT_TRUE(runs) << traced.out;
    EXPECT_TRUE(commands) << traced.out;
    // With the trace lines removed, the output must equal the untraced run, so tracing does not
    // alter the battle.
    EXPECT_EQ(withoutTrace, plain.out);
}

std::string readFile(const std::filesystem::path& path) {
    // Read in binary so the two deep traces are compared byte for byte.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SimCommandLine, DeepTraceRecordsTheScreenQueuesAndScriptArraysWithoutChangingTheBattle) {
    const std::filesystem::path deep =
        std::filesystem::path(testing::TempDir()) / ("quorvel-sim-deep-" + std::to_string(getpid()));
    // 3v3 with every event-card draw: changes, cut-ins and event-card steps all reach the screen.
    const std::vector<std::string> args{"--seed", "2", "--team", "3", "--event-mode", "3", "--trace"};
    std::vector<std::string> deepArgs = args;
    deepArgs.insert(deepArgs.end(), {"--deep-trace", deep.string()});
    const SimRun plain = runSim(args);
    // Both deep runs write the same path, so each file is read right after its own run.
    const SimRun first = runSim(deepArgs);
    const std::string trace = readFile(deep);
    const SimRun second = runSim(deepArgs);
    const std::string again = readFile(deep);
    // Removed before any ASSERT can end the test early and leave the file behind.
    std::filesystem::remove(deep);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, plain.out) << "recording must not change the battle";
    EXPECT_EQ(second.out, plain.out);
    EXPECT_TRUE(trace == again) << "the deep trace repeats byte for byte";

    std::istringstream lines(trace);
    long long last = 0;
    std::map<std::string, int> kinds;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        long long at = -1;
        std::string kind;
        // Each line is a virtual time, a kind and free text.
        fields >> at >> kind;
        // Times must not decrease; last starts at 0.
        ASSERT_GE(at, last) << "virtual time never goes back: " << line;
        last = at;
        ++kinds[kind];
        std::string text;
        std::getline(fields >> std::ws, text);
        if (kind == "script" && text.rfind("run ", 0) == 0) {
            // Twelve array digests of eight hex digits follow each run.
            const auto arrays = line.find(" arrays ");
            ASSERT_NE(arrays, std::string::npos) << line;
            // " arrays" is 7 characters, and each of the twelve digests takes a space plus eight
            // hex digits: 7 + 12 * 9 = 115 characters to the end of the line.
            EXPECT_EQ(line.size() - arrays, 7u + 12 * 9) << line;
        }
    }
    // operator[] gives 0 for a kind never seen, so a missing kind fails here.
    for (const char* kind : {"showMessage", "showCard", "slideCard", "slid", "alignCards", "aligned", "rollDice",
                             "rolled", "queue1", "queue2", "script", "showEndPage"})
        EXPECT_GT(kinds[kind], 0) << kind;

    const SimRun unwritable = runSim({"--seed", "2", "--deep-trace", "/nonexistent-folder/deep.txt"});
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_EQ(unwritable.err.rfind("quorvel-sim: cannot write the deep trace to /nonexistent-folder/deep.txt", 0), 0u)
        << unwritable.err;
}

TEST(SimCommandLine, AScriptErrorPrintsItsReportAndEndsWithStatusThree) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(testing::TempDir()) / ("quorvel-sim-data-" + std::to_string(getpid()));
    // Clears anything left by an earlier run with the same process id.
    fs::remove_all(root);
    fs::create_directories(root / "character" / "bad");
    // A one-level character whose passive skill 5 runs a script that divides by zero.
    std::ofstream(root / "character" / "bad.qveci") << "Q4VX435S\nMenuName=Bad\nMenuList=LV1\nEndFirst\n"
                                                      "personengname=bad\natkingname(5)=B5=b5.qvevs\n"
                                                      "StartPerson=LV1=Bad\npersonhp=10\nEndPerson\n";
    std::ofstream(root / "character" / "bad" / "b5.qvevs") << "Function main(n)\n main = 1 / 0\nEnd Function\n";
    const SimRun run = runSim({"--seed", "1", "--team", "1", "--data", root.string()});
    // Removed before the checks, which only read the captured output.
    fs::remove_all(root);
    EXPECT_EQ(run.status, 3);
    // The report is the last word; before it, what the report cannot say: the file and its line.
    EXPECT_EQ(run.err,
              "script error: passive skill 5 \"B5\" of side 1 slot 1 (bad), file " +
                  (root / "character" / "bad" / "b5.qvevs").string() +
                  ": main(3), line 2: Division by zero (error 11)\n"
                  "執行階段錯誤(03-1-4[1,5])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(11):Division by zero\n");
}

// The brawl and the challenge reach the battle as the settings window's boxes do: a passive skill
// of one character on both sides reports, at the first move step, its HP table, its record's HP
// cell (the scripts read both), both hand sizes and both hands: the deal and the turn's event card.
TEST(SimCommandLine, BrawlAndChallengeDealAndHealAsTheSettingsWindowDoes) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(testing::TempDir()) / ("quorvel-sim-probe-" + std::to_string(getpid()));
    // Also removes a folder left behind when an ASSERT in the loop ended an earlier run early.
    fs::remove_all(root);
    fs::create_directories(root / "character" / "probe");
    std::ofstream(root / "character" / "probe.qveci") << "Q4VX435S\nMenuName=Probe\nMenuList=LV1\nEndFirst\n"
                                                         "personengname=probe\natkingname(5)=PR=p.qvevs\n"
                                                         "StartPerson=LV1=Probe\npersonhp=10\nEndPerson\n";
    // main answers the name queries by n; passive turns skill 5 on at oNs 0 unless K(5, 1) is
    // already 1, and at oNs 1 with V(9) = 1 sends the message that the cases below look for.
    std::ofstream(root / "character" / "probe" / "p.qvevs")
        << "Function main(n)\n main = \"\"\n If n = 1 Then main = \"PR\"\n If n = 2 Then main = \"0#1\"\n"
           " If n = 3 Then main = \"Probe\"\nEnd Function\n"
           "Function passive(oNs, P, C, T, BF, BS, K, KF, H, V, A, oPersonType, S)\n passive = \"\"\n"
           " If oNs = 0 And K(5, 1) <> 1 Then passive = \"AtkingTurnOnOff#1=\"\n"
           " If oNs = 1 And V(9) = 1 Then passive = \"BattleSendMessage#hp \" & H(1, 1, 1) & \"/\" & H(1, 1, 2) & "
           "\" record \" & P(1, 1, 1, 3, 1) & \" size \" & V(19) & \"/\" & V(20) & \" hand \" & V(2) & \"/\" & V(4) & "
           "\"=\"\n"
           "End Function\n";
    struct Case {
        std::vector<std::string> options;
        const char* seen;  // what the player's side reports
    };
    // By default HP is 10 and both sizes are 5, with hands of 6 (size plus one). Brawl 7 makes HP
    // 99 and both sizes 7 (hands 8). Challenge 3 raises only the second size, to 8. With brawl 1
    // alongside it, both sizes are 1.
    const Case cases[] = {
        {{}, "hp 10/10 record 10 size 5/5 hand 6/6"},
        {{"--brawl", "7"}, "hp 99/99 record 99 size 7/7 hand 8/8"},
        {{"--challenge", "3"}, "hp 10/10 record 10 size 5/8 hand 6/9"},
        {{"--challenge", "3", "--brawl", "1"}, "hp 99/99 record 99 size 1/1 hand 2/2"},
    };
    for (const Case& c : cases) {
        // The seed stays fixed and one turn is enough to reach the first move step.
        std::vector<std::string> args = {"--seed", "5", "--team", "1", "--turns", "1", "--data", root.string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const SimRun run = runSim(args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(c.seen), std::string::npos) << c.seen << "\n" << run.out;
    }
    fs::remove_all(root);
}

}  // namespace
