#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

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

// `quorvel` from a shell without a display, or with one named that is not there: one line of its
// own on what is missing and how to give it, and its own status, where Qt would abort (134).
TEST(GameCommandLine, WithoutADisplayItSaysSoAndEndsWithItsOwnStatus) {
    const auto run = [](const std::string& display) {
        std::vector<std::string> args{"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM"};
        if (!display.empty()) args.push_back("DISPLAY=" + display);
        args.insert(args.end(), {"timeout", "60", QUORVEL_GAME});
        return quorvel::test::runProgram(
            "env", args, std::filesystem::path(testing::TempDir()) / ("quorvel-" + std::to_string(getpid()) + ".err"));
    };
    const quorvel::test::ProgramRun none = run("");
    EXPECT_EQ(none.status, 69) << none.err;
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err,
              "quorvel: the game's window needs a display and none is set: start it in a desktop session, or name "
              "one in DISPLAY (for example DISPLAY=:0 quorvel) or WAYLAND_DISPLAY\n");

    // A display that no server serves: what Qt said about it first, then the game's line.
    const quorvel::test::ProgramRun absent = run(":59731");
    EXPECT_EQ(absent.status, 69) << absent.err;
    const std::string last =
        "\nquorvel: the game's window could not open on the display named (DISPLAY=:59731); Qt's lines above say why\n";
    ASSERT_GT(absent.err.size(), last.size()) << "Qt's lines come first: " << absent.err;
    EXPECT_EQ(absent.err.substr(absent.err.size() - last.size()), last) << absent.err;
}

// `quorvel --data X`: what the game does not read is named on stderr before anything else; the
// game goes on as it would without it.
TEST(GameCommandLine, ArgumentsItDoesNotReadAreNamed) {
    const quorvel::test::ProgramRun run = quorvel::test::runProgram(
        "env",
        {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM", "timeout", "60", QUORVEL_GAME, "--data",
         "X", "/wine"},
        std::filesystem::path(testing::TempDir()) / ("quorvel-" + std::to_string(getpid()) + ".err"));
    EXPECT_EQ(run.status, 69) << run.err;
    EXPECT_EQ(run.err.rfind(
                  "quorvel: ignored \"--data\" \"X\": the game reads only /wine from its command line and "
                  "plays from the folder it lies in (--help tells more)\nquorvel: the game's window needs a display",
                  0),
              0u)
        << run.err;
}

}  // namespace
