/*
 * Both public constructors forward to a private one. It gets either a script system built from the
 * characters, or a test's events with no scripts. The battle and the event cards raise events into
 * `events` when it is given, and otherwise into the script system. start runs reset, script
 * start-up, stage choice, cards, event decks and screen setup, each through a fresh
 * MatchStartSteps over the battle.
 */
#include "match/Match.h"

#include "battle/MatchStartSteps.h"
#include "characters/PersonInfo.h"
#include "eventcards/EventCardModes.h"

namespace quorvel {

Match::Match(MatchServices services, battle::GameOptions options, MatchCharacters characters,
             scripting::ScriptOptions scriptOptions)
    : Match(services, std::move(options),
            std::make_unique<scripting::ScriptSystem>(characters.folder, characters.dialogs, characters.info,
                                                      characters.skillFiles, scriptOptions),
            nullptr, &characters.info) {}

// No scripts and no records: personInfo stays null, so start leaves the slot digits empty.
Match::Match(MatchServices services, battle::GameOptions options, battle::PhaseEvents& events)
    : Match(services, std::move(options), nullptr, &events, nullptr) {}

// Each caller passes exactly one of scripts and events, so the fallback to *scripts_ has an
// object.
Match::Match(MatchServices services, battle::GameOptions options, std::unique_ptr<scripting::ScriptSystem> scripts,
             battle::PhaseEvents* events, const PersonInfo* info)
    : scripts_(std::move(scripts)),
      planner(services.random),
      battle(services.scheduler, services.random, services.view, events ? *events : *scripts_, std::move(options)),
      eventCards(battle, {services.scheduler, services.random, events ? *events : *scripts_}) {
    // The skill scoring exists only with scripts; otherwise the planner keeps what it was built
    // with.
    if (scripts_) {
        scripts_->attach(battle, services.view, services.scheduler);
        // The computer's plans ask its front character's skills.
        scoring_ = std::make_unique<opponent::ScriptSkillScoring>(*scripts_);
        planner.setSkillScoring(scoring_.get());
    }
    battle.setPlanner(&planner);
    battle.setPersonInfo(info);
    // attach throws logic_error if the step numbers are refused; the scripts get the event cards
    // only after it.
    eventCards.attach();
    if (scripts_) scripts_->setEventCards(&eventCards);
}

void Match::start(const battle::TeamSetup& teams, const std::function<int()>& chooseStage) {
    battle::MatchStartSteps(battle).resetMatch(teams);
    if (scripts_) scripts_->ScriptSystemInit();
    const battle::GameOptions& options = battle.options();
    // chooseStage is asked even when stageDeck is off; its answer is then ignored.
    const int stage = chooseStage ? chooseStage() : options.stageEntry;
    battle::MatchStartSteps(battle).createCards(options.stageDeck ? stage : 0);
    battle::PerSide<eventcards::SlotTexts> digits{};
    if (const PersonInfo* info = battle.personInfo())
        for (int side = 1; side <= 2; ++side) digits[side] = eventcards::personColourSlots(*info, side);
    eventCards.matchStart(digits);
    battle::MatchStartSteps(battle).screenSetup();
}

}  // namespace quorvel
