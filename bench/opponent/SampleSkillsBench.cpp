// Decision times of the computer opponent with a sample character in front, its skills the real
// files the game ships: frostmoon (a1 walks every card far away, a2-a4 answer nothing to the
// computer) and azurestorm (a2 weighs a totals change). Far away, so that frostmoon's a1 walks.
// Hands of 5 to 14 cards in each step at plan sizes 7 and 14, and the movement planner's worst
// case: every card a move card, with a move buff.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "battle/HeadlessView.h"
#include "characters/PersonInfo.h"
#include "match/Match.h"
#include "opponent/Planner.h"
#include "opponent/ScriptSkillScoring.h"
#include "platform/Dialogs.h"
#include "scripting/ScriptSystem.h"

namespace {

namespace fs = std::filesystem;
using namespace quorvel;
using namespace quorvel::opponent;

struct Sample {
    const char* name;
    const char* prefix;  // of its skills' ids
    int skills;
};
const Sample kSamples[] = {{"frostmoon", "FM_A", 4}, {"azurestorm", "AS_A", 3}};

// The computer's front character is the sample; its skills' phases come from their own main().
struct SampleWorld {
    explicit SampleWorld(const Sample& sample)
        : root(fs::temp_directory_path() / ("quorvel-samplebench-" + std::to_string(getpid()) + "-" + sample.name)),
          view(scheduler),
          match({scheduler, random, view}, {}, {(copySkills(sample), AppFolder(root)), dialogs, info, files}),
          scoring(*match.skillScoring()) {
        battle::TeamSetup teams;
        for (int i = 0; i < 3; ++i) {
            teams.us.push_back({"us", 10, 3, 2, 1});
            teams.com.push_back({"com", 10, 3, 2, 1});
        }
        match.start(teams);
    }
    ~SampleWorld() { fs::remove_all(root); }

    int copySkills(const Sample& sample) {
        const fs::path from = fs::path(QUORVEL_SOURCE_DIR) / "data" / "character" / sample.name;
        fs::create_directories(root / "character" / sample.name);
        info.at(2, 1, cell::personengname) = sample.name;
        for (int s = 1; s <= sample.skills; ++s) {
            const std::string file = std::string(sample.name) + "_a" + std::to_string(s) + ".qvevs";
            fs::copy_file(from / file, root / "character" / sample.name / file, fs::copy_options::overwrite_existing);
            const std::string id = sample.prefix + std::to_string(s);
            files.at(2, 1, s, 1) = id;
            files.at(2, 1, s, 2) = file;
            info.at(2, 1, cell::kSkillGroup, s, cell::kActiveSkillIdLayer) = id;
        }
        return 0;
    }

    fs::path root;
    RecordingDialogs dialogs;
    Random random{1};
    PersonInfo info;
    PersonSkillFiles files;
    Scheduler scheduler;
    battle::HeadlessView view;
    Match match;
    ScriptSkillScoring& scoring;
};

SampleWorld& world(int sample) {
    static SampleWorld frostmoon(kSamples[0]);
    static SampleWorld azurestorm(kSamples[1]);
    return sample == 0 ? frostmoon : azurestorm;
}

const char* const kKinds[] = {"ATK-劍", "DEF", "MOV", "SPE", "ATK-槍"};

// sample (0 frostmoon, 1 azurestorm), mode, cards, plan size.
void sampleDecision(benchmark::State& state) {
    SampleWorld& w = world(static_cast<int>(state.range(0)));
    const int n = static_cast<int>(state.range(2));
    PlanInput input;
    input.mode = static_cast<PlanMode>(state.range(1));
    input.distance = 3;
    input.frontAtk = 3;
    for (int i = 0; i < n; ++i)
        input.hand.push_back(
            {{kKinds[i % 5], std::to_string(i % 4 + 1)}, {kKinds[(i + 2) % 5], std::to_string(i % 3 + 1)}, i + 1});
    input.planSize = static_cast<int>(state.range(3));
    Random random(7);
    Planner planner(random, &w.scoring);
    const std::size_t runs = w.scoring.runs();
    for (auto _ : state) benchmark::DoNotOptimize(planner.decide(input));
    state.counters["runs"] =
        benchmark::Counter(static_cast<double>(w.scoring.runs() - runs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(sampleDecision)
    ->ArgNames({"sample", "mode", "cards", "plan"})
    ->ArgsProduct({{0, 1}, {1, 2, 3}, {5, 7, 10, 14}, {7, 14}})
    ->Unit(benchmark::kMillisecond);

// Every card a move card (swords and spears behind) with a move buff: every subset of them is a
// way to move, each looked ahead near and far.
void sampleMoveWorstCase(benchmark::State& state) {
    SampleWorld& w = world(static_cast<int>(state.range(0)));
    const int n = static_cast<int>(state.range(1));
    PlanInput input;
    input.mode = PlanMode::Move;
    input.distance = 3;
    input.frontAtk = 3;
    input.frontStatuses = {{"BUFFN00301", 1}};
    for (int i = 0; i < n; ++i)
        input.hand.push_back(
            {{"MOV", std::to_string(i % 3 + 1)}, {i % 2 ? "ATK-劍" : "ATK-槍", std::to_string(i % 4 + 1)}, i + 1});
    input.planSize = static_cast<int>(state.range(2));
    Random random(7);
    Planner planner(random, &w.scoring);
    const std::size_t runs = w.scoring.runs();
    for (auto _ : state) benchmark::DoNotOptimize(planner.decide(input));
    state.counters["runs"] =
        benchmark::Counter(static_cast<double>(w.scoring.runs() - runs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(sampleMoveWorstCase)
    ->ArgNames({"sample", "cards", "plan"})
    ->ArgsProduct({{0, 1}, {14}, {7, 14}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
