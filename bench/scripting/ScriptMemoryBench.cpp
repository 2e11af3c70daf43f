// What a hostile game folder costs the match start: the peak memory and the time of loading the
// scripts when a character's skills try to keep more than the match may hold, when the buff
// folder holds thousands of files, and when one skill file is huge. Each load runs in a child
// process, so that its peak resident size is its own.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "battle/Battle.h"
#include "battle/HeadlessView.h"
#include "battle/MatchStartSteps.h"
#include "characters/PersonInfo.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"
#include "scripting/CompiledScripts.h"
#include "scripting/ScriptSystem.h"

namespace {

namespace fs = std::filesystem;
using namespace quorvel;

// A game folder whose side 1, slot 1 character has the skills `skill` writes (number → text);
// `more` adds further files.
struct HostileFolder {
    HostileFolder(const std::function<std::string(int)>& skill, const std::function<void(const fs::path&)>& more)
        : root(fs::temp_directory_path() / ("quorvel-membench-" + std::to_string(getpid()))) {
        fs::create_directories(root / "character" / "c11");
        for (int n = 1; n <= 8; ++n) {
            const std::string text = skill(n);
            if (text.empty()) continue;
            std::ofstream(root / "character" / "c11" / ("S" + std::to_string(n) + ".qvevs"), std::ios::binary) << text;
        }
        more(root);
    }
    ~HostileFolder() { fs::remove_all(root); }
    fs::path root;
};

// Loads the folder's scripts as a match start does, compiling through `compiled` when given.
// Answers whether it ended with a report.
bool loadScripts(const fs::path& root, std::shared_ptr<scripting::CompiledScripts> compiled = nullptr,
                 std::size_t* budgetUsed = nullptr) {
    RecordingDialogs dialogs;
    Random random{1};
    PersonInfo info;
    PersonSkillFiles files;
    Scheduler scheduler;
    battle::HeadlessView view(scheduler);
    scripting::ScriptOptions options;
    options.compiledScripts = std::move(compiled);
    scripting::ScriptSystem scripts(AppFolder(root), dialogs, info, files, options);
    battle::Battle fight(scheduler, random, view, scripts, battle::GameOptions{});
    info.at(1, 1, cell::personengname) = "c11";
    for (int n = 1; n <= 8; ++n) {
        if (!fs::exists(root / "character" / "c11" / ("S" + std::to_string(n) + ".qvevs"))) continue;
        const std::string id = "S" + std::to_string(n);
        files.at(1, 1, n, 1) = id;
        files.at(1, 1, n, 2) = id + ".qvevs";
        info.at(1, 1, cell::kSkillGroup, n, n <= 4 ? cell::kActiveSkillIdLayer : cell::kPassiveSkillIdLayer) = id;
    }
    scripts.attach(fight, view, scheduler);
    // The scripts that fail to load here fail on purpose.
    scripts.setNotes({});
    battle::MatchStartSteps(fight).startMatch({{{"us", 10, 3, 2, 1}}, {{"com", 10, 3, 2, 1}}});
    try {
        scripts.ScriptSystemInit();
    } catch (const scripting::ScriptFatal&) {
        return true;
    }
    if (budgetUsed) *budgetUsed = scripts.catalogue().memoryBudget().used();
    return false;
}

// Runs the load in a child; reports its time, its peak resident size and whether it was refused.
void measureLoad(benchmark::State& state, const fs::path& root) {
    long peakKiB = 0;
    int refused = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) _exit(loadScripts(root) ? 3 : 0);
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        peakKiB = usage.ru_maxrss;
        refused = WIFEXITED(status) && WEXITSTATUS(status) == 3;
    }
    state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024;
    state.counters["refused"] = refused;
}

std::string skillText(int n, const std::string& topLevel) {
    const std::string id = "S" + std::to_string(n);
    std::string text = topLevel + "Function main(n)\r\n Select Case n\r\n  Case 1: main = \"" + id + "\"\r\n";
    text += n <= 4 ? "  Case 3: main = \"x\"\r\n  Case 4, 5, 6: main = \"x#1\"\r\n" : "  Case 3, 4: main = \"x\"\r\n";
    return text + " End Select\r\nEnd Function\r\n";
}

// Eight skills, each keeping about 216 MB at top level: well inside an engine's own limit.
void BM_GreedyCharacterLoad(benchmark::State& state) {
    const HostileFolder folder(
        [](int n) { return skillText(n, "Dim keep(3)\r\nFor i = 0 To 3 : keep(i) = Space(27000000) : Next\r\n"); },
        [](const fs::path&) {});
    measureLoad(state, folder.root);
}
BENCHMARK(BM_GreedyCharacterLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Five thousand trivial buff files.
void BM_ManyBuffFilesLoad(benchmark::State& state) {
    const HostileFolder folder(
        [](int) { return std::string(); },
        [](const fs::path& root) {
            fs::create_directories(root / "Buff");
            for (int k = 1; k <= 5000; ++k)
                std::ofstream(root / "Buff" / ("b" + std::to_string(k) + ".qvevsbf"), std::ios::binary)
                    << "Function main(n)\r\n main = \"B" << k << "\"\r\nEnd Function\r\n";
        });
    measureLoad(state, folder.root);
}
BENCHMARK(BM_ManyBuffFilesLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Five thousand buff files of a sample buff's size, loaded at every match start of a process that
// plays one match after another (the window): the first start compiles them, the others take the
// compiled code. Times the later starts, in this process; `budget_MiB` is what one match's
// scripts count against its budget.
void BM_ManyBuffFilesNextMatchStart(benchmark::State& state) {
    const HostileFolder folder(
        [](int) { return std::string(); },
        [](const fs::path& root) {
            fs::create_directories(root / "Buff");
            for (int k = 1; k <= 5000; ++k)
                std::ofstream(root / "Buff" / ("b" + std::to_string(k) + ".qvevsbf"), std::ios::binary)
                    << "Option Explicit\r\n\r\nFunction main(n)\r\n    main = \"\"\r\n    Select Case n\r\n"
                    << "        Case 1: main = \"BUFF" << k << "\"\r\n        Case 2: main = \"2#50#72#73\"\r\n"
                    << "        Case 3: main = \"Frozen\"\r\n        Case 4: main = \"\\gif\\system\\seal.png\"\r\n"
                    << "    End Select\r\nEnd Function\r\n\r\nFunction buff(oNs, AtkingPagetotVS, ZRTAtkingVSF, "
                    << "ZRTAtkingVSS, ZRTVSBuffNum, oPersonType, ZRTVSStageNum)\r\n    buff = \"\"\r\n"
                    << "    Select Case oNs\r\n        Case 2\r\n            If oPersonType = 1 Then buff = "
                    << "\"PersonMoveActionChange#1,2=\"\r\n        Case 50\r\n            buff = \"BuffTurnEnd#=\"\r\n"
                    << "        Case 72\r\n            buff = \"BattleSendMessage#Frozen: only rest.=\"\r\n"
                    << "        Case 73\r\n            buff = \"BattleSendMessage#Thawed.=\"\r\n"
                    << "    End Select\r\nEnd Function\r\n";
            // Saved long before the window starts, as a folder's files are: a file written just
            // before its read is compiled again at every start until it is a few seconds old.
            const auto saved = fs::file_time_type::clock::now() - std::chrono::hours(1);
            for (const fs::directory_entry& file : fs::directory_iterator(root / "Buff"))
                fs::last_write_time(file.path(), saved);
        });
    const auto compiled = std::make_shared<scripting::CompiledScripts>();
    loadScripts(folder.root, compiled);
    std::size_t budget = 0;
    for (auto _ : state) loadScripts(folder.root, compiled, &budget);
    state.counters["budget_MiB"] = static_cast<double>(budget) / (1024 * 1024);
}
BENCHMARK(BM_ManyBuffFilesNextMatchStart)->Unit(benchmark::kMillisecond)->Iterations(5);

// One skill file of 200,000 one-line functions (about 10 MB).
void BM_HugeSkillFileLoad(benchmark::State& state) {
    const HostileFolder folder(
        [](int n) {
            if (n != 1) return std::string();
            std::string text = skillText(1, "");
            for (int i = 0; i < 200000; ++i) text += "Function Filler" + std::to_string(i) + "() : End Function\r\n";
            return text;
        },
        [](const fs::path&) {});
    measureLoad(state, folder.root);
}
BENCHMARK(BM_HugeSkillFileLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
