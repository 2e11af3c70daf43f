// The command-list interpreter: splits a script's list into commands, decides whether the script
// may use each, calls its handler and waits while a command waits for an animation.
#include <stdexcept>
#include <string_view>

#include "battle/Battle.h"
#include "scripting/CommandTable.h"
#include "battle/PhaseEvent.h"
#include "scripting/ScriptIndex.h"
#include "scripting/ScriptLimits.h"
#include "scripting/ScriptSystem.h"
#include "scripting/ScriptTexts.h"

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

// The pieces of `text` between separators, as views into it: a list is as long as its script
// made it, and each frame of a nested list keeps its pieces while deeper lists run.
std::vector<std::string_view> splitViews(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        const auto at = text.find(separator, start);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::vector<std::string> splitAll(std::string_view text, char separator) {
    std::vector<std::string> out;
    for (const std::string_view piece : splitViews(text, separator)) out.emplace_back(piece);
    return out;
}

// The fields as a trace line shows them: joined by "," and cut as a kept text is.
std::string shownFields(const std::vector<std::string>& fields) {
    // A UTF-8 character takes at most 4 bytes: this much of the join holds every character shown.
    constexpr std::size_t kEnough = 4 * kMaxScriptTextCharacters + 4;
    std::string out;
    for (std::size_t i = 0; i < fields.size() && out.size() < kEnough; ++i) {
        if (i) out += ',';
        out.append(fields[i], 0, kEnough - out.size());
    }
    return cutText(out, kMaxScriptTextCharacters);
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

void ScriptSystem::RunCommandList(const std::string& list, const ScriptId& script, int code, int depth) {
    auto frame = [&]() -> CommandFrame& { return state_.frames[static_cast<std::size_t>(depth)]; };
    frame().eventCode = code;
    // Load: an empty list has no piece at all; otherwise the piece after the last "=" never runs.
    const std::vector<std::string_view> pieces = list.empty() ? std::vector<std::string_view>{} : splitViews(list, '=');
    frame().list = cutText(list, kMaxScriptTextCharacters);
    frame().cursor = 1;
    frame().step = 1;
    frame().lastCommand = static_cast<int>(pieces.size()) - 1;
    if (!pieces.empty() && !pieces.back().empty()) noteUnclosedText(script, code, depth, pieces.back());
    CommandListExecute(script, CommandPhaseClass(code), code, depth, pieces);
    auto& f = frame();
    f.cursor = f.step = f.eventCode = 0;
    state_.handWaits.erase(depth);
    f.command.clear();
    f.list.clear();
}

void ScriptSystem::CommandListExecute(const ScriptId& script, CallClass callClass, int code, int depth,
                                      const std::vector<std::string_view>& pieces) {
    auto frame = [&]() -> CommandFrame& { return state_.frames[static_cast<std::size_t>(depth)]; };
    const bool active = CommandSourceActive(script);
    while (frame().cursor <= frame().lastCommand) {
        const int n = frame().cursor;
        const std::string_view whole = pieces[static_cast<std::size_t>(n - 1)];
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
        frame().arguments = cutText(args, kMaxScriptTextCharacters);

        const auto shown = [&] { return name + "(" + frame().arguments + ")"; };
        // A list that is not lit passes over its commands before their names are looked up, so
        // a name no handler knows is only an error where it would run.
        if (!active && name != "AtkingLineLight" && name != "AtkingTurnOnOff") {
            if (tracing()) trace("skip " + shown() + ": the skill is not lit");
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
        CommandCall call{*this, script, callClass, depth, args.empty() ? std::vector<std::string>{} : splitAll(args, ','),
                         {}, {}, {}, {}};
        const int count = static_cast<int>(call.fields.size());
        if (entry->fields != kAnyFieldCount && count != entry->fields && !(entry->anyFromStatus && script.kind == ScriptKind::ActualStatus)) {
            if (tracing()) trace("skip " + shown() + ": takes " + std::to_string(entry->fields) + " field(s), not " + std::to_string(count));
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
        if (tracing()) {
            const char* outcome = !call.skipped.empty() ? "skip " : !call.unchanged.empty() ? "no effect " : "done ";
            std::string why = !call.skipped.empty() ? call.skipped : !call.unchanged.empty() ? call.unchanged : call.said;
            if (!call.readAs.empty()) why += (why.empty() ? "" : "; ") + call.fieldsReadAs();
            trace(outcome + name + "(" + shownFields(call.fields) + ")" + (why.empty() ? "" : ": " + why));
        }
    }
}

}  // namespace quorvel::scripting
