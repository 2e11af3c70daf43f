// Plays one battle headless on the virtual clock, with the game's automatic play on both sides,
// and prints the battle's messages as the message panel shows them. With --trace it also prints
// every script run and every command carried out or skipped, in order. A script or command error
// prints its report on stderr and ends with status 3. --deep-trace FILE writes what the messages
// do not show to FILE, each line at its virtual time: every screen call and animation end, every
// action-queue code and every script run with a digest of its input arrays (DeepTrace.h).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DeepTrace.h"
#include "PictureCheck.h"
#include "SimOptions.h"
#include "SimTeams.h"
#include "match/HeadlessMatch.h"
#include "platform/AppFolder.h"
#include "platform/Dialogs.h"
#include "platform/VisibleText.h"
#include "scripting/ScriptSystem.h"

using namespace quorvel;

namespace {
// A battle that has not ended in this much virtual time is stuck: it has no winner (0).
constexpr std::int64_t kBattleTimeLimitMs = 24LL * 60 * 60 * 1000;
// A battle that does nothing for this long (DeepTrace::lastDoingAt) while its timers tick stands
// still: the longest thing a battle shows between two doings (a cut-in, the dice, a time bar
// running out) takes seconds, and an endless wait of a command ends with its report after an hour.
constexpr std::int64_t kStillMs = 10LL * 60 * 1000;

std::string usage() {
    return "usage: quorvel-sim --seed N [OPTION]...\n"
           "Plays one battle headless, the computer on both sides, and prints the battle's messages.\n"
           "Ends with status 0 after the battle, 2 on a bad argument, 3 on a script or command error.\n\n" +
           sim::battleOptionsUsage() +
           "  --trace               also print every script run and command, in order\n"
           "  --deep-trace FILE     write every screen call, animation end, queue code and script run,\n"
           "                        each at its virtual time, to FILE\n"
           "  -h, --help            print this and end\n";
}

// Errors quote the arguments; a line break inside one must not split the one-line message.
int fail(const std::string& error, bool withUsage = false) {
    std::fprintf(stderr, "quorvel-sim: %s\n", visibleText(error).c_str());
    if (withUsage) std::fputs(usage().c_str(), stderr);
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    bool unknownOption = false;
    const auto options = sim::parseSimOptions(args, error, &unknownOption);
    if (!options) return fail(error, unknownOption);
    if (options->help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }

    Random random(options->seed);
    RecordingDialogs dialogs;
    CharacterRecords records(options->data.empty() ? AppFolder::ofExecutable() : AppFolder(options->data), dialogs,
                             random);
    const auto teams = sim::seatTeams(records, random, *options, "quorvel-sim", error);
    if (!teams) return fail(error);

    const battle::GameOptions game = sim::gameOptionsOf(*options);
    // Unwritten without --deep-trace: it only tells when the battle last did something.
    std::unique_ptr<sim::DeepTrace> deep = sim::DeepTrace::unwritten();
    if (!options->deepTrace.empty() && !(deep = sim::DeepTrace::open(options->deepTrace, error))) return fail(error);
    HeadlessMatch match(game, random, {records.appFolder(), dialogs, records.personInfo(), records.skillFiles()},
                        sim::scriptOptionsOf(*options), deep->screen());
    scripting::ScriptSystem& scripts = *match.scripts();

    // The trace and the battle's messages interleave in the order they happen, each printed as it
    // comes: a long battle keeps none of them.
    const auto print = [](const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    };
    match.view.passMessagesTo(print);
    scripting::ScriptSystem::Trace trace;
    if (options->trace) trace = [&](const std::string& line) { print("| " + line); };
    scripts.setTrace(deep->follow(match, scripts, std::move(trace)));
    // A picture the battle would show that is not there is named as the window names it.
    sim::PictureCheck pictures(records.appFolder(), [&scripts](const std::string& line) { scripts.note(line); });
    match.view.pictureNamed = [&pictures](const std::string& dataPath, const std::string& origin) {
        pictures.check(dataPath, origin);
    };
    pictures.checkSeated(records, *teams);
    for (const std::string& line : records.cardFileNotes(teams->us.size(), teams->com.size())) scripts.note(line);
    bool ended = false;
    bool still = false;
    try {
        match.start(*teams);
        // The clock runs in stretches, each to kStillMs past the battle's last doing, rather than
        // asking after every tick whether the battle stands still: one that brings no doing finds
        // it standing still.
        const std::int64_t end = match.scheduler.now() + kBattleTimeLimitMs;
        for (;;) {
            const std::int64_t last = deep->lastDoingAt();
            const std::int64_t until = std::min(end, last + kStillMs);
            ended = match.runToEnd(until - match.scheduler.now());
            if (ended || until == end || match.scheduler.msUntilNextDue() < 0) break;
            if ((still = deep->lastDoingAt() == last)) break;
        }
    } catch (const scripting::ScriptFatal& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", e.what());
        return 3;
    }
    scripts.tellRepeatedMistakes();
    const battle::BattleState& s = std::as_const(match.battle).state();
    // A battle without its end page either stood still (nothing left to happen, or nothing but
    // timers ticking, long before the limit) or ran out of virtual time: they are different faults.
    if (!ended) {
        const std::string after = std::to_string(deep->lastDoingAt() / 1000) + " virtual seconds";
        if (match.scheduler.msUntilNextDue() < 0)
            print("no end: the battle stood still after " + std::to_string(match.scheduler.now() / 1000) +
                  " virtual seconds, with nothing left to happen");
        else if (still)
            print("no end: the battle stood still after " + after + ": for " + std::to_string(kStillMs / 60000) +
                  " virtual minutes nothing happened but timers ticking");
        else
            print("no end: 24 virtual hours passed without the end page");
    }
    print("winner: " + std::to_string(ended ? s.battleWinner : 0));
    print("turns: " + std::to_string(s.turnNumber));
    return 0;
}
