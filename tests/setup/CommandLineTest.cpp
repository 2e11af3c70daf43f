/*
 * Tests the helpers that turn the program's arguments into one line, decide from that line whether
 * wine mode is asked for, name every other argument as ignored, and give a folder path exactly one
 * trailing separator.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup/CommandLine.h"

namespace quorvel {
namespace {

// Wine mode needs a slash somewhere in the line and "wine" as a whole piece between slashes or
// line ends, matched case for case with no trailing space.
TEST(CommandLine, WineModeNeedsASlashAndTheExactWord) {
    struct Case {
        const char* line;
        bool wine;
    };
    for (const Case& c :
         {Case{"/wine", true}, Case{"x/wine/y", true}, Case{"wine/", true}, Case{"wine", false}, Case{"/Wine", false},
          Case{"/WINE", false}, Case{"/wine ", false}, Case{"", false}, Case{"/", false}, Case{"//wine//", true}}) {
        EXPECT_EQ(wineModeRequested(c.line), c.wine) << '"' << c.line << '"';
    }
}

TEST(CommandLine, ArgumentsJoinWithoutTheProgramName) {
    const char* argv[] = {"quorvel", "a/wine", "b"};
    // argv[0] is skipped and the rest are joined by single spaces, so an argc of 1 gives an empty
    // line.
    EXPECT_EQ(commandLineOf(3, argv), "a/wine b");
    EXPECT_EQ(commandLineOf(1, argv), "");
}

// What the game reads of its arguments is "/wine"; the rest is named as ignored.
TEST(CommandLine, EveryArgumentButTheWineModeIsNamedAsIgnored) {
    struct Case {
        std::vector<const char*> args;
        std::vector<std::string> ignored;
    };
    const Case cases[] = {
        {{}, {}},
        {{"/wine"}, {}},
        {{"x/wine/y"}, {}},
        {{"--data", "X"}, {"--data", "X"}},
        {{"--data", "X", "/wine"}, {"--data", "X"}},
        // The line's last piece is "wine --data X": no wine mode, so "/wine" is not read either.
        {{"/wine", "--data", "X"}, {"/wine", "--data", "X"}},
        {{"wine"}, {"wine"}},
        {{"/Wine"}, {"/Wine"}},
    };
    for (const Case& c : cases) {
        // The program name goes first, as main receives it, so each case lists only the user's
        // arguments.
        std::vector<const char*> argv{"quorvel"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(ignoredArguments(static_cast<int>(argv.size()), argv.data()), c.ignored)
            << commandLineOf(static_cast<int>(argv.size()), argv.data());
    }
    // Each ignored argument is quoted on its own, in order, before the fixed explanation.
    EXPECT_EQ(ignoredArgumentsLine({"--data", "X"}),
              "quorvel: ignored \"--data\" \"X\": the game reads only /wine from its command line and plays from the "
              "folder it lies in (--help tells more)\n");
}

TEST(CommandLine, FolderGetsOneTrailingSeparator) {
    // A separator is added only when the path does not already end in one, so "/" stays as it is.
    EXPECT_EQ(withTrailingSeparator("/opt/quorvel"), "/opt/quorvel/");
    EXPECT_EQ(withTrailingSeparator("/"), "/");
    EXPECT_EQ(withTrailingSeparator("/opt/quorvel/"), "/opt/quorvel/");
}

}  // namespace
}  // namespace quorvel
