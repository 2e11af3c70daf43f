// vbsrun as a user runs it: a program whose output is read from a pipe.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/ProgramRun.h"

namespace {

// What a script echoes is printed as the script goes, not kept for its end: a script that echoes
// far more than an output buffer holds and then runs on (for minutes, up to its time-out) has
// those lines read while it still runs. Kept, they would come out only at its end; the test
// waits half a minute for them at most.
TEST(Vbsrun, PrintsWhatAScriptEchoesWhileItRuns) {
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / ("quorvel_vbsrun_echo_" + std::to_string(::getpid()) + ".vbs");
    std::ofstream(file) << "Dim i\nFor i = 1 To 20000\n  WScript.Echo String(99, \"x\")\nNext\nDo\nLoop\n";
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execl(QUORVEL_VBSRUN, QUORVEL_VBSRUN, "--timeout", "600", file.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    // Half of what it echoes: more than any buffer on the way holds.
    std::size_t read = 0;
    char buffer[65536];
    while (read < 1'000'000) {
        pollfd ready{out[0], POLLIN, 0};
        if (::poll(&ready, 1, 30'000) != 1) break;
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        read += static_cast<std::size_t>(n);
    }
    int status = 0;
    const pid_t ended = ::waitpid(child, &status, WNOHANG);
    ::kill(child, SIGKILL);
    if (ended == 0) ::waitpid(child, &status, 0);
    ::close(out[0]);
    std::filesystem::remove(file);
    EXPECT_GE(read, 1'000'000u);
    EXPECT_EQ(ended, 0) << "the lines came while the script ran";
}

// A time-out that is no whole number of seconds from 1 to a year is a wrong command line, not the
// default; a huge one would overflow the run's deadline and stop nothing.
TEST(Vbsrun, TakesATimeOutOfWholeSecondsOnly) {
    const std::string tag = std::to_string(::getpid());
    const std::filesystem::path dir = ::testing::TempDir();
    const std::filesystem::path file = dir / ("quorvel_vbsrun_timeout_" + tag + ".vbs");
    std::ofstream(file) << "WScript.Echo \"ran\"\n";
    const auto run = [&](const std::string& timeout) {
        return quorvel::test::runProgram(QUORVEL_VBSRUN, {"--timeout", timeout, file.string()},
                                         dir / ("quorvel_vbsrun_timeout_" + tag + ".err"));
    };
    for (const std::string taken : {"1", "600000", "31536000"}) {
        const quorvel::test::ProgramRun ran = run(taken);
        EXPECT_EQ(ran.status, 0) << taken << ": " << ran.err;
        EXPECT_EQ(ran.out, "ran\n") << taken;
    }
    for (const std::string refused :
         {"31536001", "abc", "0", "-1", "", "5s", "1.5", " 5", "99999999999999999999", "9223372036854775"}) {
        const quorvel::test::ProgramRun ran = run(refused);
        EXPECT_EQ(ran.status, 64) << refused;
        EXPECT_EQ(ran.out, "") << refused;
        EXPECT_EQ(ran.err, "vbsrun: --timeout takes whole seconds from 1 to 31536000, not \"" + refused + "\"\n");
    }
    std::filesystem::remove(file);
}

}  // namespace
