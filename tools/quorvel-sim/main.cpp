// Plays one battle headless on the virtual clock, with the game's automatic play on both sides,
// and prints the battle's messages as the message panel shows them.
#include <cstdio>
#include <string>
#include <vector>

#include "SimOptions.h"
#include "SimTeams.h"
#include "headless/HeadlessMatch.h"
#include "platform/AppFolder.h"
#include "platform/Dialogs.h"

using namespace quorvel;

namespace {
// A battle that has not ended in this much virtual time is stuck: it has no winner.
constexpr std::int64_t kBattleTimeLimitMs = 24LL * 60 * 60 * 1000;

// Errors quote the arguments; a line break inside one must not split the one-line message.
int fail(std::string error) {
    for (char& c : error)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    std::fprintf(stderr, "quorvel-sim: %s\n", error.c_str());
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = sim::parseSimOptions(args, error);
    if (!options) return fail(error);

    Random random(options->seed);
    RecordingDialogs dialogs;
    CharacterRecords records(AppFolder::ofExecutable(), dialogs, random);
    const auto teams = sim::seatTeams(records, random, *options, error);
    if (!teams) return fail(error);

    battle::GameOptions game;
    game.autoPlay = true;
    if (options->turns) {
        game.turnLimitOn = true;
        game.turnLimit = *options->turns;
    }
    HeadlessMatch match(game, random);
    match.battle.setPersonInfo(&records.personInfo());
    match.start(*teams);
    const bool ended = match.runToEnd(kBattleTimeLimitMs);

    std::string out;
    for (const auto& line : match.view.messages) out += line + "\n";
    out += "winner: " + std::to_string(ended ? match.battle.state().battleWinner : 0) + "\n";
    out += "turns: " + std::to_string(match.battle.state().turnNumber) + "\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
