// Writes a command-list campaign: a game folder of generated characters, buffs and actual statuses
// whose scripts answer every event with random command lists (every command, fields in range and
// out of range), and the quorvel-sim arguments of its battles, one battle a line, in battles.txt.
// With --fuzz-seeds it also writes inputs for the command-battle fuzz target drawn from the same
// commands. scripts/command-campaign.sh plays the battles.
//
//   command-campaign OUT [--seed N] [--battles N] [--fuzz-seeds DIR]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "CampaignFolder.h"

using namespace quorvel::campaign;
namespace fs = std::filesystem;

namespace {

int usage(const char* why) {
    std::fprintf(
        stderr, "command-campaign: %s\nusage: command-campaign OUT [--seed N] [--battles N] [--fuzz-seeds DIR]\n", why);
    return 2;
}

// Three (or one) of the campaign's characters a side, by menu name, from the first `from`.
std::string team(CommandPool& pool, const std::vector<std::string>& names, int from, int members) {
    std::string out;
    for (int i = 0; i < members; ++i) out += (i ? "," : "") + names[static_cast<std::size_t>(pool.below(from))];
    return out;
}

// One input of the command-battle fuzz target: lines "SCRIPT EVENT LIST".
std::string fuzzInput(CommandPool& pool) {
    std::string out;
    for (int n = 1 + pool.below(12); n > 0; --n)
        out += std::to_string(pool.below(6)) + " " + std::to_string(pool.below(100)) + " " + pool.list(4) + "\n";
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage("no output folder");
    const fs::path out = argv[1];
    std::uint64_t seed = 1;
    int battles = 300;
    fs::path fuzzSeeds;
    for (int i = 2; i < argc; i += 2) {
        const std::string option = argv[i];
        if (i + 1 >= argc) return usage("an option without its value");
        if (option == "--seed")
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (option == "--battles")
            battles = std::atoi(argv[i + 1]);
        else if (option == "--fuzz-seeds")
            fuzzSeeds = argv[i + 1];
        else
            return usage("unknown option");
    }

    CampaignFolder folder;
    PoolNames names;
    for (int b = 1; b <= folder.buffs; ++b) names.buffs.push_back("CGBUFF" + std::to_string(b));
    for (int s = 1; s <= folder.statuses; ++s) names.statuses.push_back("CGST" + std::to_string(s));
    CommandPool pool(seed, names);
    const std::vector<std::string> characters = folder.write(out, pool);

    std::ofstream list(out / "battles.txt", std::ios::binary);
    // Most battles are between tame characters and run to their end; every fifth side may field
    // hostile ones, whose battles end early, most with a report. Their scripts' objects may never
    // end: a shorter time-out stops them sooner, so that the campaign plays as many battles.
    for (int b = 1; b <= battles; ++b) {
        const int members = pool.chance(50) ? 3 : 1;
        const int all = static_cast<int>(characters.size());
        bool hostile = false;
        const auto side = [&] {
            const bool any = pool.chance(20);
            hostile = hostile || any;
            return team(pool, characters, any ? all : folder.tame, members);
        };
        const std::string us = side(), com = side();
        list << "--seed " << seed * 100000 + static_cast<std::uint64_t>(b) << " --team " << members << " --us " << us
             << " --com " << com << " --turn-limit " << 3 + pool.below(3) << (hostile ? " --script-time-out 3000" : "")
             << "\n";
    }
    if (!fuzzSeeds.empty()) {
        fs::create_directories(fuzzSeeds);
        pool.setHostile(true);
        for (int n = 1; n <= 40; ++n)
            std::ofstream(fuzzSeeds / ("campaign-" + std::to_string(seed) + "-" + std::to_string(n)), std::ios::binary)
                << fuzzInput(pool);
    }
    return 0;
}
