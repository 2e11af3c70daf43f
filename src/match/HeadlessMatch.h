#pragma once

#include <cstdint>

#include "battle/HeadlessView.h"
#include "match/Match.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"

namespace quorvel {

// One match without a window: the virtual clock, the random source and the recording screen
// under the game's match. The runner, the tests and the benchmarks play through it.
class HeadlessMatch {
public:
    // The game's match, drawing from a random source that has already served the team choice.
    // `screen`, when given, is what the battle plays on instead of `view` (a recording tool's
    // decorator that hands every call on to `view`); it makes no timer and must outlive the match.
    HeadlessMatch(battle::GameOptions options, Random& shared, MatchCharacters characters,
                  scripting::ScriptOptions scriptOptions = {}, battle::BattleView* screen = nullptr);
    // A match whose events go to a test's double, with a random source of its own or a shared one.
    HeadlessMatch(battle::GameOptions options, std::uint64_t seed, battle::PhaseEvents& events);
    HeadlessMatch(battle::GameOptions options, Random& shared, battle::PhaseEvents& events);

    // The match start in the game's order, then the first turn (there is no versus intro).
    void start(const battle::TeamSetup& teams);
    // Runs the clock until the end page shows, at most `limitMs` of virtual time; false when the
    // battle had not ended by then.
    bool runToEnd(std::int64_t limitMs);
    // The script layer; none when a test's events stand in for it.
    scripting::ScriptSystem* scripts() { return match.scripts(); }

private:
    Random ownRandom_;

public:
    Scheduler scheduler;
    Random& random;
    battle::HeadlessView view;
    Match match;
    battle::Battle& battle = match.battle;
    eventcards::EventCards& eventCards = match.eventCards;
    opponent::BattlePlanner& planner = match.planner;
};

}  // namespace quorvel
