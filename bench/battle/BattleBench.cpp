/*
 * Benchmarks the battle engine on a virtual clock: a single deal step, the totals computation of a
 * fight step, and a whole automatic three-against-three battle. Bench owns one battle with its
 * scheduler, seeded random, headless view and event recorder, and starts a match of one character
 * a side. The two step benchmarks undo, inside each iteration, what that iteration changed, so
 * every iteration starts from the same state.
 */
#include <benchmark/benchmark.h>

#include <utility>

#include "battle/Battle.h"
#include "battle/CardBoard.h"
#include "battle/Dispatcher.h"
#include "battle/HeadlessView.h"
#include "battle/MatchStartSteps.h"
#include "battle/Totals.h"
#include "match/HeadlessMatch.h"
#include "support/BattleInternals.h"
#include "support/RecordingPhaseEvents.h"

namespace quorvel::battle {
namespace {

struct Bench {
    Bench() : view(scheduler), battle(scheduler, random, view, events, {}) {
        events.attach(battle);
        battle::MatchStartSteps(battle).startMatch({{{"a", 10, 3, 2, 1}}, {{"b", 10, 3, 2, 1}}});
    }
    // Declared before battle, as are the next three members, because members are built in
    // declaration order and battle's constructor takes all four.
    Scheduler scheduler;
    Random random{5};
    HeadlessView view;
    RecordingPhaseEvents events;
    Battle battle;
};

// One whole deal step: both hands filled to five on the virtual clock, then returned.
void BM_DealStep(benchmark::State& st) {
    Bench b;
    BattleState& s = internals(b.battle).state();
    bool done = false;
    // The queue's watcher ends the runUntil below once the deal has finished.
    internals(b.battle).queue().setWatcher([&](int) { done = true; });
    for (auto _ : st) {
        done = false;
        internals(b.battle).board().startDealStep();
        b.scheduler.runUntil([&] { return done; });
        // The turn goes no further than the deal.
        internals(b.battle).queue().clear();
        // Rows are 1-based up to deckSize; every card left in hand is discarded so the next deal
        // can fill both hands to five again.
        for (int row = 1; row <= s.deckSize(); ++row)
            if (s.cards[row].place == kInHand) s.cards.setPlace(row, kDiscarded);
        s.handCount = {};
        // Returns the discards to the deck, so repeated deals never run it dry.
        internals(b.battle).board().battleDeckRecycle();
        // Cleared each iteration so the recorded events do not pile up and distort later timings.
        b.events.raised.clear();
    }
}
BENCHMARK(BM_DealStep);

// The totals of a fight step with modifier lists from the scripts.
void BM_TotalsCompute(benchmark::State& st) {
    Bench b;
    BattleState& s = internals(b.battle).state();
    s.battlePhase = kPhasePlayerAttacks;
    s.battleDistance = 1;
    Totals& totals = internals(b.battle).totals();
    totals.countFace(1, CardKind::Sword, 7, kPlanMove, 1);
    totals.countFace(1, CardKind::Spear, 3, kPlanMove, 1);
    totals.countFace(2, CardKind::Defence, 4, kPlanMove, 1);
    // Each raised event appends these modifier lists, so the compute reads them during every
    // iteration.
    b.events.react = [&totals](ScriptOperations&, const RecordingPhaseEvents::Raised&) {
        totals.appendFormula(1, 1, 3, "+2=*1.5=");
        totals.appendFormula(2, 1, 1, "/2=");
        totals.appendFormula(2, 2, 2, "\\2=+1=");
    };
    for (auto _ : st) {
        internals(b.battle).battleTotalsCompute();
        benchmark::DoNotOptimize(totals.total(1));
        b.events.raised.clear();
    }
}
BENCHMARK(BM_TotalsCompute);

}  // namespace
}  // namespace quorvel::battle

namespace quorvel::battle {
namespace {

// One whole three-against-three battle, both sides played automatically, on the virtual clock.
void BM_WholeBattle3v3(benchmark::State& st) {
    std::uint64_t seed = 1;
    for (auto _ : st) {
        GameOptions options;
        options.autoPlay = true;
        // The battle alone: its events are only recorded.
        RecordingPhaseEvents events;
        // The seed rises each iteration, so every battle plays out differently.
        HeadlessMatch match(options, seed++, events);
        events.attach(match.battle);
        TeamSetup teams;
        for (int i = 0; i < 3; ++i) {
            // With i = 0, 1, 2 the "us" side gets 9, 10, 11 as its first value and 2, 3, 2 as its
            // second.
            teams.us.push_back({"us", 9 + i, 2 + i % 2, 2, 1});
            teams.com.push_back({"com", 10 - i, 3, 1 + i % 2, 1});
        }
        match.start(teams);
        match.runToEnd(Scheduler::kMaxVirtualWaitMs);
        benchmark::DoNotOptimize(std::as_const(match.battle).state().battleWinner);
    }
}
BENCHMARK(BM_WholeBattle3v3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvel::battle
