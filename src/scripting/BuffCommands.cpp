// Buff commands: adding or refreshing a buff, its count-down, its removal (which its script may
// refuse) and that refusal. Each step reads the fields anew, as nested events may change the
// battle in between.
#include <algorithm>
#include <filesystem>

#include "battle/Battle.h"
#include "battle/PhaseEvent.h"
#include "scripting/BuffCollection.h"
#include "scripting/CommandFields.h"
#include "scripting/CommandTable.h"
#include "scripting/ScriptIndex.h"
#include "scripting/ScriptSystem.h"
#include "scripting/ScriptTexts.h"
#include "scripting/StatusLook.h"
#include "vbscript/Error.h"

namespace quorvel::scripting {

namespace {

using battle::PhaseEvent;

constexpr int kBuffKind = 1;  // the third argument of events 76 and 77

// Call class 1, or a reaction other than the buff and status events themselves.
bool acceptedNow(CommandCall& call) {
    const int code = listCode(call);
    // The range runs from BuffAdded to StatusRemoving inclusive, so it relies on those event codes
    // being contiguous. A reaction to any event in that range is refused, as is every call class
    // other than Ordinary and Reaction.
    const bool ownEvent = code >= battle::code(PhaseEvent::BuffAdded) && code <= battle::code(PhaseEvent::StatusRemoving);
    if (call.callClass == CallClass::Ordinary || (call.callClass == CallClass::Reaction && !ownEvent)) return true;
    call.refuseMistake("not at this event");
    return false;
}

// With wanted true, only a buff script may issue the command; with false, a buff script may not.
// On refusal the mistake is already recorded, so callers just return.
bool fromBuff(CommandCall& call, bool wanted) {
    if ((call.script.kind == ScriptKind::Buff) == wanted) return true;
    call.refuseMistake(wanted ? "only a buff may" : "a buff may not");
    return false;
}

bool fallen(CommandCall& call, const Target& t) {
    // A target at zero HP or below counts as fallen. The side and slot are used as indices
    // unchecked, so they must come from a target that target() has accepted.
    return call.system.battleState().hp[static_cast<std::size_t>(t.side)][static_cast<std::size_t>(t.slot)] <= 0;
}

std::vector<Buff>& buffsOf(CommandCall& call, int side, int slot) {
    // This returns a reference into the live state. Callers fetch it again after any script has
    // run instead of keeping it, since nested events may change the collection.
    return call.system.state().statusCollections[static_cast<std::size_t>(side)][static_cast<std::size_t>(slot)];
}

// This raises AnyStatusEnded with the buff kind, then refreshes that side's icons. removeBuffAll
// passes an empty name because it may end several buffs at once.
void raiseStatusEnded(CommandCall& call, int side, const std::string& name) {
    ScriptSystem& sys = call.system;
    sys.RaiseStatusEvent(PhaseEvent::AnyStatusEnded, side, kBuffKind, name);
    sys.PersonStatusIconsRefresh(side);
}

// Storing the step and returning lets the next run of the command resume at that step, after the
// nested events it started.
void setStep(CommandCall& call, int step) { call.frame().step = step; }

// Whether a buff script answers the identifier, its letter case aside: as a held buff is found.
bool isBuffNameAnyCase(CommandCall& call, const std::string& id) {
    const std::string folded = asciiLower(id);
    const auto& names = call.system.catalogue().buffNames();
    // Entry 0 of the name list is skipped, as it is in addBuff's search and in issuingBuff.
    return std::any_of(names.begin() + 1, names.end(),
                       [&](const std::string& name) { return asciiLower(name) == folded; });
}

// The buff names nearest to the identifier of field 3, which no buff script answers.
std::string nearestBuffs(const CommandCall& call) {
    ScriptCatalogue& catalogue = call.system.catalogue();
    // The hint joins the nearest catalogue names with a note on a stray script file, looked for in
    // the folder of the calling script's file.
    return nearestNamesSaid(call.fields[2], catalogue.buffNames()) +
           catalogue.strayScriptSaid("qvevsbf", call.fields[2],
                                     std::filesystem::path(catalogue.scriptFile(call.script.engine())).parent_path());
}

void addBuff(CommandCall& call) {
    if (!fromBuff(call, false) || !acceptedNow(call)) return;
    ScriptSystem& sys = call.system;
    const std::string& id = call.fields[2];
    if (call.step() == 1) {
        // The report does not stop the command; the turn count is still converted and used.
        if (call.number(4) <= 0)
            sys.CommandRunErrorReport(
                call.script, call.depth,
                "has \"" + call.fields[4] + "\" for its turns (field 5): turns must be 1 or more");
        const int total = toWhole16(call.number(4));
        Target t;
        if (!target(call, t)) return;
        if (fallen(call, t)) return call.refuse("the target has fallen");
        const int value = toWhole16(call.number(3));
        auto& buffs = buffsOf(call, t.side, t.slot);
        // A held buff is matched regardless of case and keeps its identifier and picture; only its
        // value and turns change. For example, a held "Shield" is refreshed by "shield".
        if (Buff* held = findBuff(buffs, id)) {
            held->value = value;
            held->total = total;
        } else {
            const auto& names = sys.catalogue().buffNames();
            // A new buff needs an exact-case catalogue match. With "Shield" in the catalogue and
            // not held, "shield" is refused here.
            std::size_t k = 1;
            while (k < names.size() && names[k] != id) ++k;
            if (k >= names.size()) return call.refuseMistake("no buff script is named " + quotedText(id), nearestBuffs);
            // Index k of the name list is mapped to the buff's engine index, and the answer is
            // turned into the buff's picture.
            const std::string icon = sys.catalogue().askMain(buffEngineIndex(static_cast<int>(k)), 4);
            buffs.push_back({id, value, total, scriptPicture(icon)});
        }
        return setStep(call, 2);
    }
    Target t;
    if (!target(call, t)) return;
    if (call.step() == 2) {
        {
            const ScriptSystem::FrameScope opened(sys);
            // Step 1's change may already have been undone by nested events, so BuffAdded fires
            // only if the buff is still held.
            if (findBuff(buffsOf(call, t.side, t.slot), id))
                sys.BuffScriptTrigger(t.side, t.slot, id, battle::code(PhaseEvent::BuffAdded), t.position, {},
                                      opened.depth());
        }
        return setStep(call, 3);
    }
    // Step 3 runs only after the buff's own BuffAdded reaction has finished.
    sys.RaiseStatusEvent(PhaseEvent::AnyStatusAdded, t.side, kBuffKind, id);
    sys.PersonStatusIconsRefresh(t.side);
    call.next();
}

// The issuing buff's name: its file's entry in the catalogue.
std::string issuingBuff(CommandCall& call) {
    const auto& names = call.system.catalogue().buffNames();
    const int k = call.script.buff;
    // A buff index outside 1 to the list size gives an empty name.
    return k >= 1 && k < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(k)] : std::string();
}

void buffTurnEnd(CommandCall& call) {
    if (!fromBuff(call, true) || !acceptedNow(call)) return;
    ScriptSystem& sys = call.system;
    const std::string name = issuingBuff(call);
    const int slot = call.script.slot;
    const int position = call.frame().position;
    if (call.step() == 1) {
        // The name is stored before any refusal, so it is set even when the command is refused.
        sys.state().eventStatusName = name;
        if (slot < 1 || slot > 3) return call.refuse("no character holds the buff");
        auto& buffs = buffsOf(call, call.script.side, slot);
        Buff* buff = findBuff(buffs, name);
        if (!buff) return call.refuse("the character no longer holds " + quotedText(name));
        // With total 3, it drops to 2; the buff stays, icons refresh and the command ends in one
        // step. With total 1, it drops to 0, the end check runs and the buff is removed.
        buff->total = toWhole16(buff->total - 1.0);
        if (buff->total >= 1) {
            sys.PersonStatusIconsRefresh(call.script.side);
            return call.next();
        }
        sys.BuffTurnEndCheck(call.script.side, position, name);
        // Counted out: the script was asked, but it cannot keep the buff.
        removeBuff(buffsOf(call, call.script.side, slot), name);
        return setStep(call, 2);
    }
    raiseStatusEnded(call, call.script.side, name);
    call.next();
}

void removeBuffAll(CommandCall& call) {
    if (!fromBuff(call, false) || !acceptedNow(call)) return;
    ScriptSystem& sys = call.system;
    Target t;
    if (!target(call, t)) return;
    if (call.step() == 1) {
        if (fallen(call, t)) return call.refuse("the target has fallen");
        // The identifiers are snapshotted before the check, so that keep flags line up with them
        // by position. With asked {A,B,C} and flags {true,false}, B and C are removed; a missing
        // flag means removal.
        const std::vector<std::string> asked = buffIdentifiers(buffsOf(call, t.side, t.slot));
        if (asked.empty()) return call.refuse("the target holds no buff");
        sys.BuffRemoveCheckAll(t.side, t.position);
        removeUnkeptBuffs(buffsOf(call, t.side, t.slot), asked, sys.state().buffKeepFlags);
        return setStep(call, 2);
    }
    raiseStatusEnded(call, t.side, "");
    call.next();
}

void removeBuffSelect(CommandCall& call) {
    if (!fromBuff(call, false) || !acceptedNow(call)) return;
    ScriptSystem& sys = call.system;
    const std::string& id = call.fields[2];
    Target t;
    if (!target(call, t)) return;
    if (call.step() == 1) {
        if (fallen(call, t)) return call.refuse("the target has fallen");
        if (!findBuff(buffsOf(call, t.side, t.slot), id)) {
            // No character ever holds a buff that no buff script answers: the list is wrong.
            if (isBuffNameAnyCase(call, id)) return call.refuse("the target holds no buff " + quotedText(id));
            return call.refuseMistake("the target holds no buff " + quotedText(id), [](const CommandCall& c) {
                return "; no buff script is named " + quotedText(c.fields[2]) + nearestBuffs(c);
            });
        }
        // A zero cancellation flag after the check means no script cancelled the removal.
        // removeBuffActionOff sets it to 1.
        sys.BuffRemoveCheckSelect(t.side, t.position, id);
        if (sys.state().buffRemovalCancelled == 0) removeBuff(buffsOf(call, t.side, t.slot), id);
        return setStep(call, 2);
    }
    raiseStatusEnded(call, t.side, id);
    call.next();
}

void removeBuffActionOff(CommandCall& call) {
    if (!fromBuff(call, true)) return;
    // Only a buff script reacting to BuffRemoving may cancel its removal.
    if (listCode(call) != battle::code(PhaseEvent::BuffRemoving)) return call.refuseMistake("not at this event");
    call.system.state().buffRemovalCancelled = 1;
    // The flag is set even here, but buffTurnEnd never reads it, so a counted-out buff still ends.
    if (!call.frame().endMayBeKept) return call.noEffect("the buff's turns have run out: it ends all the same");
    call.next();
}

}  // namespace

std::vector<CommandEntry> buffCommands() {
    // Each entry gives the command name, its field count and the handler. BuffTurnEnd accepts any
    // number of fields.
    return {
        {"PersonAddBuff", 5, false, addBuff},
        {"PersonRemoveBuffAll", 2, false, removeBuffAll},
        {"PersonRemoveBuffSelect", 3, false, removeBuffSelect},
        {"BuffTurnEnd", kAnyFieldCount, false, buffTurnEnd},
        {"EventRemoveBuffActionOff", 1, false, removeBuffActionOff},
    };
}

}  // namespace quorvel::scripting
