// Script runs of a typical event, and the memory of a 3v3 match with every skill slot scripted.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "battle/HeadlessView.h"
#include "battle/ScriptOperations.h"
#include "characters/PersonInfo.h"
#include "match/Match.h"
#include "platform/Dialogs.h"
#include "scripting/ScriptIndex.h"
#include "scripting/ScriptSystem.h"
#include "support/BattleInternals.h"

namespace {

namespace fs = std::filesystem;
using namespace quorvel;

const fs::path kData = fs::path(QUORVEL_SOURCE_DIR) / "data" / "character";

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string renamed(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A game folder in which all six characters of both sides have four active and four passive
// skills, copies of a sample active and passive script.
struct FullMatch {
    FullMatch()
        : root(fs::temp_directory_path() / ("quorvel-bench-" + std::to_string(getpid()))),
          view(scheduler),
          match({scheduler, random, view}, {}, {(fs::create_directories(root), AppFolder(root)), dialogs, info, files}),
          scripts(*match.scripts()),
          fight(match.battle) {
        const std::string active = readAll(kData / "frostmoon" / "frostmoon_a1.qvevs");
        const std::string passive = readAll(kData / "frostmoon" / "frostmoon_p1.qvevs");
        for (int side = 1; side <= 2; ++side)
            for (int slot = 1; slot <= 3; ++slot) {
                const std::string folder = "c" + std::to_string(side) + std::to_string(slot);
                info.at(side, slot, cell::personengname) = folder;
                fs::create_directories(root / "character" / folder);
                for (int skill = 1; skill <= 8; ++skill) {
                    const std::string id = "S" + std::to_string(skill);
                    files.at(side, slot, skill, 1) = id;
                    files.at(side, slot, skill, 2) = id + ".qvevs";
                    info.at(side, slot, cell::kSkillGroup, skill, skill <= 4 ? cell::kActiveSkillIdLayer : cell::kPassiveSkillIdLayer) = id;
                    std::ofstream(root / "character" / folder / (id + ".qvevs"), std::ios::binary)
                        << renamed(renamed(skill <= 4 ? active : passive, "FM_A1", id), "FM_P1", id);
                }
            }
        for (int i = 0; i < 3; ++i) {
            teams.us.push_back({"us", 10, 3, 2, 1});
            teams.com.push_back({"com", 10, 3, 2, 1});
        }
    }
    ~FullMatch() { fs::remove_all(root); }
    // The match start, with the scripts' start-up.
    void start() { match.start(teams); }

    fs::path root;
    RecordingDialogs dialogs;
    Random random{1};
    PersonInfo info;
    PersonSkillFiles files;
    Scheduler scheduler;
    battle::HeadlessView view;
    Match match;
    scripting::ScriptSystem& scripts;
    battle::Battle& fight;
    battle::TeamSetup teams;
};

// Heap bytes in use, in KiB.
long heapKiB() { return static_cast<long>(mallinfo2().uordblks / 1024); }

// One script run of a typical event: the twelve arrays built, one Run, the list parsed and
// carried out (the passive answers a damage event with one command).
void BM_TypicalScriptRun(benchmark::State& state) {
    FullMatch m;
    m.start();
    auto& s = m.scripts;
    const std::vector<int> args{46, -1, 1, 1, 4, 0, 0};
    if (!battle::ScriptOperations(m.fight).setSkillLampLayer(1, 1, 5, 1, 1).ok()) return;
    for (auto _ : state) {
        const int depth = s.openFrame();
        s.BuildScriptArrays(1, args, 1);
        const std::string list = s.runs().RunPassiveScript(scripting::ScriptId::passive(1, 1, 5), {46, 1});
        s.RunCommandList(list, scripting::ScriptId::passive(1, 1, 5), 46, depth);
        s.closeFrame();
        benchmark::DoNotOptimize(list);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TypicalScriptRun);

// The arrays' set-up for one run, as runs of both sides take turns in a battle that changes a
// card between them.
void BM_ArraySetUp(benchmark::State& state) {
    FullMatch m;
    m.start();
    auto& s = m.scripts;
    const std::vector<int> args{46, -1, 1, 1, 4, 0, 0};
    int side = 1;
    for (auto _ : state) {
        battle::internals(m.fight).state().cards[1].upper.value = side == 1 ? 3 : 4;
        s.BuildScriptArrays(side, args, 1);
        side = 3 - side;
        benchmark::DoNotOptimize(s.arrays()[scripting::ScriptArrays::ZRTPersonVS]);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ArraySetUp);

// A whole event: both sides' 48 skills asked whether they listen, the listening ones run.
void BM_DamageEventFullMatch(benchmark::State& state) {
    FullMatch m;
    m.start();
    for (auto _ : state) {
        m.scripts.RunPhaseScripts(1, battle::PhaseEvent::DamagePending, battle::RunMode::BothLit,
                                  {46, -1, 1, 1, 4, 0, 0});
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DamageEventFullMatch);

// Memory: heap added by loading every script of a fully scripted 3v3 match (48 engines).
void BM_LoadFullMatch(benchmark::State& state) {
    long added = 0;
    for (auto _ : state) {
        FullMatch m;
        const long before = heapKiB();
        m.scripts.ScriptSystemInit();
        added = heapKiB() - before;
        benchmark::DoNotOptimize(m.scripts.catalogue().count());
    }
    state.counters["heap_KiB"] = static_cast<double>(added);
}
BENCHMARK(BM_LoadFullMatch)->Iterations(3);

}  // namespace
