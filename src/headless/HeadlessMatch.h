#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "battle/Battle.h"
#include "battle/HeadlessView.h"
#include "eventcards/EventCards.h"
#include "opponent/BattlePlanner.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"

namespace quorvel {

// One battle without a window, wired as the game wires it: the virtual clock, the seeded random
// source, the recording screen, the script layer (a recorder unless one is given), the computer
// opponent, the battle and its event cards (as GameOptions sets them). The runner, the tests and the benchmarks all play through it.
class HeadlessMatch {
public:
    // `events`: the script layer to raise events in; without one the events are recorded.
    explicit HeadlessMatch(battle::GameOptions options, std::uint64_t seed = 1, battle::PhaseEvents* events = nullptr);
    // The same, drawing from a random source that has already served the team choice.
    HeadlessMatch(battle::GameOptions options, Random& shared, battle::PhaseEvents* events = nullptr);

    // The match start in its order: the battle's reset and the teams, `startScripts` (the
    // scripts' start-up, when there are scripts), the stage deck and the card rows, the event
    // decks (the slot colours from the battle's character records, when it has them), the battle
    // values; then the first turn.
    void start(const battle::TeamSetup& teams, const std::function<void()>& startScripts = {});
    // Runs the clock until the end page shows, at most `limitMs` of virtual time; false when the
    // battle had not ended by then.
    bool runToEnd(std::int64_t limitMs);

private:
    HeadlessMatch(battle::GameOptions options, std::uint64_t seed, Random* shared, battle::PhaseEvents* events);
    Random ownRandom_;

public:
    Scheduler scheduler;
    Random& random;
    battle::HeadlessView view;
    battle::RecordingPhaseEvents recorder;
    opponent::BattlePlanner planner;
    battle::Battle battle;
    eventcards::EventCards eventCards;
};

}  // namespace quorvel
