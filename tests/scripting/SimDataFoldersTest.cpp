// Game folders as authors and strangers hand them over, played by quorvel-sim: deep trees, names
// written the data files' ways, and what the reports of a refused or failed file say.
#include "SimGame.h"
#include "platform/AppFolder.h"

namespace quorvel::scripting::testing {
namespace {

const std::vector<std::string> kShortBattle = {"--seed", "1", "--team", "1", "--turns", "2"};

// A script folder deeper than the walk goes: the first folder past the bound is named on stderr
// and a script below it is never loaded (one that does not compile would end the match); the
// same script within the bound is found.
TEST(SimDataFolders, ScriptFoldersPastTheDepthBoundAreNamedAndThoseWithinSearched) {
    for (const auto& [top, extension] : {std::pair{"Buff", ".qvevsbf"}, {"CharacterActualStatus", ".qvevsc"}}) {
        SCOPED_TRACE(top);
        SimGame game;
        game.character("甲", "a", {{5, "P1", authorPassive("P1", "9", "\"\"")}});
        std::string within, past, at = top;
        for (int depth = 1; depth <= kMaxDataFolderDepth + 3; ++depth) {
            at += "/d";
            if (depth == kMaxDataFolderDepth) within = at;
            if (depth == kMaxDataFolderDepth + 1) past = at;
        }
        const std::string broken = "Function main(n\r\n";
        game.write(at + "/broken" + extension, broken);
        SimGame::Run run = game.run(kShortBattle);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "scripts not searched in " + (game.root() / past).string() +
                               ": it lies more than 32 folders deep in \"" + top + "\"\n");

        game.write(within + "/broken" + extension, broken);
        run = game.run(kShortBattle);
        EXPECT_EQ(run.status, 3);
        EXPECT_NE(run.err.find((game.root() / within / "broken").string() + extension + "])"), std::string::npos)
            << run.err;
    }
}

}  // namespace
}  // namespace quorvel::scripting::testing
