// The guide's worked example is a test: its files are the ones the guide lists, and the battle the
// guide tells an author to play with them runs and shows every skill at work.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = QUORVEL_SOURCE_DIR;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The fenced block that follows the line `marker` of the guide, line by line; `found` false when
// the guide has no such line.
std::string blockAfter(const std::vector<std::string>& guide, const std::string& marker, bool& found) {
    found = false;
    std::string block;
    for (std::size_t i = 0; i < guide.size(); ++i) {
        if (guide[i] != marker) continue;
        found = true;
        std::size_t j = i + 1;
        if (j >= guide.size() || !guide[j].starts_with("```")) return "";
        for (++j; j < guide.size() && guide[j] != "```"; ++j) block += guide[j] + "\n";
        return block;
    }
    return block;
}

using SimRun = quorvel::test::ProgramRun;

SimRun runSim(const std::vector<std::string>& args) {
    return quorvel::test::runProgram(QUORVEL_SIM, args,
                                     fs::path(testing::TempDir()) / ("worked-example-" + std::to_string(getpid()) + ".err"));
}

// The command the guide gives, with the example folder where this checkout has it.
std::vector<std::string> guideCommand(const std::vector<std::string>& guide) {
    const std::string start = "    build/quorvel-sim --data docs/example ";
    for (const std::string& line : guide) {
        if (!line.starts_with(start)) continue;
        std::vector<std::string> args;
        std::istringstream words(line);
        std::string word;
        words >> word;  // the program
        while (words >> word) args.push_back(word == "docs/example" ? (kSource / "docs/example").string() : word);
        return args;
    }
    return {};
}

TEST(WorkedExample, TheGuideListsTheExampleFilesAsTheyAre) {
    const auto guide = lines(readFile(kSource / "docs/characters.md"));
    int listed = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "docs/example")) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), kSource).generic_string();
        bool found = false;
        const std::string block = blockAfter(guide, "<!-- example: " + relative + " -->", found);
        EXPECT_TRUE(found) << relative << " is not shown in the guide";
        if (found) {
            EXPECT_EQ(block, readFile(entry.path())) << relative << " differs from the guide's listing";
        }
        ++listed;
    }
    EXPECT_EQ(listed, 4);
}

TEST(WorkedExample, TheGuidesBattleShowsEverySkillAtWork) {
    const auto guide = lines(readFile(kSource / "docs/characters.md"));
    const auto args = guideCommand(guide);
    ASSERT_FALSE(args.empty()) << "the guide gives no quorvel-sim command for the example";
    const SimRun run = runSim(args);
    ASSERT_EQ(run.status, 0) << run.err;
    // The example's folder has no pictures (it borrows the game's): they are all it names.
    std::istringstream err(run.err);
    for (std::string line; std::getline(err, line);) EXPECT_EQ(line.rfind("picture not found: ", 0), 0u) << line;

    // The active skill raised a hit's damage, gave its buff; the buff added to the total; the
    // passive skill healed.
    for (const char* line : {"| done EventBloodActionChange(1,1)\n", "| done PersonAddBuff(1,1,BW_OVERDRIVE,1,2)\n",
                             "| done EventTotalDiceChange(1,1,1)\n", "| done BuffTurnEnd()\n",
                             "| done PersonBloodControl(1,1,2,1)\n", "Gear Strike: +1 damage\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line;

    // What the guide quotes of the trace is what that battle prints: each run of lines between
    // the "…" lines as it stands, one after another, in the guide's order.
    bool found = false;
    const std::string excerpt = blockAfter(guide, "<!-- example-trace -->", found);
    ASSERT_TRUE(found) << "the guide quotes no trace";
    const std::vector<std::string> printed = lines(run.out);
    std::vector<std::vector<std::string>> runs(1);
    for (const std::string& line : lines(excerpt)) {
        if (line == "…") runs.emplace_back();
        else runs.back().push_back(line);
    }
    auto from = printed.begin();
    for (const auto& quoted : runs) {
        if (quoted.empty()) continue;
        const auto at = std::search(from, printed.end(), quoted.begin(), quoted.end());
        ASSERT_NE(at, printed.end()) << "the guide quotes these lines in a row, from \"" << quoted.front()
                                     << "\" on, which its command no longer prints so, after the lines quoted "
                                     << "before them: run it and update the trace in docs/characters.md";
        from = at + static_cast<std::ptrdiff_t>(quoted.size());
    }
}

}  // namespace
