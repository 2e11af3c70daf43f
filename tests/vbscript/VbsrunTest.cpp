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

// A script read as the game reads it: a byte Big5 does not have in a comment or a string is read as
// U+FFFD, named, and the script runs; in code the file cannot be read (66), at that line.
TEST(Vbsrun, ReadsBytesBig5DoesNotHaveAsTheGameDoes) {
    const std::string tag = std::to_string(::getpid());
    const std::filesystem::path dir = ::testing::TempDir();
    const std::filesystem::path file = dir / ("quorvel_vbsrun_big5_" + tag + ".vbs");
    const auto run = [&](const std::string& text) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        return quorvel::test::runProgram(QUORVEL_VBSRUN, {file.string()}, dir / ("quorvel_vbsrun_big5_" + tag + ".err"));
    };
    const std::string said = " holds bytes Big5 does not have";
    quorvel::test::ProgramRun ran = run("' Caf\xE9 time\r\nWScript.Echo \"Caf\xE9 \" & 1\r\n");
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, "Caf\xEF\xBF\xBD 1\n");
    EXPECT_EQ(ran.err, file.string() + ": read as Big5, line 1" + said +
                           ", each read as \"\xEF\xBF\xBD\" (saved as Windows-1252? save it as UTF-8); 1 more line holds "
                           "such bytes\n");
    ran = run("' Caf\xE9 time\r\nDim caf\xE9 \r\n");
    EXPECT_EQ(ran.status, 66);
    EXPECT_EQ(ran.err, file.string() + ": text is neither UTF-8, UTF-16 nor Big5: read as Big5, line 2" + said +
                           " (saved as Windows-1252? save it as UTF-8)\n");
    std::filesystem::remove(file);
}

}  // namespace
