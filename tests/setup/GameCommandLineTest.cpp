#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "../support/ProgramRun.h"

namespace {

// `quorvel --help` from a shell without a display: the usage, and the end, before any window.
TEST(GameCommandLine, HelpPrintsTheUsageAndEndsWithoutADisplay) {
    for (const char* help : {"--help", "-h"}) {
        const quorvel::test::ProgramRun run = quorvel::test::runProgram(
            "env",
            {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM", "timeout", "60", QUORVEL_GAME, "/wine",
             help},
            std::filesystem::path(testing::TempDir()) / ("quorvel-" + std::to_string(getpid()) + ".err"));
        EXPECT_EQ(run.status, 0) << help << "\n" << run.err;
        EXPECT_EQ(run.out.rfind("usage: quorvel [/wine] [-h|--help]\n", 0), 0u) << run.out;
        EXPECT_NE(run.out.find("  -h, --help  print this and end\n"), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "");
    }
}

}  // namespace
