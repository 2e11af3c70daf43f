#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/BattleHooks.h"
#include "battle/BattleView.h"
#include "battle/PhaseEvents.h"
#include "platform/AppFolder.h"
#include "platform/Scheduler.h"
#include "platform/ScriptClock.h"
#include "scripting/CommandTable.h"
#include "scripting/ScriptArrays.h"
#include "scripting/ScriptCatalogue.h"
#include "scripting/ScriptChain.h"
#include "scripting/ScriptFatal.h"
#include "scripting/ScriptRuns.h"
#include "scripting/ScriptState.h"

namespace quorvel {
class Dialogs;
class PersonInfo;
class PersonSkillFiles;
}  // namespace quorvel
namespace quorvel::battle {
class Battle;
class BattleHooks;
class ScriptOperations;
struct BattleState;
}
namespace quorvel::eventcards {
class EventCards;
}

namespace quorvel::scripting {

struct ScriptOptions {
    bool wineMode = false;  // every script runs through its single-object entry function
    bool testMode = false;  // script and command errors are left untrapped
    std::size_t scriptMemory = kMatchScriptMemoryBytes;  // all of a match's scripts together
    // The game folder's scripts compiled for every match the process plays; none: the match
    // compiles its own.
    std::shared_ptr<CompiledScripts> compiledScripts = nullptr;
    // How long one run of a script may take, each main(n) question and each nested run its own;
    // the reading of a run's command list shares its run's (what the list's commands raise and the
    // waits for the screen aside). The one bound of real time: all that one run the battle starts
    // causes (ScriptChain.h) and one decision of the computer are bounded by counts.
    std::chrono::milliseconds scriptTimeout{vbs::kDefaultTimeoutMs};
    // The runs and questions a chain may make, and a decision of the computer may ask: the game
    // keeps the limits; tests and tools set smaller ones to reach them soon.
    std::int64_t chainRuns = kMaxChainRuns;
    std::int64_t decisionRuns = kMaxDecisionRuns;
};

// The skill-scripting subsystem of a match: the battle raises its scripted events here; the
// scripts that listen run in their fixed order and their command lists change the battle.
class ScriptSystem : public battle::PhaseEvents {
public:
    using Trace = std::function<void(const std::string&)>;

    ScriptSystem(AppFolder folder, Dialogs& dialogs, PersonInfo& info, const PersonSkillFiles& files,
                 ScriptOptions options = {});
    ~ScriptSystem() override;

    // The battle whose events run here (it holds this object as its PhaseEvents), with the
    // screen and the clock it runs on. It also follows the battle's front changes (an actual
    // status's look), and the waiting commands' resumptions join its hooks; everything else this
    // layer does to the battle goes through its operations.
    void attach(battle::Battle& battle, battle::BattleView& view, Scheduler& scheduler);
    // The battle's event cards, for the commands that reach into the event decks (optional).
    void setEventCards(eventcards::EventCards* cards) { eventCards_ = cards; }
    eventcards::EventCards* eventCards() const { return eventCards_; }
    const AppFolder& folder() const { return folder_; }
    // The script start-up of a match, once the characters are read: empties the scripting state
    // and loads and asks every script.
    void ScriptSystemInit();
    // Every script run and every command carried out or skipped, one line each.
    void setTrace(Trace trace) { trace_ = std::move(trace); }
    bool tracing() const { return static_cast<bool>(trace_); }
    // One line of the trace, indented by the depth of the open events.
    void trace(const std::string& line);
    // Lines held back by whoever runs scripts in bulk (the computer's questions of a decision,
    // told once it ends): `write` writes them, now or before any other line comes.
    void holdTrace(std::function<void()> write) { held_ = std::move(write); }
    void writeHeldTrace();
    // What a script's author needs beside a report, whose fixed text names neither file, line nor
    // piece: a line into the trace and to `notes` (standard error unless set).
    using Notes = std::function<void(const std::string&)>;
    void setNotes(Notes notes) { notes_ = std::move(notes); }
    void note(const std::string& line);
    // What a command of `script` names for the screen (a cut-in's pictures), said in the note of
    // one that cannot be shown: "COMMAND of active skill 1 "…" of side 1 slot 1 (…), file F".
    std::string commandOrigin(std::string_view command, const ScriptId& script) const;
    // The match's end: a passive skill that never lit itself (noteUnlitPassives), and each mistake
    // of a list told that came more than once, with how often (a mistake is told once a match for
    // its script and reason). Once a match; nothing after a report.
    void tellRepeatedMistakes();
    // An active skill's answer to the computer's question whose "EventActiveAIScore" record its
    // author got wrong (`why`): told once a match for the skill's file.
    void noteScoreRecord(const ScriptId& script, const std::string& answer, const std::string& why);
    // The computer opponent is weighing its cards: a script that fails now was asked by it.
    void setWeighing(bool weighing) { weighing_ = weighing; }
    // A decision of the computer begins: from here until it ends, what it asks of the skills it
    // weighs (decisionRan) is bounded as a whole (DecisionTally), by ScriptOptions::decisionRuns.
    void startDecision() { decision_.emplace(); }
    void endDecision() { decision_.reset(); }
    // `runs` runs or questions of `script` at `code`, asked by the decision under way, are over:
    // past the decision's bound it ends with a report naming that run. Nothing outside a decision.
    void decisionRan(const ScriptId& script, int code, int runs = 1);

    // --- scripted events --------------------------------------------------------------------
    void runPhaseScripts(int side, battle::PhaseEvent event, battle::RunMode mode,
                         std::vector<int> arguments) override {
        RunPhaseScripts(side, event, mode, std::move(arguments));
    }
    // Runs the event's scripts. `arguments` (the event's code, then its arguments) become the
    // list in force; an event raised without them (empty) runs with the list in force.
    void RunPhaseScripts(int side, battle::PhaseEvent event, battle::RunMode mode, std::vector<int> arguments);
    // Raises the start or end of a buff (`kind` 1) or an actual status (2) named `name` of `side`
    // to the lit scripts of both sides.
    void RaiseStatusEvent(battle::PhaseEvent event, int side, int kind, const std::string& name);
    // Whether the script listens to `code` under `identifier` (a buff with no file of its own is
    // asked under every file with that identifier).
    bool IsScriptTriggered(const ScriptId& script, int code, const std::string& identifier);
    void ActiveSkillTrigger(int side, int record, int skill, int code, int position, const std::vector<int>& arguments,
                            int depth);
    void PassiveSkillTrigger(int side, int record, int skill, int code, int position, const std::vector<int>& arguments,
                             int depth);
    void BuffScriptTrigger(int side, int record, const std::string& identifier, int code, int position,
                           const std::vector<int>& arguments, int depth);
    void ActualStatusScriptTrigger(int side, int record, int code, int position, const std::vector<int>& arguments,
                                   int depth);
    void BuffRemoveCheckAll(int side, int position);
    void BuffRemoveCheckSelect(int side, int position, const std::string& identifier);
    void BuffTurnEndCheck(int side, int position, const std::string& identifier);

    // --- buffs and actual statuses ------------------------------------------------------------
    std::vector<HeldBuff> buffsOf(int side, int slot) const override;
    void releaseStatuses(int side, int position) override { PersonBuffRemoveFlagged(side, position); }
    // Redraws the status icons of every character of the side.
    void PersonStatusIconsRefresh(int side);
    // Asks each buff of the character at (side, position) at event 73 and removes those not kept.
    void PersonBuffRemoveFlagged(int side, int position);
    // Shows the look of the character in (side, slot) on its side's figure: its actual status's
    // look when it carries a status whose look is complete, else its own.
    void showFrontLook(int side, int slot);
    // Puts a look on the side's figure and portrait and places the figures anew.
    void showLook(int side, const battle::FigureLook& look);

    // --- command frames ---------------------------------------------------------------------
    // Opens a frame for an event's lists and answers its depth; closeFrame closes the innermost,
    // never the bottom one.
    int openFrame();
    void closeFrame();
    int frameDepth() const { return state_.depth(); }
    // A frame open for the scope's life, closed also when a script's failure unwinds it: an
    // event's scripts and lists on the battle's thread, an instant of the battle (Scheduler::Instant)
    // as it is headless, where they take none of its time.
    class FrameScope {
    public:
        explicit FrameScope(ScriptSystem& system) : system_(system), depth_(system.openFrame()) {
            if (system_.scheduler_) system_.scheduler_->openInstant();
        }
        ~FrameScope() {
            if (system_.scheduler_) system_.scheduler_->closeInstant();
            system_.closeFrame();
        }
        FrameScope(const FrameScope&) = delete;
        FrameScope& operator=(const FrameScope&) = delete;
        int depth() const { return depth_; }

    private:
        ScriptSystem& system_;
        int depth_;
    };
    // The innermost frame running the named command, 0 when none.
    int CommandFrameFind(const std::string& name) const;

    // --- command lists ----------------------------------------------------------------------
    // Carries out the list a run of `script` answered; the run began at `ranFrom`, and its
    // time-out covers the reading of the list as well.
    void RunCommandList(const std::string& list, const ScriptId& script, int code, int depth,
                        ScriptClock::Clock::time_point ranFrom = ScriptClock::now());
    static CallClass CommandPhaseClass(int code);
    bool CommandSourceActive(const ScriptId& script) const;
    void CommandStepNext(int depth);
    // Ends the program with the report of the command running in the list at `depth`: its name, its
    // step and the event, with no error behind it. The note before it says `what` is wrong.
    [[noreturn]] void CommandRunErrorReport(const ScriptId& script, int depth, const std::string& what);
    // Writes `step` into the frame at `depth` when it still waits in the named command: a card
    // action's own completion resumes only the command that asked for it.
    void resumeCommand(int depth, const std::string& name, int step);
    // The frame at `depth` waits for `side`'s hand to close up once its card has left it, then
    // goes on with `step`. The hand's finish word names the waiting command too, but a card that
    // leaves the same hand meanwhile writes its own word over it: the wait is kept by frame. The
    // answer is the card action's own: the card left (or, when it did not, the command goes on).
    std::function<void(bool moved)> awaitHandClosing(int depth, const std::string& name, int side, int step);
    // A side's hand has closed up: every command whose card had left it goes on.
    void handClosed(int side);
    // The issuing script of the frame at `depth` is asked once more, alone, at `code` (61 after a
    // cut-in picture, 62 after a skill's dice) with `arguments`, one frame deeper.
    void RunFollowUp(const ScriptId& issuer, int depth, int code, const std::vector<int>& arguments);

    // --- parts --------------------------------------------------------------------------------
    ScriptCatalogue& catalogue() { return catalogue_; }
    ScriptState& state() { return state_; }
    const ScriptState& state() const { return state_; }
    ScriptArrays& arrays() { return arrays_; }
    ScriptRuns& runs() { return runs_; }
    FatalReporter& fatal() { return fatal_; }
    // The battle as the scripts read it (totals, options): they change it only through ops().
    const battle::Battle& battle() const { return *battle_; }
    const battle::BattleState& battleState() const { return *battleState_; }
    battle::ScriptOperations& ops() const { return *ops_; }
    battle::BattleView& view() const { return *view_; }
    Scheduler& scheduler() const { return *scheduler_; }
    PersonInfo& personInfo() { return info_; }
    const PersonSkillFiles& skillFiles() const { return files_; }

    // Fills the input arrays for one script run (BuildScriptArrays); `arguments` (the event's code,
    // then its arguments) empty stands for an event without arguments.
    void BuildScriptArrays(int side, const std::vector<int>& arguments, int position);

private:
    void CommandListExecute(const ScriptId& script, CallClass callClass, int code, int depth, std::string_view list);
    // The notes of AuthorNotes.cpp: which script a failure comes from and what went wrong.
    std::string describeScript(const FailedScript& script) const;
    // At the match start: a skill whose main(1) is not the identifier its card file gives it, and
    // a buff or status file whose identifier an earlier file has, are never run.
    void noteScriptsThatNeverRun();
    // A skill whose main(1) answered `answer`, not its card file's identifier; told once a match.
    void noteSkillThatNeverRuns(int engine, int side, int slot, int skill, const std::string& answer);
    // A script in `engine` that defines no entry function for its kind, which its first run needs.
    void noteMissingEntry(int engine, ScriptKind kind);
    // An active skill whose main(8) answered `flag`, which is "ON" but for its letter case, blanks
    // or a "#": the skill never runs from a character that is not in front.
    void noteRunFlag(int engine, const std::string& flag);
    // An active skill whose main(4) phase code is none of the plans' kinds: the computer never asks it.
    void notePhaseCode(int engine, int side, int slot, int skill);
    // True the first time this match that `what` is told of the file `engine` holds: a file seated
    // in several slots, or given to several characters, is told once.
    bool firstForFile(int engine, const std::string& what);
    // At the first question to the code an engine holds: the pieces of its main(2) `answer` that
    // are no event's code, and a skill that lists no event at which it can light itself. Each
    // file's answer is told once a match.
    void noteListenedEventsOnce(const ScriptId& script, int engine, const std::string& answer,
                                const std::vector<double>& events);
    void noteListenedEvents(const ScriptId& script, int engine, const std::string& answer,
                            const std::vector<double>& events);
    // An event reached past the nesting limit runs no script: the trace says so once per chain,
    // at the first script there that listens (engine, or the first file of the named buff), with
    // the command and the script whose list raised it; standard error once for each such script
    // and event.
    void noteNestingLimit(int code, int depth, int engine, const std::string& buff = {});
    void noteScriptFailure(const FailedScript& script, const vbs::ScriptError& error);
    // A script's MsgBox, which shows nothing in the game: told once for each script file.
    void noteMessageBox(int engine, const std::string& text);
    std::string failureText(const FailedScript& script, const vbs::ScriptError& error) const;
    // Command n of the list at `depth`: it has no "#", its name is no command's, or it failed.
    void noteUnparsedCommand(const ScriptId& script, int depth, int n, const std::string& command);
    void noteUnknownCommand(const ScriptId& script, int depth, int n, const std::string& command, const std::string& name);
    // The same name in a list passed over unread (its skill is not lit): noted once for each
    // script and event, the first such name of the list.
    void noteUnknownPassedOver(const ScriptId& script, int depth, int n, const std::string& command,
                               const std::string& name);
    // A command of a passive skill's list passed over because the skill is not lit, counted for the
    // match's end (noteUnlitPassives).
    void countUnlitPassedOver(const ScriptId& script, int code, const std::string& command);
    // The match's end: a passive skill that was never lit, whose commands were all passed over, and
    // whose main(2) lists no 0, the deal at which a passive skill lights itself.
    void noteUnlitPassives();
    // One more coming of a mistake of the script in `engine` for `reason`: true the first time this
    // match (it is told then), whatever the event and the copy of the script. `summary`, made then,
    // is what the match's end says of it when it came more than once (empty: nothing). A refused
    // `command` is told only while fewer than kMostMistakesTold have been.
    bool firstComing(int engine, const std::string& reason, const std::function<std::string()>& summary,
                     bool command = false);
    // A command refused for what its list wrote (`what`: "was skipped: not at this event"): noted
    // once for each script, event, command and reason, with `more` when it is told.
    void noteMistake(const ScriptId& script, int depth, int n, const std::string& command, const std::string& name,
                     const std::string& what, const std::function<std::string()>& more);
    // For the trace of a command passed over unread: "; no command is named …" when its name is
    // none, else empty.
    std::string unknownNameSaid(const std::string& name);
    void noteFailedCommand(const ScriptId& script, int depth, int n, const std::string& command, const std::string& why,
                           const vbs::ScriptError* error, const std::string& fieldsRead);
    void noteCommand(const ScriptId& script, int depth, int n, const std::string& command, const std::string& what,
                     const char* heading = "command error");
    // A list's text after its last "=", which never runs: in the trace each time, noted once for
    // each script and event.
    void noteUnclosedText(const ScriptId& script, int code, int depth, std::string_view text);
    // The chain (ScriptChain.h) a run opens around itself and its list when none is open: the run
    // the battle starts. It ends once that run's list is done, also when a failure unwinds.
    class ChainScope {
    public:
        ChainScope(ScriptSystem& system, const ScriptId& script, int code);
        ~ChainScope();
        ChainScope(const ChainScope&) = delete;
        ChainScope& operator=(const ChainScope&) = delete;

    private:
        ScriptSystem& system_;
        bool opens_;
    };
    // `n` more questions (a script asked whether it listens) at the open chain's events; the chain
    // ends with its report once past its bound. Not while the computer weighs its cards: its
    // questions are no event's.
    void chainRuns(int n);
    // Ends the open chain with its report when it has gone past its bound.
    void checkChain();
    [[noreturn]] void chainPastBound(const std::string& bound);
    ChainLimits chainLimits() const;
    [[noreturn]] void decisionPastBound(const ScriptId& script, int code, const std::string& bound);
    // The time-out of each list being read, innermost last: the run's that answered it, the time
    // its commands' nested events and waits for the screen take aside (while paused).
    struct ListClock {
        std::chrono::steady_clock::time_point end;
        int paused = 0;
        std::chrono::steady_clock::time_point since;
    };
    void pauseList();
    void resumeList();
    // Lets the battle run until `done` while a command waits: the list's clock and the chain are
    // put aside (an event the battle raises meanwhile starts chains of its own).
    bool waitOffTheClock(const std::function<bool()>& done);
    // Ends the program with the time-out's report of the run of `script` that answered the list at
    // `depth`: its time ran out while the list's command `n` was read.
    [[noreturn]] void listTimedOut(const ScriptId& script, int depth, int n);
    // The trigger's shared part: arrays, frame columns, run, list.
    void runTriggered(const ScriptId& script, int position, int depth, int code, const std::vector<int>& arguments,
                      const std::function<std::string()>& run, const std::string& what);

    AppFolder folder_;
    FatalReporter fatal_;
    PersonInfo& info_;
    const PersonSkillFiles& files_;
    ScriptOptions options_;
    ScriptState state_;
    ScriptCatalogue catalogue_;
    ScriptArrays arrays_;
    ScriptRuns runs_;
    // Only to join and leave the battle's hooks.
    battle::Battle* hookHost_ = nullptr;
    const battle::Battle* battle_ = nullptr;
    const battle::BattleState* battleState_ = nullptr;
    std::unique_ptr<battle::ScriptOperations> ops_;
    battle::BattleView* view_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    eventcards::EventCards* eventCards_ = nullptr;
    std::unique_ptr<battle::BattleHooks> resumes_;
    Trace trace_;
    std::function<void()> held_;
    Notes notes_;
    bool weighing_ = false;
    std::optional<ScriptChain> chain_;
    std::optional<DecisionTally> decision_;
    std::vector<ListClock> listClocks_;
    // The character whose buff runs now (a buff's engine serves every character holding it).
    int buffSide_ = 0;
    int buffSlot_ = 0;
    struct FrontHooks : battle::BattleHooks {
        explicit FrontHooks(ScriptSystem& system) : system(system) {}
        void frontChanged(int side) override;
        ScriptSystem& system;
    } frontHooks_{*this};
};

}  // namespace quorvel::scripting
