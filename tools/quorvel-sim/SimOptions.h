#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/GameOptions.h"

namespace quorvel::sim {

// The runner's command line: --seed N [--team 1|3] [--us NAME,...] [--com NAME,...]
// [--turn-limit N] [--stage N] [--plan-size N] [--event-mode M] [--event-rules 0|1] [--brawl N]
// [--challenge N] [--script-time-out MS] [--chain-runs N] [--decision-runs N] [--trace]
// [--data FOLDER] [--deep-trace FILE] [-h|--help].
// The turn limit,
// stage, plan size, the event-card mode and rule box (both sides), the brawl and the challenge
// carry the settings window's meaning, so a battle of the window can be played again here.
struct SimOptions {
    bool help = false;             // -h or --help: the usage is wanted, nothing else was read
    std::uint64_t seed = 0;
    int team = 3;
    std::vector<std::string> us;   // menu names; empty entries are drawn at random
    std::vector<std::string> com;
    std::optional<int> turns;      // the turn limit, when given (--turn-limit, or --turns); 0 is none
    std::optional<int> stage;      // the stage 1..14 whose action-card deck is dealt
    std::optional<int> planSize;   // the hand cards the computer opponent plans at once
    bool trace = false;            // print every script run and command
    std::string data;              // the game's folder, when not the executable's
    std::optional<int> eventMode;    // both sides' EventCardMode 1..4
    std::optional<bool> eventRules;  // both sides' slot-colour rule box
    std::string deepTrace;           // the file for every screen call, queue code and script run, timed
    std::optional<int> brawl;        // brawl: both sides dealt this many cards, every character 99 HP
    std::optional<int> challenge;    // challenge: the computer dealt this many cards more
    std::optional<int> scriptTimeOut;  // milliseconds a script run may take, shorter for tests
    // The runs and questions a chain may make and a decision of the computer may ask, fewer for
    // tests of those bounds.
    std::optional<long long> chainRuns;
    std::optional<long long> decisionRuns;
};

// Parses the arguments; on a bad one returns nothing and sets `error` to a one-line message, and
// `unknownOption` (when given) to whether the bad one is no option at all.
std::optional<SimOptions> parseSimOptions(const std::vector<std::string>& args, std::string& error,
                                          bool* unknownOption = nullptr);

// The lines of the usage that tell the battle's options, which quorvel-sim and quorvel-board share.
std::string battleOptionsUsage();

// The game options of a battle played for both sides by the computer opponent, as the settings
// window would hand them to the match.
battle::GameOptions gameOptionsOf(const SimOptions& options);

}  // namespace quorvel::sim
