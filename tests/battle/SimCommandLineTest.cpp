/*
 * Runs the simulator binary at QUORVEL_SIM as a shell command and checks its command-line
 * contract. Bad arguments must give exit status 2, no standard output and a single error line that
 * begins with the program name. The same arguments must give the same transcript, byte for byte,
 * ending in a winner and a turn count. runSim collects standard output through popen and reads
 * standard error back from a temporary file.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// status stays -1 when popen fails or the child does not exit normally.
struct SimRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Single-quotes an argument for the shell and turns each quote inside it into '\'' (close, escaped
// quote, reopen), so spaces, newlines and non-ASCII text reach the program unchanged.
std::string quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

SimRun runSim(const std::vector<std::string>& args) {
    // One file per process: other builds on the machine may run this test at the same time.
    const std::string errFile =
        (std::filesystem::path(testing::TempDir()) / ("quorvel-sim-" + std::to_string(getpid()) + ".err")).string();
    std::string command = quoted(QUORVEL_SIM);
    for (const auto& arg : args) command += " " + quoted(arg);
    command += " 2>" + quoted(errFile);
    SimRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int raw = pclose(pipe);
    // pclose returns a wait status, not the exit code; a child killed by a signal counts as -1.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(errFile, std::ios::binary);
    std::stringstream text;
    text << err.rdbuf();
    run.err = text.str();
    std::filesystem::remove(errFile);
    return run;
}

TEST(SimCommandLine, BadArgumentsGetOneErrorLineAndStatusTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--seed", "x"},
        {"--seed", "1", "--team", "2"},
        {"--seed", "1", "--turns"},
        {"--seed", "1", "--frob", "1"},
        {"--seed", "1", "--us", "Nobody"},
        {"--seed", "1", "--team", "1", "--com", "No\nbody"},
    };
    for (const auto& args : cases) {
        const SimRun run = runSim(args);
        const std::string shown = args.empty() ? "(none)" : args.back();
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_TRUE(run.out.empty()) << shown;
        ASSERT_FALSE(run.err.empty()) << shown;
        // An rfind starting at position 0 can only match at the start, so this checks that the
        // message begins with the prefix.
        EXPECT_EQ(run.err.rfind("quorvel-sim: ", 0), 0u) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;  // exactly one line
    }
}

TEST(SimCommandLine, SameArgumentsGiveTheSameBattleByteForByte) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--seed", "12"},
          std::vector<std::string>{"--seed", "3", "--team", "1", "--us", "金鈴", "--turns", "2"}}) {
        // Two separate processes run with the same arguments, so the check also covers anything
        // that could differ from one process to the next.
        const SimRun first = runSim(args), second = runSim(args);
        ASSERT_EQ(first.status, 0) << first.err;
        EXPECT_TRUE(first.err.empty());
        EXPECT_EQ(first.out, second.out);
        // The transcript ends with the winner and the number of turns.
        const auto winnerAt = first.out.rfind("\nwinner: ");
        ASSERT_NE(winnerAt, std::string::npos);
        const std::string tail = first.out.substr(winnerAt + 1);
        EXPECT_TRUE(tail.rfind("winner: 1\nturns: ", 0) == 0 || tail.rfind("winner: 2\nturns: ", 0) == 0) << tail;
        EXPECT_EQ(tail.back(), '\n');
    }
    const SimRun limited = runSim({"--seed", "3", "--team", "1", "--us", "金鈴", "--turns", "2"});
    // stoi reads the count after the last "turns: " and stops at the newline; --turns 2 caps that
    // count.
    EXPECT_LE(std::stoi(limited.out.substr(limited.out.rfind("turns: ") + 7)), 2);
}

}  // namespace
