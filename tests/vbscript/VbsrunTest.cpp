// vbsrun as a user runs it: a program whose output is read from a pipe.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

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

}  // namespace
