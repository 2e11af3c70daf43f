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

// `quorvel` started with arguments, in its window (the offscreen platform): Qt takes its own
// options first, and the game names on stderr only what is left and it does not read ("/wine" it
// reads, as the one piece between "/" marks: "/wine" last). Each row starts with an argument nobody
// reads, so that the line comes; the game is ended once it has said it (or has ended without it).
TEST(GameCommandLine, OnlyWhatNeitherQtNorTheGameReadsIsNamed) {
    // Starts the game, prints its first line of stderr that names what it ignores, and ends it.
    const char* script =
        "exec 3< <(exec timeout 60 env QT_QPA_PLATFORM=offscreen \"$@\" 2>&1 >/dev/null)\n"
        "game=$!\n"
        "while IFS= read -r line <&3; do\n"
        "  case $line in \"quorvel: ignored\"*) printf '%s\\n' \"$line\"; break;; esac\n"
        "done\n"
        "kill \"$game\" 2>/dev/null\n"
        "exit 0\n";
    struct Case {
        std::vector<std::string> args;
        const char* named;  // besides the row's first argument
    };
    const Case cases[] = {
        // Qt's
        {{"-platform", "offscreen"}, ""},
        {{"--platform", "offscreen"}, ""},
        {{"-reverse"}, ""},
        {{"-style", "Fusion"}, ""},
        {{"-style=Fusion"}, ""},
        {{"-stylesheet", "none.qss"}, ""},
        {{"-widgetcount"}, ""},
        {{"-qwindowgeometry", "640x480+10+10"}, ""},
        {{"-qwindowtitle", "Quorvel"}, ""},
        {{"-platformtheme", "none"}, ""},
        {{"-session", "none"}, ""},
        {{"-style", "Fusion", "/wine", "-reverse"}, ""},
        // the game's own
        {{"/wine"}, ""},
        // neither's
        {{"--data", "X"}, " \"--data\" \"X\""},
        {{"-styles", "-reverse", "-h2"}, " \"-styles\" \"-h2\""},
        {{"-platform", "offscreen", "frob", "-qwindowtitle", "T", "wine"}, " \"frob\" \"wine\""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"-c", script, "bash", QUORVEL_GAME, "left-over"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const quorvel::test::ProgramRun run = quorvel::test::runProgram(
            "bash", args, std::filesystem::path(testing::TempDir()) / ("quorvel-" + std::to_string(getpid()) + ".err"));
        std::string row;
        for (const std::string& arg : c.args) row += arg + " ";
        EXPECT_EQ(run.out, "quorvel: ignored \"left-over\"" + std::string(c.named) +
                               ": the game reads only /wine from its command line and plays from the "
                               "folder it lies in (--help tells more)\n")
            << row << "\n" << run.err;
    }
}

}  // namespace
