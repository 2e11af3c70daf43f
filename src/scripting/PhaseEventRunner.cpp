// Raising a scripted event: which scripts take part, in which order, and whether each listens.
#include <algorithm>
#include <utility>

#include "battle/Battle.h"
#include "battle/PhaseEvent.h"
#include "battle/ScriptOperations.h"
#include "characters/PersonInfo.h"
#include "platform/AppFolder.h"
#include "platform/ScriptClock.h"
#include "scripting/ScriptIndex.h"
#include "scripting/ScriptSystem.h"

namespace quorvel::scripting {

namespace {
// Compares identifiers ignoring ASCII case; used below to find the held buff whose script runs.
bool sameKey(const std::string& a, const std::string& b) { return asciiLower(a) == asciiLower(b); }
// Positions in the loops run 1 to 3, so position 1 gives 1 and positions 2 and 3 give 2; passive,
// buff and status scripts get it as their second argument.
int personType(int position) { return position < 2 ? 1 : 2; }
// The second argument of an end (73, 75): 0 when it cannot be refused.
bool endMayBeKept(const std::vector<int>& arguments) { return arguments.size() < 2 || arguments[1] != 0; }
}  // namespace

// For each side taking part, runs the actual-status scripts, then the buffs, then passive skills 5
// to 8, then active skills 1 to 4, each over positions 1 to 3. Every run shares the one frame
// depth opened here. A non-empty `arguments` replaces the stored event arguments; an empty one
// leaves whatever the state already holds.
void ScriptSystem::RunPhaseScripts(int side, battle::PhaseEvent event, battle::RunMode mode,
                                   std::vector<int> arguments) {
    using battle::RunMode;
    // The scripts know an event by its number.
    const int code = battle::code(event);
    const battle::BattleState& b = battleState();
    const FrameScope opened(*this);
    const int depth = opened.depth();
    if (!arguments.empty()) state_.eventArguments = std::move(arguments);
    // A list without arguments carries none: the scripts see a single 0.
    std::vector<int> given;
    // One argument or none leaves `given` empty; RaiseStatusEvent passes four, so its scripts see
    // all four. Later passes keep using this local copy even after a nested raise clears the
    // stored arguments.
    if (state_.eventArguments.size() > 1) given = state_.eventArguments;

    // Side 1 goes first when `side` is 1; any other value starts with side 2, and a second pass
    // takes the other side.
    const int first = side == 1 ? 1 : 2;
    for (int pass = 0; pass < 2; ++pass) {
        const int s = pass == 0 ? first : battle::otherSide(first);
        for (int p = 1; p <= 3; ++p) {
            // slotAt gives the record at a position; a record outside 1 to 3 is skipped.
            const int record = b.slotAt(s, p);
            if (record >= 1 && record <= 3 && !state_.actualStatus[s][record].name.empty())
                ActualStatusScriptTrigger(s, record, code, p, given, depth);
        }
        for (int p = 1; p <= 3; ++p) {
            const int record = b.slotAt(s, p);
            if (record < 1 || record > 3) continue;
            // A buff's commands may add or remove buffs of the character: walk what was there.
            std::vector<std::string> ids;
            for (const auto& buff : state_.statusCollections[s][record]) ids.push_back(buff.identifier);
            for (const auto& id : ids) BuffScriptTrigger(s, record, id, code, p, given, depth);
        }
        for (int p = 1; p <= 3; ++p) {
            const int record = b.slotAt(s, p);
            if (record < 1 || record > 3) continue;
            for (int skill = 5; skill <= 8; ++skill) {
                const bool off = state_.skillDisabled[s][record][skill] != 0;
                const bool lit = b.skillLamp[s][record][skill][1] == 1;
                // A passive skill runs when it is not disabled, or when its lamp is lit even
                // though it is disabled.
                if (!off || lit) PassiveSkillTrigger(s, record, skill, code, p, given, depth);
            }
        }
        for (int p = 1; p <= 3; ++p) {
            const int record = b.slotAt(s, p);
            if (record < 1 || record > 3) continue;
            for (int skill = 1; skill <= 4; ++skill) {
                // In the lit modes an active skill runs only when its lamp is lit; in the others,
                // whenever it is not disabled.
                const bool run = mode == RunMode::BothLit || mode == RunMode::OwnLit ? b.skillLamp[s][record][skill][1] == 1
                                                                              : state_.skillDisabled[s][record][skill] == 0;
                if (run) ActiveSkillTrigger(s, record, skill, code, p, given, depth);
            }
        }
        // OwnLit and OwnOn stop after the first side.
        if (mode == RunMode::OwnLit || mode == RunMode::OwnOn) break;
    }
    state_.eventArguments.clear();
}

void ScriptSystem::RaiseStatusEvent(battle::PhaseEvent event, int side, int kind, const std::string& name) {
    state_.eventStatusName = name;
    // The name is stored before the raise for the scripts to read; both sides run, only lit active
    // skills take part, and the arguments are the event's code, the side, the kind and 0.
    RunPhaseScripts(side, event, battle::RunMode::BothLit, {battle::code(event), side, kind, 0});
}

bool ScriptSystem::IsScriptTriggered(const ScriptId& script, int code, const std::string& identifier) {
    const battle::BattleState& b = battleState();
    const int side = script.side;
    const int record = script.slot;
    // A character with no HP left still has its scripts asked only while it holds the front slot.
    if (b.hp[side][record] <= 0 && b.frontSlot(side) != record) return false;
    // Its main(1) and main(2), as runs of the open chain.
    chainRuns(2);
    // Failures inside are caught by trapScript with the label built here and the FailedScript
    // below, instead of leaving this method.
    return fatal_.trapScript(
        FailedWhile::Battling, [&] { return "1[" + std::to_string(side) + "-" + std::to_string(code) + "-" + identifier + "]"; },
        [&] {
            auto listens = [&](int engine, bool runFlag) {
                const ScriptCatalogue::Listening asked = catalogue_.askListening(engine);
                // An exact, case-sensitive match, unlike sameKey; a skill whose `main` names
                // another identifier is noted as never running.
                const bool named = asked.identifier == identifier;
                if (!named && script.isSkill())
                    noteSkillThatNeverRuns(engine, side, record, script.skill, asked.identifier);
                noteListenedEventsOnce(script, engine, asked.eventsText, asked.events);
                // The listed events are doubles, so only a value exactly equal to the code
                // matches.
                const bool listed = std::find(asked.events.begin(), asked.events.end(), code) != asked.events.end();
                // An active skill off the front slot never runs at the three card-change events,
                // and otherwise runs only when main(8) answers exactly "ON"; any other non-empty
                // answer is noted.
                if (runFlag && b.frontSlot(side) != record) {
                    if (code == battle::code(battle::PhaseEvent::CardChangeAttacker) || code == battle::code(battle::PhaseEvent::CardChangeDefender) ||
                        code == battle::code(battle::PhaseEvent::CardChangeMove))
                        return false;
                    if (const std::string flag = catalogue_.askMainKept(engine, 8); flag != "ON") {
                        if (!flag.empty()) [[unlikely]]
                            noteRunFlag(engine, flag);
                        return false;
                    }
                }
                return named && listed;
            };
            if (script.isSkill()) {
                // A skill with no script file at layer 1 is not asked at all.
                if (files_.at(side, record, script.skill, 1).empty()) return false;
                return listens(script.engine(), script.kind == ScriptKind::ActiveSkill);
            }
            const bool buff = script.kind == ScriptKind::Buff;
            const auto& names = buff ? catalogue_.buffNames() : catalogue_.actualStatusNames();
            // Index 0 of the names is skipped; each entry carrying the identifier is asked until
            // one listens. Buffs use that entry's engine, statuses always the script's own engine.
            for (std::size_t k = 1; k < names.size(); ++k) {
                if (names[k] != identifier) continue;
                const int engine = buff ? buffEngineIndex(static_cast<int>(k)) : script.engine();
                if (listens(engine, false)) return true;
            }
            return false;
        },
        [&] {
            return FailedScript{0, side, record, code};
        });
}

void ScriptSystem::runTriggered(const ScriptId& script, int position, int depth, int code,
                                const std::vector<int>& arguments, const std::function<std::string()>& run,
                                const std::string& what) {
    BuildScriptArrays(script.side, arguments, position);
    // Frames are indexed by depth, so the caller's FrameScope must have opened this depth.
    state_.frames[static_cast<std::size_t>(depth)].position = position;
    // The run's frame records the position and whether the second argument allows an end to be
    // refused.
    state_.frames[static_cast<std::size_t>(depth)].endMayBeKept = endMayBeKept(arguments);
    if (tracing()) trace("run " + std::to_string(code) + " side " + std::to_string(script.side) + " " + what);
    // A run the battle starts opens a chain; one inside a chain counts in it. Its siblings at the
    // event each open a chain of their own.
    const ChainScope chain(*this, script, code);
    const auto ranFrom = ScriptClock::now();
    const std::string list = run();
    RunCommandList(list, script, code, depth, ranFrom);
}

void ScriptSystem::ActiveSkillTrigger(int side, int record, int skill, int code, int position,
                                      const std::vector<int>& arguments, int depth) {
    // Beyond kMaxFrameDepth the run is only noted; this ends chains of events that raise further
    // events.
    if (depth > kMaxFrameDepth) return noteNestingLimit(code, depth, activeEngineIndex(side, record, skill));
    const std::string& id = std::as_const(info_).at(side, record, cell::kSkillGroup, skill, cell::kActiveSkillIdLayer);
    const ScriptId script = ScriptId::active(side, record, skill);
    if (!IsScriptTriggered(script, code, id)) return;
    // Active skills get only the event code; passive, buff and status scripts also get the person
    // type.
    runTriggered(script, position, depth, code, arguments, [&] { return runs_.RunAtkingScript(script, {code}); },
                 "active " + id);
}

void ScriptSystem::PassiveSkillTrigger(int side, int record, int skill, int code, int position,
                                       const std::vector<int>& arguments, int depth) {
    if (depth > kMaxFrameDepth) return noteNestingLimit(code, depth, passiveEngineIndex(side, record, skill));
    const std::string& id = std::as_const(info_).at(side, record, cell::kSkillGroup, skill, cell::kPassiveSkillIdLayer);
    const ScriptId script = ScriptId::passive(side, record, skill);
    if (!IsScriptTriggered(script, code, id)) return;
    runTriggered(script, position, depth, code, arguments,
                 [&] { return runs_.RunPassiveScript(script, {code, personType(position)}); }, "passive " + id);
}

void ScriptSystem::BuffScriptTrigger(int side, int record, const std::string& identifier, int code, int position,
                                     const std::vector<int>& arguments, int depth) {
    if (depth > kMaxFrameDepth) return noteNestingLimit(code, depth, 0, identifier);
    // The check is made with buff slot 0, since IsScriptTriggered finds the buff's engines by name
    // itself.
    if (!IsScriptTriggered(ScriptId::ofBuff(side, record, 0), code, identifier)) return;
    const auto& buffs = state_.statusCollections[side][record];
    // The buff may be gone already, removed by an earlier script; setBuffNum then gets false and
    // zeros.
    const auto held = std::find_if(buffs.begin(), buffs.end(), [&](const Buff& b) { return sameKey(b.identifier, identifier); });
    const auto& names = catalogue_.buffNames();
    // IsScriptTriggered answered true only when some name from index 1 equals the identifier
    // exactly, so this search finds it and the index is at least 1.
    const auto named = std::find(names.begin() + 1, names.end(), identifier);
    const ScriptId script = ScriptId::ofBuff(side, record, static_cast<int>(named - names.begin()));
    BuildScriptArrays(side, arguments, position);
    arrays_.setBuffNum(held != buffs.end(), held != buffs.end() ? held->value : 0, held != buffs.end() ? held->total : 0);
    state_.frames[static_cast<std::size_t>(depth)].position = position;
    state_.frames[static_cast<std::size_t>(depth)].endMayBeKept = endMayBeKept(arguments);
    if (tracing()) trace("run " + std::to_string(code) + " side " + std::to_string(side) + " buff " + identifier);
    // Recorded before the run and left set after it, so they hold for the whole command list.
    buffSide_ = side;
    buffSlot_ = record;
    const ChainScope chain(*this, script, code);  // as in runTriggered
    const auto ranFrom = ScriptClock::now();
    const std::string list = runs_.RunBuffScript(script, {code, personType(position)});
    RunCommandList(list, script, code, depth, ranFrom);
}

void ScriptSystem::ActualStatusScriptTrigger(int side, int record, int code, int position,
                                             const std::vector<int>& arguments, int depth) {
    if (depth > kMaxFrameDepth) return noteNestingLimit(code, depth, statusEngineIndex(side, record));
    const std::string name = state_.actualStatus[side][record].name;
    const ScriptId script = ScriptId::status(side, record);
    if (!IsScriptTriggered(script, code, name)) return;
    runTriggered(script, position, depth, code, arguments,
                 [&] { return runs_.RunActualStatusScript(script, {code, personType(position)}); },
                 "status " + name);
}

// Asks each buff of the character at `position` whether its removal is kept. The arguments end in
// 1, so an end may be refused. buffKeepFlags holds one flag per buff in collection order, set when
// that buff's run left buffRemovalCancelled at 1; an empty position gives no flags.
void ScriptSystem::BuffRemoveCheckAll(int side, int position) {
    const std::vector<int> arguments{battle::code(battle::PhaseEvent::BuffRemoving), 1};
    const FrameScope opened(*this);
    const int depth = opened.depth();
    const int record = battleState().slotAt(side, position);
    std::vector<std::string> ids;
    if (record >= 1 && record <= 3)
        for (const auto& buff : state_.statusCollections[side][record]) ids.push_back(buff.identifier);
    state_.buffKeepFlags.assign(ids.size(), false);
    for (std::size_t k = 0; k < ids.size(); ++k) {
        // Reset before each buff so that one buff's refusal does not carry over to the next.
        state_.buffRemovalCancelled = 0;
        BuffScriptTrigger(side, record, ids[k], battle::code(battle::PhaseEvent::BuffRemoving), position, arguments, depth);
        if (state_.buffRemovalCancelled == 1) state_.buffKeepFlags[k] = true;
    }
}

void ScriptSystem::BuffRemoveCheckSelect(int side, int position, const std::string& identifier) {
    const std::vector<int> arguments{battle::code(battle::PhaseEvent::BuffRemoving), 1};
    const FrameScope opened(*this);
    const int depth = opened.depth();
    // Reset here so the caller reads only this buff's answer in buffRemovalCancelled.
    state_.buffRemovalCancelled = 0;
    BuffScriptTrigger(side, battleState().slotAt(side, position), identifier, battle::code(battle::PhaseEvent::BuffRemoving), position, arguments,
                      depth);
}

void ScriptSystem::BuffTurnEndCheck(int side, int position, const std::string& identifier) {
    // A second argument of 0 marks the end as one that cannot be refused; the cancel flag is not
    // reset here.
    const std::vector<int> arguments{battle::code(battle::PhaseEvent::BuffRemoving), 0};
    const FrameScope opened(*this);
    const int depth = opened.depth();
    BuffScriptTrigger(side, battleState().slotAt(side, position), identifier, battle::code(battle::PhaseEvent::BuffRemoving), position, arguments,
                      depth);
}

}  // namespace quorvel::scripting
