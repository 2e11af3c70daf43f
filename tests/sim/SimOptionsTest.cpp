/*
 * These tests cover the simulator's command-line parser and the battle options built from what it
 * returns. A table pairs each argument list with the exact error text expected. Then a few
 * accepted lists are checked field by field, along with the help flag and the optional out-flag
 * for unknown arguments. The last test checks the start values that gameOptionsOf gives a battle
 * when only the seed is set.
 */
#include <gtest/gtest.h>

#include "SimOptions.h"

namespace quorvel::sim {
namespace {

TEST(SimOptions, ArgumentsAndTheirErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // empty: accepted
    };
    // The order of arguments matters. "--help" alone is accepted even though it has no seed, but
    // "--seed x -h" still reports the bad seed because it is met before the help flag.
    const Case cases[] = {
        {{"--seed", "4"}, ""},
        {{"--seed", "4", "--team", "1", "--us", "金鈴", "--com", "a,b"}, "more names than the team holds (1)"},
        {{"--seed", "4", "--us", "a,,b", "--turns", "18"}, ""},
        {{}, "--seed N is required"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed takes a whole number, not -1"},
        {{"--seed", "1", "--team", "2"}, "--team takes 1 or 3, not 2"},
        {{"--seed", "1", "--turns", "0"}, ""},
        {{"--seed", "1", "--turns", "-1"}, "--turns takes a number of turns from 0, not -1"},
        {{"--seed", "1", "--fast"}, "unknown argument: --fast"},
        {{"--seed", "1", "--stage", "14", "--plan-size", "9", "--turn-limit", "5"}, ""},
        {{"--seed", "1", "--stage", "15"}, "--stage takes a stage from 1 to 14, not 15"},
        {{"--seed", "1", "--plan-size", "0"}, "--plan-size takes a number of hand cards from 1 to 14, not 0"},
        {{"--seed", "1", "--turn-limit", "x"}, "--turn-limit takes a number of turns from 0, not x"},
        {{"--seed", "1", "--event-mode", "1", "--event-rules", "0"}, ""},
        {{"--seed", "1", "--event-mode", "5"}, "--event-mode takes an event-card mode from 1 to 4, not 5"},
        {{"--seed", "1", "--event-rules", "2"}, "--event-rules takes 0 or 1, not 2"},
        {{"--seed", "1", "--deep-trace"}, "--deep-trace needs a value"},
        {{"--seed", "1", "--brawl", "1", "--challenge", "0"}, ""},
        {{"--seed", "1", "--brawl", "30", "--challenge", "30"}, ""},
        {{"--seed", "1", "--brawl", "0"}, "--brawl takes a number of cards from 1 to 30, not 0"},
        {{"--seed", "1", "--brawl", "31"}, "--brawl takes a number of cards from 1 to 30, not 31"},
        {{"--seed", "1", "--brawl", "1x"}, "--brawl takes a number of cards from 1 to 30, not 1x"},
        {{"--seed", "1", "--challenge", "-1"}, "--challenge takes a number of extra cards from 0 to 30, not -1"},
        {{"--seed", "1", "--challenge", "31"}, "--challenge takes a number of extra cards from 0 to 30, not 31"},
        {{"--seed", "1", "--challenge"}, "--challenge needs a value"},
        {{"--seed", "1", "--chain-runs", "1", "--decision-runs", "1000000000"}, ""},
        {{"--seed", "1", "--chain-runs", "200001"},
         "--chain-runs takes a number of script runs from 1 to 200000, not 200001"},
        {{"--seed", "1", "--decision-runs", "0"},
         "--decision-runs takes a number of script runs from 1 to 1000000000, not 0"},
        {{"--help"}, ""},
        {{"--seed", "x", "-h"}, "--seed takes a whole number, not x"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto options = parseSimOptions(c.args, error);
        EXPECT_EQ(error, c.error);
        // A result is present exactly when the error text is empty, so the parser must never fill
        // both or leave both empty.
        EXPECT_EQ(options.has_value(), std::string(c.error).empty());
    }
    std::string error;
    // The empty name between the two commas is kept as "", so positions in the list are preserved.
    // The team size is 3 when "--team" is not given.
    const auto options = parseSimOptions({"--seed", "4", "--us", "a,,b", "--turns", "18"}, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->us, (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(options->turns, 18);
    EXPECT_EQ(options->team, 3);
    // "--turn-limit" lands in the same turns field as "--turns": 5 here.
    const auto set = parseSimOptions({"--seed", "1", "--stage", "8", "--plan-size", "9", "--turn-limit", "5"}, error);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->stage, 8);
    EXPECT_EQ(set->planSize, 9);
    EXPECT_EQ(set->turns, 5);
    const auto bounds = parseSimOptions({"--seed", "1", "--chain-runs", "7", "--decision-runs", "9"}, error);
    ASSERT_TRUE(bounds);
    EXPECT_EQ(bounds->chainRuns, 7);
    EXPECT_EQ(bounds->decisionRuns, 9);
    // Because "-h" comes before "--frob", the result carries the help flag despite the unknown
    // argument and the missing seed, and it is dereferenced unchecked.
    EXPECT_TRUE(parseSimOptions({"--team", "1", "-h", "--frob"}, error)->help);
    bool unknown = false;
    EXPECT_FALSE(parseSimOptions({"--seed", "1", "--frob"}, error, &unknown));
    EXPECT_TRUE(unknown);
    // The flag is still true from the call above, so the parser must write false for a failure
    // other than an unknown argument, not leave it as it was.
    EXPECT_FALSE(parseSimOptions({"--seed", "1", "--team", "2"}, error, &unknown));
    EXPECT_FALSE(unknown);
}

// A battle of the runner or the board starts as the settings window starts one: its turn limit on
// at 18 turns, and the newer display of the turn's steps, which the board shows.
TEST(SimOptions, ABattleStartsWithTheSettingsWindowsStartValues) {
    std::string error;
    const battle::GameOptions plain = gameOptionsOf(*parseSimOptions({"--seed", "1"}, error));
    EXPECT_TRUE(plain.turnLimitOn);
    EXPECT_EQ(plain.turnLimit, 18);
    EXPECT_TRUE(plain.newInterface);
    EXPECT_TRUE(plain.autoPlay) << "the computer plays both sides";
    // The parser accepts a turn limit of 0, and here it means no limit rather than a battle of no
    // turns.
    EXPECT_FALSE(gameOptionsOf(*parseSimOptions({"--seed", "1", "--turn-limit", "0"}, error)).turnLimitOn);
}

}  // namespace
}  // namespace quorvel::sim
