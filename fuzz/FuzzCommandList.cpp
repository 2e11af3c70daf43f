// Runs a text as the command list a skill's script returns, against a small headless 3-on-3
// battle, then lets the virtual clock run on so that commands that wait finish: any crash,
// sanitizer report or hang is a fault of the interpreter or of a command. A bad command's report
// (ScriptFatal, which ends the program in the game) is the expected answer, not a fault.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzReach.h"
#include "battle/Battle.h"
#include "battle/HeadlessView.h"
#include "battle/MatchStartSteps.h"
#include "battle/ScriptOperations.h"
#include "characters/PersonInfo.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"
#include "scripting/ScriptFatal.h"
#include "scripting/ScriptIndex.h"
#include "scripting/ScriptSystem.h"

namespace {

using namespace quorvel;

// The game folder the script system reads from: empty, made once per process.
const std::filesystem::path& gameFolder() {
    // Never destroyed: the exit handler, registered while it is made, would run after its destructor.
    static const std::filesystem::path& folder = *new std::filesystem::path([] {
        auto p = std::filesystem::temp_directory_path() / ("quorvel_fuzz_commands_" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        std::atexit([] { std::filesystem::remove_all(gameFolder()); });
        return p;
    }());
    return folder;
}

// The lit passive skill 5 of the player's front character runs the list at event code 9.
struct World {
    World()
        : random(7),
          view(scheduler),
          scripts(AppFolder(gameFolder()), dialogs, info, files),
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
        if (!battle::ScriptOperations(battle).setSkillLampLayer(1, 1, 5, 1, 1).ok()) std::abort();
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

// Virtual time the battle runs on after the list: long enough for every animation a command
// waits for.
constexpr std::int64_t kAfterListMs = 30000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string list(reinterpret_cast<const char*>(data), size);
    World w;
    // The input is a list of commands once the interpreter carries one out (the trace's "done" and
    // "no effect" lines); bytes without a command in them pass over the interpreter untouched.
    bool carriedOut = false;
    w.scripts.setTrace([&](const std::string& line) {
        const std::string_view said = std::string_view(line).substr(std::min(line.find_first_not_of(' '), line.size()));
        if (said.starts_with("done ") || said.starts_with("no effect ")) carriedOut = true;
    });
    try {
        const int depth = w.scripts.openFrame();
        w.scripts.RunCommandList(list, scripting::ScriptId::passive(1, 1, 5), 9, depth);
        w.scripts.closeFrame();
        w.scheduler.advance(kAfterListMs);
    } catch (const scripting::ScriptFatal&) {
    }
    if (carriedOut) fuzzReached();
    return 0;
}
