// The command-list interpreter: splits a script's list into commands, decides whether the script
// may use each, calls its handler and waits while a command waits for an animation.
#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string_view>

#include "battle/Battle.h"
#include "scripting/CommandTable.h"
#include "battle/PhaseEvent.h"
#include "platform/ScriptClock.h"
#include "scripting/ScriptIndex.h"
#include "scripting/ScriptLimits.h"
#include "scripting/ScriptSystem.h"
#include "scripting/ScriptTexts.h"
#include "vbscript/Engine.h"

namespace quorvel::scripting {

namespace {

bool isReaction(int code) {
    switch (code) {
    case battle::code(battle::PhaseEvent::FrontCharacterChange):
    case battle::code(battle::PhaseEvent::DamagePending):
    case battle::code(battle::PhaseEvent::DistancePending):
    case battle::code(battle::PhaseEvent::HealPending):
    case battle::code(battle::PhaseEvent::AfterSkillPicture):
    case battle::code(battle::PhaseEvent::AfterSkillDice):
    case battle::code(battle::PhaseEvent::BuffAdded):
    case battle::code(battle::PhaseEvent::BuffRemoving):
    case battle::code(battle::PhaseEvent::StatusAdded):
    case battle::code(battle::PhaseEvent::StatusRemoving):
    case battle::code(battle::PhaseEvent::AnyStatusAdded):
    case battle::code(battle::PhaseEvent::AnyStatusEnded):
        return true;
    default:
        return false;
    }
}

// Splits a command's argument text at "," into `fields`, as far as `most` of them: past that the
// fields are only counted. Returns how many there are in all (none in an empty text). A hostile
// list may hand a command millions of fields: only those it may take are made.
std::size_t splitFields(std::string_view args, std::size_t most, std::vector<std::string>& fields) {
    if (args.empty()) return 0;
    std::size_t count = 0;
    std::size_t start = 0;
    for (;;) {
        const auto at = args.find(',', start);
        if (count < most) fields.emplace_back(args.substr(start, at == std::string_view::npos ? at : at - start));
        ++count;
        if (at == std::string_view::npos) return count;
        start = at + 1;
    }
}

// What the note of a command given the wrong number of fields adds: why it has that many.
std::string fieldCountSaid(std::size_t count, std::size_t takes) {
    if (count == 0)
        return ": nothing follows its \"#\", and a command that takes a value it does not use is given one all the "
               "same (BattleDeckShuffle#0=)";
    if (count > takes) return ": \",\" separates the fields, so no field can hold one";
    return {};
}

}  // namespace

CallClass ScriptSystem::CommandPhaseClass(int code) {
    if (isReaction(code)) return CallClass::Reaction;
    if ((code >= battle::code(battle::PhaseEvent::CardChangeAttacker) && code <= battle::code(battle::PhaseEvent::TotalsCompute)) || code == battle::code(battle::PhaseEvent::AIScoreQuery)) return CallClass::Query;
    return CallClass::Ordinary;
}

bool ScriptSystem::CommandSourceActive(const ScriptId& script) const {
    if (!script.isSkill()) return true;
    // Both kinds answer to their own character's lit state; a standby character's active skill
    // is not gated by the front character's skill of the same number.
    if (script.slot < 1 || script.slot > 3) return false;
    return battleState().skillLamp[script.side][script.slot][script.skill][1] == 1;
}

void ScriptSystem::CommandStepNext(int depth) { ++state_.frames[static_cast<std::size_t>(depth)].cursor; }

void ScriptSystem::RunCommandList(const std::string& list, const ScriptId& script, int code, int depth,
                                  ScriptClock::Clock::time_point ranFrom) {
    auto frame = [&]() -> CommandFrame& { return state_.frames[static_cast<std::size_t>(depth)]; };
    // Reading the list is its run's work: a list of millions of commands ends with the time-out's
    // report of the run that answered it, not of the next run to start.
    listClocks_.push_back({ranFrom + options_.scriptTimeout, 0, {}});
    struct ReadingClock {
        std::vector<ListClock>& clocks;
        ~ReadingClock() { clocks.pop_back(); }
    } reading{listClocks_};
    frame().eventCode = code;
    frame().script = script;
    // Load: the commands are the pieces before each "="; the piece after the last never runs.
    // They are read one at a time as the list goes (a list is as long as its script made it).
    frame().list = cutText(list, kMaxScriptTextCharacters);
    frame().cursor = 1;
    frame().step = 1;
    frame().lastCommand = static_cast<int>(std::count(list.begin(), list.end(), '='));
    const std::string_view unclosed = std::string_view(list).substr(list.rfind('=') + 1);
    if (!unclosed.empty()) noteUnclosedText(script, code, depth, unclosed);
    CommandListExecute(script, CommandPhaseClass(code), code, depth, list);
    auto& f = frame();
    f.cursor = f.step = f.eventCode = 0;
    f.script = {};
    state_.handWaits.erase(depth);
    state_.drawCycles.erase(depth);
    f.command.clear();
    f.list.clear();
}

void ScriptSystem::listTimedOut(const ScriptId& script, int depth, int n) {
    const vbs::ScriptError timedOut(vbs::err::ScriptTimeout, vbs::errorDescription(vbs::err::ScriptTimeout));
    if (fatal_.testMode()) throw timedOut;
    const CommandFrame& frame = state_.frames[static_cast<std::size_t>(depth)];
    noteScriptFailure(FailedScript{script.engine(), script.side, script.slot, frame.eventCode,
                                   "Script timed out (error 6000) while its list was read, at command " +
                                       std::to_string(n) + " of " + std::to_string(frame.lastCommand) +
                                       ": the run and the reading of its list share the time-out"},
                      timedOut);
    // Reported where its run's own failure would be.
    fatal_.scriptError(FailedWhile::Battling, runs_.locationOf(script), timedOut.number(), timedOut.description());
}

void ScriptSystem::CommandListExecute(const ScriptId& script, CallClass callClass, int code, int depth,
                                      std::string_view list) {
    auto frame = [&]() -> CommandFrame& { return state_.frames[static_cast<std::size_t>(depth)]; };
    const bool active = CommandSourceActive(script);
    // A list passed over unread is looked through for a name that is no command's until it shows one.
    bool unknownPassedOver = false;
    // Where command `piece` begins in the list.
    int piece = 1;
    std::size_t start = 0;
    while (frame().cursor <= frame().lastCommand) {
        const int n = frame().cursor;
        // The clock is read every so many commands; the runs the commands cause keep their own
        // time-outs. A long list lets the window answer as a long run does.
        if ((n & (kCommandsPerClockRead - 1)) == 0) [[unlikely]] {
            vbs::Engine::LookInIfDue();
            if (ScriptClock::now() > listClocks_.back().end) listTimedOut(script, depth, n);
        }
        for (; piece < n; ++piece) start = list.find('=', start) + 1;
        const std::string_view whole = list.substr(start, list.find('=', start) - start);
        // What reports and notes show of the command, cut as the trace shows it.
        const std::string command = cutText(whole, kMaxScriptTextCharacters);
        const auto hash = whole.find('#');
        if (hash == std::string_view::npos) {
            // No "#": there is no argument piece to read, which the report gives as error 9.
            const std::string text = command.empty() ? "an empty command (nothing between two \"=\")" : command;
            if (fatal_.testMode()) throw std::runtime_error(commandNotFoundText(text) + ": the command has no \"#\"");
            noteUnparsedCommand(script, depth, n, command);
            fatal_.report(commandErrorText(code, commandNotFoundText(text), 0, vbs::err::SubscriptOutOfRange,
                                           vbs::errorDescription(vbs::err::SubscriptOutOfRange)));
        }
        const std::string name(whole.substr(0, hash));
        const auto second = whole.find('#', hash + 1);
        const std::string_view args =
            whole.substr(hash + 1, second == std::string_view::npos ? std::string_view::npos : second - hash - 1);
        frame().step = 1;
        frame().command = name;
        // The arguments as reports and the trace show them: joined by "," as they stand, and cut.
        const std::string arguments = cutText(args, kMaxScriptTextCharacters);
        frame().arguments = arguments;

        const auto shown = [&] { return cutText(name, kMaxScriptTextCharacters) + "(" + arguments + ")"; };
        // A list that is not lit passes over its commands before their names are looked up, so
        // a name no handler knows is only an error where it would run.
        if (!active && name != "AtkingLineLight" && name != "AtkingTurnOnOff") {
            if (!unknownPassedOver && !findCommand(name)) {
                unknownPassedOver = true;
                noteUnknownPassedOver(script, depth, n, command, cutText(name, kMaxScriptTextCharacters));
            }
            if (script.kind == ScriptKind::PassiveSkill) countUnlitPassedOver(script, code, command);
            if (tracing()) trace("skip " + shown() + ": the skill is not lit" + unknownNameSaid(name));
            CommandStepNext(depth);
            continue;
        }
        const CommandEntry* entry = findCommand(name);
        // An unknown name ends the program in test mode too: it is no error of the platform.
        if (!entry) {
            const std::string shownName = cutText(name, kMaxScriptTextCharacters);
            noteUnknownCommand(script, depth, n, command, shownName);
            fatal_.report(commandErrorText(code, commandNotFoundText(shownName), 0, 0, ""));
        }
        CommandCall call{*this, script, callClass, depth, {}, {}, {}, {}, {}};
        // Made only as far as the command takes them: one with more fields than it takes is
        // skipped, its fields counted but never made.
        const std::size_t takes = entry->fields == kAnyFieldCount ? kMostCommandFields : static_cast<std::size_t>(entry->fields);
        const std::size_t count = splitFields(args, takes, call.fields);
        if (entry->fields != kAnyFieldCount && count != takes && !(entry->anyFromStatus && script.kind == ScriptKind::ActualStatus)) {
            const std::string why =
                "takes " + std::to_string(entry->fields) + " field(s), not " + std::to_string(count);
            noteMistake(script, depth, n, command, name, "was skipped: " + why,
                        [count, takes] { return fieldCountSaid(count, takes); });
            if (tracing()) trace("skip " + shown() + ": " + why);
            CommandStepNext(depth);
            continue;
        }
        const auto& handler = entry->handler;
        if (!handler) {
            if (tracing()) trace("skip " + shown() + ": the command is not available yet");
            CommandStepNext(depth);
            continue;
        }
        for (;;) {
            if (fatal_.testMode()) {
                handler(call);
            } else {
                try {
                    handler(call);
                } catch (const ScriptFatal&) {
                    throw;
                } catch (const vbs::ScriptError& e) {
                    noteFailedCommand(script, depth, n, command,
                                      e.description() + " (error " + std::to_string(e.number()) + ")", &e,
                                      call.fieldsReadAs());
                    fatal_.report(commandErrorText(code, name, frame().step, e.number(), e.description()));
                } catch (const std::exception& e) {
                    noteFailedCommand(script, depth, n, command, e.what(), nullptr, call.fieldsReadAs());
                    fatal_.report(commandErrorText(code, name, frame().step, 0, e.what()));
                }
            }
            if (frame().cursor > n) break;
            // The command waits: the battle runs on until the screen resumes it (its step leaves 0)
            // or it finishes on its own.
            if (frame().step == 0) {
                const bool resumed = waitOffTheClock([&] { return frame().step != 0 || frame().cursor > n; });
                if (!resumed) {
                    noteCommand(script, depth, n, command, "waited for an animation that never ended");
                    fatal_.report(commandErrorText(code, name, 0, 0, "the command waited for an animation that never ended"));
                }
            }
        }
        if (call.mistaken)
            noteMistake(script, depth, n, command, name,
                        !call.skipped.empty()     ? "was skipped: " + call.skipped
                        : !call.unchanged.empty() ? "had no effect: " + call.unchanged
                                                  : "was carried out, but " + call.said,
                        [&call] {
                            // A word in a number field: what it was read as.
                            const std::string read = call.fieldsReadAs();
                            return (call.toldMore ? call.toldMore(call) : std::string()) +
                                   (read.empty() ? "" : " (" + read + ")");
                        });
        // The fields end at a second "#": what follows it is dropped, as the battle always read it.
        if (second != std::string_view::npos) [[unlikely]]
            noteMistake(script, depth, n, command, name, "lost the text after its second \"#\"", [&] {
                return ", " + quotedText(whole.substr(second + 1)) +
                       ": \"#\" ends a command's fields, so no field can hold one";
            });
        if (tracing()) {
            const char* outcome = !call.skipped.empty() ? "skip " : !call.unchanged.empty() ? "no effect " : "done ";
            std::string why = !call.skipped.empty() ? call.skipped : !call.unchanged.empty() ? call.unchanged : call.said;
            if (!call.readAs.empty()) why += (why.empty() ? "" : "; ") + call.fieldsReadAs();
            trace(outcome + name + "(" + arguments + ")" + (why.empty() ? "" : ": " + why));
        }
    }
}

}  // namespace quorvel::scripting
