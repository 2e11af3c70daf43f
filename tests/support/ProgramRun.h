#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Beside it (the time limit is linked into every test, the rest of the support is not).
#include "TimeLimit.h"

extern char** environ;

namespace quorvel::test {

// A program of the build run as a user runs it from a shell: what it printed on each stream and
// its exit status (-1 when it did not exit normally).
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
    bool pastItsLimit = false;  // stopped at its time limit (the test has failed, naming it)
};

// A program's time limit unless its caller gives another: its test's own limit, which stands well
// above the test's longest run (and so above any program's it starts), less the time the test needs
// to report it; a program that hangs then fails its test with its name, and the test goes on. Run
// by hand, without a limit of its own, a test gives its programs ten minutes.
inline std::chrono::seconds programTimeLimit() {
    constexpr int kToReport = 30;
    const int test = testTimeLimitSeconds();
    return std::chrono::seconds(test > 0 ? std::max(kToReport, test - kToReport) : 600);
}

inline std::string shellQuoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// errFile takes the standard error while the program runs; it is removed afterwards. Give each
// process a file of its own: other builds on the machine may run the same test at the same time.
// The program (looked up in PATH, as a shell does) runs in a process group of its own: past
// `limit` that group is stopped, whatever the program started, and the test fails naming the
// program and what it waited for.
inline ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::filesystem::path& errFile,
                             std::chrono::seconds limit = programTimeLimit()) {
    std::string command = shellQuoted(program);
    for (const auto& arg : args) command += " " + shellQuoted(arg);
    const WaitingFor waiting("the program " + command + " to end (its limit " + std::to_string(limit.count()) + " s)");
    ProgramRun run;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe for " << command << ": " << std::strerror(errno);
        return run;
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    const int spawned = ::posix_spawnp(&child, program.c_str(), &files, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    ::close(out[1]);
    if (spawned != 0) {
        // As a shell answers a command it cannot run.
        ::close(out[0]);
        run.status = 127;
        run.err = command + ": " + std::strerror(spawned) + "\n";
        std::filesystem::remove(errFile);
        return run;
    }
    const ChildGroup group(child);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const auto msLeft = [&] {
        return static_cast<int>(std::max<std::chrono::steady_clock::duration::rep>(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                   .count()));
    };
    const char* waitedFor = nullptr;
    char buffer[4096];
    for (;;) {
        pollfd ready{out[0], POLLIN, 0};
        const int polled = ::poll(&ready, 1, msLeft());
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) {
            waitedFor = "the end of its output";
            break;
        }
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        run.out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int raw = 0;
    for (;;) {
        const pid_t ended = waitedFor ? 0 : ::waitpid(child, &raw, WNOHANG);
        if (ended == child) break;
        if (ended < 0 && errno != EINTR) break;
        if (waitedFor || msLeft() == 0) {
            if (!waitedFor) waitedFor = "its exit after it closed its output";
            ::kill(-child, SIGKILL);
            ::waitpid(child, &raw, 0);
            run.pastItsLimit = true;
            ADD_FAILURE() << command << " ran past its time limit of " << limit.count()
                          << " s, waiting for " << waitedFor << "; its process group was stopped";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.status = !run.pastItsLimit && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(errFile, std::ios::binary);
    std::stringstream text;
    text << err.rdbuf();
    run.err = text.str();
    err.close();
    std::filesystem::remove(errFile);
    return run;
}

// A program's standard error after a script or command error: the report, which ends it, and
// the notes for the script's author before it.
struct ErrorOutput {
    std::string notes;
    std::string report;
};
inline ErrorOutput splitReport(const std::string& err) {
    const auto at = err.find("執行階段錯誤(");
    if (at == std::string::npos) return {err, ""};
    return {err.substr(0, at), err.substr(at)};
}

}  // namespace quorvel::test
