#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvel::sim {

// The runner's command line: --seed N [--team 1|3] [--us NAME,...] [--com NAME,...] [--turns N]
// [--trace] [--data FOLDER].
struct SimOptions {
    std::uint64_t seed = 0;
    int team = 3;
    std::vector<std::string> us;   // menu names; empty entries are drawn at random
    std::vector<std::string> com;
    std::optional<int> turns;      // the turn limit, when given
    bool trace = false;            // print every script run and command
    std::string data;              // the game's folder, when not the executable's
};

// Parses the arguments; on a bad one returns nothing and sets `error` to a one-line message.
std::optional<SimOptions> parseSimOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace quorvel::sim
