/*
 * Builds a windowless battle from its members in declaration order. The private constructor picks
 * the random source and the events sink, then wires the recorder, planner and event cards. start
 * runs the match-start steps in a fixed order, and runToEnd drives the virtual clock.
 */
#include "headless/HeadlessMatch.h"

namespace quorvel {

HeadlessMatch::HeadlessMatch(battle::GameOptions options, std::uint64_t seed, battle::PhaseEvents* events)
    : HeadlessMatch(std::move(options), seed, nullptr, events) {}

HeadlessMatch::HeadlessMatch(battle::GameOptions options, Random& shared, battle::PhaseEvents* events)
    : HeadlessMatch(std::move(options), 0, &shared, events) {}

HeadlessMatch::HeadlessMatch(battle::GameOptions options, std::uint64_t seed, Random* shared, battle::PhaseEvents* events)
    : ownRandom_(seed),
      random(shared ? *shared : ownRandom_),
      view(scheduler),
      planner(random),
      battle(scheduler, random, view, events ? *events : static_cast<battle::PhaseEvents&>(recorder), std::move(options)),
      eventCards(battle) {
    // The recorder follows the state even when outside events replace it as the sink.
    recorder.attach(battle.state());
    battle.setPlanner(&planner);
    eventCards.attach();
}

void HeadlessMatch::start(const battle::TeamSetup& teams, const std::function<void()>& startScripts) {
    battle.resetMatch(teams);
    if (startScripts) startScripts();
    const battle::GameOptions& options = battle.options();
    battle.createCards(options.stageDeck ? options.stageEntry : 0);
    // Without character records the digits stay empty for both sides.
    std::array<eventcards::SlotTexts, 2> digits{};
    if (const PersonInfo* info = battle.personInfo())
        for (int side = 1; side <= 2; ++side)
            digits[side - 1] = eventcards::personColourSlots(*info, side);
    eventCards.matchStart(digits);
    battle.screenSetup();
    battle.startFirstTurn();
}

bool HeadlessMatch::runToEnd(std::int64_t limitMs) {
    return scheduler.runUntil([this] { return battle.endPageShown(); }, limitMs);
}

}  // namespace quorvel
