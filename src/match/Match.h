#pragma once

#include <functional>
#include <memory>

#include "battle/Battle.h"
#include "battle/MatchStartSteps.h"
#include "eventcards/EventCards.h"
#include "opponent/BattlePlanner.h"
#include "opponent/ScriptSkillScoring.h"
#include "platform/AppFolder.h"
#include "scripting/ScriptSystem.h"

namespace quorvel {

class Dialogs;
class PersonInfo;
class PersonSkillFiles;

// What a match is played on, owned by whoever plays it: the clock, the random source and the
// screen (the window's, or the headless one).
struct MatchServices {
    Scheduler& scheduler;
    Random& random;
    battle::BattleView& view;
};

// The characters a match reads its scripts for: the game folder, the message boxes of a script
// error, the character records and the skill files.
struct MatchCharacters {
    AppFolder folder;
    Dialogs& dialogs;
    PersonInfo& info;
    const PersonSkillFiles& skillFiles;
};

// One match as the game plays it: the script layer hears the battle's events, the computer
// opponent plans with the front character's skills, and the event cards deal into the battle.
// The window, the tools, the tests and the benchmarks all assemble a match here, so they start it
// in one order.
class Match {
public:
    Match(MatchServices services, battle::GameOptions options, MatchCharacters characters,
          scripting::ScriptOptions scriptOptions = {});
    // A match whose events go to `events` instead (a test's double): no script layer, no records.
    Match(MatchServices services, battle::GameOptions options, battle::PhaseEvents& events);
    Match(const Match&) = delete;
    Match& operator=(const Match&) = delete;

    // The match start from the battle's reset to the battle values, in the game's order: the
    // battle's reset with the teams, the scripts' start-up, `chooseStage` (answers the stage's
    // entry; the options' entry without it), the stage deck and the card rows, both event decks
    // (the slot colours from the records), the battle values and card backs. A script that cannot
    // start throws ScriptFatal after its report.
    void start(const battle::TeamSetup& teams, const std::function<int()>& chooseStage = {});
    // After the versus intro.
    void startFirstTurn() { battle::MatchStartSteps(battle).startFirstTurn(); }

    // The script layer; none when a test's events stand in for it.
    scripting::ScriptSystem* scripts() { return scripts_.get(); }
    // The computer opponent's asking of the front character's skills; none without scripts.
    opponent::ScriptSkillScoring* skillScoring() { return scoring_.get(); }

private:
    Match(MatchServices services, battle::GameOptions options, std::unique_ptr<scripting::ScriptSystem> scripts,
          battle::PhaseEvents* events, const PersonInfo* info);

    std::unique_ptr<scripting::ScriptSystem> scripts_;
    std::unique_ptr<opponent::ScriptSkillScoring> scoring_;

public:
    opponent::BattlePlanner planner;
    battle::Battle battle;
    eventcards::EventCards eventCards;
};

}  // namespace quorvel
