/*
 * The three constructors differ only in the random source and in where events go. Each builds a
 * Match over the scheduler, random source and a screen, then has view name portraits from the
 * battle state. start runs the match start and the first turn back to back.
 */
#include "match/HeadlessMatch.h"

#include <utility>

namespace quorvel {

HeadlessMatch::HeadlessMatch(battle::GameOptions options, Random& shared, MatchCharacters characters,
                             scripting::ScriptOptions scriptOptions, battle::BattleView* screen)
    : random(shared),
      view(scheduler),
      match({scheduler, random, screen ? *screen : view}, std::move(options), characters, scriptOptions) {
    // `battle` is the reference to match.battle; it is declared after match, so it is bound by
    // now. Portraits are named on view even when `screen` replaces it.
    view.namePortraitsOf(std::as_const(battle).state());
}

HeadlessMatch::HeadlessMatch(battle::GameOptions options, std::uint64_t seed, battle::PhaseEvents& events)
    : ownRandom_(seed),
      random(ownRandom_),
      view(scheduler),
      match({scheduler, random, view}, std::move(options), events) {
    view.namePortraitsOf(std::as_const(battle).state());
}

HeadlessMatch::HeadlessMatch(battle::GameOptions options, Random& shared, battle::PhaseEvents& events)
    : random(shared), view(scheduler), match({scheduler, random, view}, std::move(options), events) {
    view.namePortraitsOf(std::as_const(battle).state());
}

void HeadlessMatch::start(const battle::TeamSetup& teams) {
    match.start(teams);
    match.startFirstTurn();
}

bool HeadlessMatch::runToEnd(std::int64_t limitMs) {
    return scheduler.runUntil([this] { return battle.endPageShown(); }, limitMs);
}

}  // namespace quorvel
