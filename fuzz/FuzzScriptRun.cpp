// Loads a text as the script of a small headless 3-on-3 battle (an active skill, a passive skill,
// an actual status or a buff, chosen by the text's length) and calls its entry functions as the
// game does: `main`(n) for every question, then the kind's entry function with the twelve input
// arrays built for the script's side and position and passed by reference (through the single
// data object in wine mode, also chosen by the length), at events with and without arguments, so
// that a script may change the arrays the next run is built from. Any crash, sanitizer report or
// run far past the engine's time-out (SlowRunWatch) is a fault; a script's error (the game's fatal
// report) is the expected answer. Once a run has taken its whole time-out the text is run no more,
// so that no input takes the fuzzer's per-input limit over and over. The game reads the answers and
// lets go of what the runs leave in the arrays inside runs: script code that runs outside every run
// (an object's default member or terminator, answered or left in a cell; see the seeds) is a fault.
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzReach.h"
#include "OutsideRunsCheck.h"
#include "SlowRunWatch.h"
#include "battle/Battle.h"
#include "battle/HeadlessView.h"
#include "battle/MatchStartSteps.h"
#include "characters/PersonInfo.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"
#include "scripting/ScriptFatal.h"
#include "scripting/ScriptIndex.h"
#include "scripting/ScriptSystem.h"

namespace {

using namespace quorvel;
using scripting::ScriptFatal;

// Long enough for every script of the project, short enough to fuzz many texts a second.
constexpr std::chrono::milliseconds kFuzzTimeout{200};
// The processor time a run may take at most: the time-out and the last piece of work, which the
// sanitizers slow down (freeing what the run made included). Below libFuzzer's -timeout.
constexpr std::chrono::milliseconds kSlowRun{5000};

const std::filesystem::path& gameFolder() {
    // Never destroyed: the exit handler, registered while it is made, would run after its destructor.
    static const std::filesystem::path& folder = *new std::filesystem::path([] {
        auto p = std::filesystem::temp_directory_path() / ("quorvel_fuzz_runs_" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        std::atexit([] { std::filesystem::remove_all(gameFolder()); });
        return p;
    }());
    return folder;
}

struct World {
    explicit World(bool wine)
        : random(7),
          view(scheduler),
          scripts(AppFolder(gameFolder()), dialogs, info, files, {.wineMode = wine, .scriptTimeout = kFuzzTimeout}),
          battle(scheduler, random, view, scripts, battle::GameOptions{}) {
        scripts.attach(battle, view, scheduler);
        // Failures are the expected answer to many inputs: their notes would flood the output.
        scripts.setNotes({});
        battle::TeamSetup teams;
        for (int i = 0; i < 3; ++i) {
            teams.us.push_back({"us" + std::to_string(i + 1), 10, 3, 2, 1});
            teams.com.push_back({"com" + std::to_string(i + 1), 10, 3, 2, 1});
        }
        battle::MatchStartSteps(battle).startMatch(teams);
        scripts.ScriptSystemInit();
        // Room for one buff engine besides the 54 of the characters.
        scripts.catalogue().CreateScriptControls(scripting::buffEngineIndex(1));
    }

    RecordingDialogs dialogs;
    Random random;
    PersonInfo info;
    PersonSkillFiles files;
    Scheduler scheduler;
    battle::HeadlessView view;
    scripting::ScriptSystem scripts;
    battle::Battle battle;
};

// Runs f, watched; the fatal report of a failing script ends only that call. False when the call
// took the whole time-out.
template <typename F>
bool attempt(F&& f) {
    static SlowRunWatch& watch = *new SlowRunWatch(kSlowRun);
    const auto start = std::chrono::steady_clock::now();
    {
        SlowRunWatch::Run watched(watch);
        try {
            f();
        } catch (const ScriptFatal&) {
        } catch (const vbs::ScriptError&) {
        }
    }
    return std::chrono::steady_clock::now() - start < kFuzzTimeout;
}

// Events as their raisers give them (element 0 the code; empty: no arguments), in the order in
// which the runs below take them.
const std::vector<std::vector<int>> kEvents = {
    {},                       // an event without arguments
    {46, -1, 1, 1, 4, 1, 2},  // damage pending, seen from the other side too
    {2, 1, 2, 3, 1},          // a move event
    {62, 3, 2, 1, 1, 0},      // after a skill's dice
    {76, 1, 2, 0},            // a status added
    {48, -2, 2, 1, 2, 3},     // a heal pending
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t kind = size % 4;
    // Checked once the world is gone too: the battle's end lets go of what the scripts left.
    const OutsideRunsCheck check("the game");
    World w((size / 4) % 2 == 1);
    auto& catalogue = w.scripts.catalogue();
    const int engines[] = {scripting::activeEngineIndex(1, 1, 1), scripting::passiveEngineIndex(2, 2, 6),
                           scripting::statusEngineIndex(1, 3), scripting::buffEngineIndex(1)};
    const int engine = engines[kind];
    const bool loaded = attempt([&] {
        catalogue.addCode(engine, text);
        // A script of the game's kind: it compiles and its top-level code runs (marked here, before
        // the time the load took is looked at, which a busy machine stretches).
        fuzzReached();
    });
    if (!loaded) return 0;
    if (catalogue.wineMode() && !attempt([&] { catalogue.AddWineEntryPoint(engine); })) return 0;
    for (int n = 1; n <= 8; ++n) {
        if (!attempt([&] { catalogue.askMain(engine, n); })) return 0;
    }
    w.scripts.state().eventStatusName = "fuzz";
    auto& runs = w.scripts.runs();
    for (std::size_t e = 0; e < kEvents.size(); ++e) {
        const std::vector<int>& arguments = kEvents[e];
        const int code = arguments.empty() ? 10 : arguments[0];
        const int side = 1 + static_cast<int>(e % 2);
        const int position = 1 + static_cast<int>(e % 3);
        const int personType = position == 1 ? 1 : 2;
        const bool quick = attempt([&] {
            w.scripts.BuildScriptArrays(side, arguments, kind == 0 ? 1 : position);
            switch (kind) {
                case 0:
                    runs.RunAtkingScript(scripting::ScriptId::active(1, 1, 1), {code});
                    break;
                case 1:
                    runs.RunPassiveScript(scripting::ScriptId::passive(2, 2, 6), {code, personType});
                    break;
                case 2:
                    runs.RunActualStatusScript(scripting::ScriptId::status(1, 3), {code, personType});
                    break;
                default:
                    w.scripts.arrays().setBuffNum(true, static_cast<int>(e), 3);
                    runs.RunBuffScript(scripting::ScriptId::ofBuff(1, 1, 1), {code, personType});
            }
        });
        if (!quick) return 0;
    }
    return 0;
}
