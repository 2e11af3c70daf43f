#include <gtest/gtest.h>

#include "setup/CommandLine.h"

namespace quorvel {
namespace {

TEST(CommandLine, WineModeNeedsASlashAndTheExactWord) {
    struct Case {
        const char* line;
        bool wine;
    };
    for (const Case& c : {Case{"/wine", true}, Case{"x/wine/y", true}, Case{"wine/", true}, Case{"wine", false},
                          Case{"/Wine", false}, Case{"/WINE", false}, Case{"/wine ", false}, Case{"", false},
                          Case{"/", false}, Case{"//wine//", true}}) {
        EXPECT_EQ(wineModeRequested(c.line), c.wine) << '"' << c.line << '"';
    }
}

TEST(CommandLine, ArgumentsJoinWithoutTheProgramName) {
    const char* argv[] = {"quorvel", "a/wine", "b"};
    EXPECT_EQ(commandLineOf(3, argv), "a/wine b");
    EXPECT_EQ(commandLineOf(1, argv), "");
}

TEST(CommandLine, FolderGetsOneTrailingSeparator) {
    EXPECT_EQ(withTrailingSeparator("/opt/quorvel"), "/opt/quorvel/");
    EXPECT_EQ(withTrailingSeparator("/"), "/");
    EXPECT_EQ(withTrailingSeparator("/opt/quorvel/"), "/opt/quorvel/");
}

}  // namespace
}  // namespace quorvel
