#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

using BoardRun = quorvel::test::ProgramRun;

// Runs the board without a screen; a board that hangs is stopped, so the test fails instead.
BoardRun runBoard(const std::vector<std::string>& args) {
    std::vector<std::string> command = {"QT_QPA_PLATFORM=offscreen", "timeout", "120", QUORVEL_BOARD};
    command.insert(command.end(), args.begin(), args.end());
    return quorvel::test::runProgram("env", command,
                                     fs::path(testing::TempDir()) / ("quorvel-board-" + std::to_string(getpid()) + ".err"));
}

// A character whose passive skill lights itself at the first deal and fails at the move step that
// follows: in the middle of the battle, after the match has started cleanly.
void writeFaultyCharacter(const fs::path& root, const std::string& atMoveStep) {
    fs::create_directories(root / "character" / "faulty");
    std::ofstream(root / "character" / "faulty.qveci") << "Q4VX435S\nMenuName=Faulty\nMenuList=LV1\nEndFirst\n"
                                                          "personengname=faulty\natkingname(5)=FT=f.qvevs\n"
                                                          "StartPerson=LV1=Faulty\npersonhp=10\nEndPerson\n";
    std::ofstream(root / "character" / "faulty" / "f.qvevs")
        << "Function main(n)\n main = \"\"\n If n = 1 Then main = \"FT\"\n If n = 2 Then main = \"0#1\"\n"
           " If n = 3 Then main = \"Faulty\"\nEnd Function\n"
           "Function passive(oNs, P, C, T, BF, BS, K, KF, H, V, A, oPersonType, S)\n passive = \"\"\n"
           " If oNs = 0 And K(5, 1) <> 1 Then passive = \"AtkingTurnOnOff#1=\"\n"
           " If oNs = 1 Then "
        << atMoveStep << "\nEnd Function\n";
}

// Both ways the board plays, in virtual time up to a moment and on the real clock, and both kinds
// of error: the report is shown and the board ends with status 3, as quorvel-sim does.
TEST(BoardCommandLine, AnErrorMidBattleIsReportedAndEndsWithStatusThree) {
    struct Case {
        const char* atMoveStep;
        std::vector<std::string> play;
        const char* report;
    };
    const Case cases[] = {
        {"passive = 1 / 0",
         {"--show-at", "end"},
         "執行階段錯誤(03-2-2[2-5])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(11):Division by zero\n"},
        {"passive = \"NoSuchCommand#1=\"",
         {},
         "執行階段錯誤(04-1-Run-CommadNotFound[NoSuchCommand]-0)：\n指令於執行時發生錯誤。\n\n(0):\n"},
    };
    for (const Case& c : cases) {
        const fs::path root = fs::path(testing::TempDir()) / ("quorvel-board-data-" + std::to_string(getpid()));
        fs::remove_all(root);
        writeFaultyCharacter(root, c.atMoveStep);
        std::vector<std::string> args = {"--seed", "1", "--team", "1", "--data", root.string()};
        args.insert(args.end(), c.play.begin(), c.play.end());
        const BoardRun run = runBoard(args);
        fs::remove_all(root);
        EXPECT_EQ(run.status, 3) << c.atMoveStep << "\n" << run.err;
        // The report is the last word (the platform may say other things before it).
        EXPECT_TRUE(run.err.ends_with(c.report)) << run.err;
    }
}

}  // namespace
