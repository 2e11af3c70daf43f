// Decision times of the computer opponent without skill scripts: one plan per decision, the plan
// size raised to the hand so that a 14-card hand is one plan of 16384 ways.
#include <benchmark/benchmark.h>

#include <string>

#include "opponent/Planner.h"
#include "platform/Random.h"

namespace {

using quorvel::Random;
using namespace quorvel::opponent;

const char* const kKinds[] = {"ATK-劍", "DEF", "MOV", "SPE", "ATK-槍"};

// Every face different: nothing is deduplicated away, the most work a plan can have.
std::vector<HandCard> distinctHand(int n) {
    std::vector<HandCard> hand;
    for (int i = 0; i < n; ++i)
        hand.push_back({{kKinds[i % 5], std::to_string(i + 1)}, {kKinds[(i + 2) % 5], std::to_string(i + 20)}, i + 1});
    return hand;
}

void decide(benchmark::State& state) {
    const auto mode = static_cast<PlanMode>(state.range(0));
    const int n = static_cast<int>(state.range(1));
    PlanInput input;
    input.mode = mode;
    input.distance = 1;
    input.frontAtk = 3;
    input.hand = distinctHand(n);
    input.planSize = n;
    Random random(7);
    Planner planner(random);
    for (auto _ : state) benchmark::DoNotOptimize(planner.decide(input));
}
BENCHMARK(decide)
    ->ArgNames({"mode", "cards"})
    ->ArgsProduct({{1, 2, 3}, {5, 7, 10, 14}})
    ->Unit(benchmark::kMicrosecond);

// The movement planner's worst case at the default plan size: every card of 7 a move card, so
// 128 ways, each looked ahead near and far.
void moveAllMovable(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    PlanInput input;
    input.mode = PlanMode::Move;
    input.distance = 2;
    input.frontAtk = 3;
    for (int i = 0; i < n; ++i)
        input.hand.push_back({{"MOV", std::to_string(i + 1)}, {i % 2 ? "ATK-劍" : "ATK-槍", std::to_string(i + 1)}, i + 1});
    input.planSize = n;
    Random random(7);
    Planner planner(random);
    for (auto _ : state) benchmark::DoNotOptimize(planner.decide(input));
}
BENCHMARK(moveAllMovable)->ArgName("cards")->Arg(7)->Arg(14)->Unit(benchmark::kMicrosecond);

}  // namespace
