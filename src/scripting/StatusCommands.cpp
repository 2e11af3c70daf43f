// Actual-status commands: giving a character its one lasting status, the status's look on the
// battle screen, its end, its removal (which the status may refuse) and that refusal. A look shown
// on the front figure is changed while the figure has faded out.
#include <charconv>
#include <filesystem>

#include "battle/Battle.h"
#include "battle/PhaseEvent.h"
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

constexpr int kStatusKind = 2;  // the third argument of events 76 and 77

bool notDuring(CommandCall& call, PhaseEvent first, PhaseEvent last) {
    const int code = listCode(call);
    const bool during = code >= battle::code(first) && code <= battle::code(last);
    if (call.callClass == CallClass::Ordinary || (call.callClass == CallClass::Reaction && !during)) return true;
    call.refuseMistake("not at this event");
    return false;
}

bool fromSkill(CommandCall& call) {
    if (call.script.isSkill()) return true;
    call.refuseMistake("only a skill may");
    return false;
}

bool fromStatus(CommandCall& call) {
    if (call.script.kind == ScriptKind::ActualStatus) return true;
    call.refuseMistake("only an actual status may");
    return false;
}

// The character whose script issued the list.
Target issuer(CommandCall& call) { return {call.script.side, call.frame().position, call.script.slot}; }

ActualStatus& statusOf(CommandCall& call, const Target& t) {
    return call.system.state().actualStatus[static_cast<std::size_t>(t.side)][static_cast<std::size_t>(t.slot)];
}

bool atFront(CommandCall& call, const Target& t) { return call.system.battleState().frontSlot(t.side) == t.slot; }

void setStep(CommandCall& call, int step) { call.frame().step = step; }

// The side's figure fades out or in; the command waits until it has, then goes on with `next`.
void fadeThen(CommandCall& call, int side, bool out, int next) {
    ScriptSystem& sys = call.system;
    const auto depth = static_cast<std::size_t>(call.depth);
    const std::string name = call.frame().command;
    setStep(call, 0);
    sys.view().fadeFigure(side, out, [&sys, depth, name, next] {
        auto& frames = sys.state().frames;
        if (depth < frames.size() && frames[depth].command == name && frames[depth].step == 0)
            frames[depth].step = next;
    });
}

// The side's front character's own look, then the fade-in.
void restoreOwnLook(CommandCall& call, int side, int next) {
    ScriptSystem& sys = call.system;
    const int front = sys.battleState().frontSlot(side);
    if (front >= 1 && front <= 3) sys.showLook(side, ownLook(sys.personInfo(), side, front));
    fadeThen(call, side, false, next);
}

// The status asked at event 75 (`mayKeep` 1 when it may refuse to end).
void askRemoving(CommandCall& call, const Target& t, int mayKeep) {
    ScriptSystem& sys = call.system;
    const ScriptSystem::FrameScope opened(sys);
    sys.ActualStatusScriptTrigger(t.side, t.slot, battle::code(PhaseEvent::StatusRemoving), t.position,
                                  {battle::code(PhaseEvent::StatusRemoving), mayKeep}, opened.depth());
}

// The status is gone: its cells and its engine are emptied and every script hears of it.
void clearAndAnnounce(CommandCall& call, const Target& t) {
    ScriptSystem& sys = call.system;
    ActualStatus& status = statusOf(call, t);
    const std::string name = status.name;
    status = {};
    sys.catalogue().resetEngine(statusEngineIndex(t.side, t.slot));
    sys.RaiseStatusEvent(PhaseEvent::AnyStatusEnded, t.side, kStatusKind, name);
}

// Loads the named status's script into the character's engine; false when no status file
// answers to the name.
bool loadStatus(CommandCall& call, const Target& t, const std::string& name) {
    ScriptCatalogue& catalogue = call.system.catalogue();
    const int engine = statusEngineIndex(t.side, t.slot);
    const auto& names = catalogue.actualStatusNames();
    for (std::size_t k = 1; k < names.size(); ++k) {
        if (names[k] != name) continue;
        // A fresh engine for each file: nothing of an earlier status or a file that failed stays.
        catalogue.resetEngine(engine);
        catalogue.loadScript(engine, catalogue.actualStatusScriptFiles()[k]);
        if (catalogue.wineMode()) catalogue.AddWineEntryPoint(engine);
        if (catalogue.askMain(engine, 1) != name) continue;
        ActualStatus& status = statusOf(call, t);
        status.name = name;
        status.text = catalogue.askMain(engine, 3);
        return true;
    }
    catalogue.resetEngine(engine);
    return false;
}

// The status names nearest to the name of field 3, which no status script answers.
std::string nearestStatuses(const CommandCall& call) {
    ScriptCatalogue& catalogue = call.system.catalogue();
    return nearestNamesSaid(call.fields[2], catalogue.actualStatusNames()) +
           catalogue.strayScriptSaid("qvevsc", call.fields[2],
                                     std::filesystem::path(catalogue.scriptFile(call.script.engine())).parent_path());
}

// Steps of PersonAddActualStatus. A status given over another takes the old one's place at once:
// the old status is not asked, nobody hears of its end and the figure keeps the look it shows, so a
// script that gives a status whenever one ends does not give it for ever.
enum AddStep { kAddLoad = 1, kAddAsk, kAddAnnounce };

void addActualStatus(CommandCall& call) {
    if (!fromSkill(call) || !notDuring(call, PhaseEvent::BuffAdded, PhaseEvent::StatusRemoving)) return;
    ScriptSystem& sys = call.system;
    const std::string& name = call.fields[2];
    const int step = call.step();
    if (step == kAddLoad && call.number(3) <= 0)
        sys.CommandRunErrorReport(call.script, call.depth,
                                  "has \"" + call.fields[3] + "\" for its turns (field 4): turns must be 1 or more");
    Target t;
    if (!target(call, t)) return;
    switch (step) {
    case kAddLoad: {
        const std::string old = statusOf(call, t).name;
        statusOf(call, t) = {};
        if (!loadStatus(call, t, name)) {
            if (old.empty())
                return call.refuseMistake("no actual-status script is named " + quotedText(name), nearestStatuses);
            call.said = "the actual status " + quotedText(old) + " was removed, and no actual-status script is named " +
                        quotedText(name) + " to take its place";
            call.mistaken = true;
            call.toldMore = nearestStatuses;
            return call.next();
        }
        return setStep(call, kAddAsk);
    }
    case kAddAsk: {
        {
            const ScriptSystem::FrameScope opened(sys);
            sys.ActualStatusScriptTrigger(t.side, t.slot, battle::code(PhaseEvent::StatusAdded), t.position, {},
                                          opened.depth());
        }
        return setStep(call, kAddAnnounce);
    }
    default:
        sys.RaiseStatusEvent(PhaseEvent::AnyStatusAdded, t.side, kStatusKind, name);
        return call.next();
    }
}

// A piece the command needs; a missing one is a command error.
const std::string& piece(const CommandCall& call, std::size_t n) {
    if (n > call.fields.size())
        throw vbs::ScriptError(vbs::err::SubscriptOutOfRange, "piece " + std::to_string(n) + " is missing");
    return call.fields[n - 1];
}

// Six decimals at most, "." before them whatever the process locale.
std::string numberText(double value) {
    if (value == static_cast<double>(static_cast<long long>(value))) return std::to_string(static_cast<long long>(value));
    char buf[64];
    std::string text(buf, std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6).ptr);
    while (!text.empty() && text.back() == '0') text.pop_back();
    return text;
}

// An offset as the cell keeps it: the text of its value, which must fit the figure's 16 bits.
std::string offsetText(const CommandCall& call, std::size_t n) {
    piece(call, n);
    const double value = call.number(n - 1);
    toWhole16(value);
    return numberText(value);
}

void addActualStatusData(CommandCall& call) {
    if (!notDuring(call, PhaseEvent::BuffAdded, PhaseEvent::BuffRemoving)) return;
    const Target t = issuer(call);
    if (t.slot < 1 || t.slot > 3) return call.refuse("no character issued it");
    ScriptSystem& sys = call.system;
    ActualStatus& status = statusOf(call, t);
    switch (call.step()) {
    case 1: {
        // Pieces 1 to 4, in this order.
        std::string ActualStatus::*const pictures[] = {&ActualStatus::portrait, &ActualStatus::figure,
                                                       &ActualStatus::shadow, &ActualStatus::strip};
        bool complete = true;
        for (std::size_t i = 1; i <= 4; ++i) {
            const std::string& picture = piece(call, i);
            if (picture.empty()) complete = false;
            else status.*pictures[i - 1] = scriptPicture(picture);
        }
        const std::size_t first = t.side == battle::kPlayer ? 5 : 7;
        status.shadowLeft = offsetText(call, first);
        status.shadowTop = offsetText(call, first + 1);
        status.complete = complete ? "1" : "0";
        if (!complete || !atFront(call, t)) return call.next();
        return fadeThen(call, t.side, true, 2);
    }
    case 2:
        sys.showLook(t.side, statusLook(status));
        return fadeThen(call, t.side, false, 3);
    default:
        return call.next();
    }
}

void actualStatusEnd(CommandCall& call) {
    if (!fromStatus(call) || !notDuring(call, PhaseEvent::BuffAdded, PhaseEvent::StatusRemoving)) return;
    const Target t = issuer(call);
    if (t.slot < 1 || t.slot > 3 || statusOf(call, t).name.empty()) return call.refuse("the status has already ended");
    switch (call.step()) {
    case 1:
        // The status is told, but it cannot stay.
        askRemoving(call, t, 0);
        if (atFront(call, t)) return fadeThen(call, t.side, true, 2);
        return setStep(call, 3);
    case 2:
        return restoreOwnLook(call, t.side, 3);
    default:
        clearAndAnnounce(call, t);
        return call.next();
    }
}

void removeActualStatus(CommandCall& call) {
    if (!fromSkill(call) || !notDuring(call, PhaseEvent::BuffAdded, PhaseEvent::StatusRemoving)) return;
    ScriptSystem& sys = call.system;
    Target t;
    if (!target(call, t)) return;
    if (statusOf(call, t).name.empty()) return call.refuse("the target carries no actual status");
    switch (call.step()) {
    case 1:
        sys.state().statusRemovalCancelled = 0;
        askRemoving(call, t, 1);
        return setStep(call, 2);
    case 2:
        if (sys.state().statusRemovalCancelled != 0) return call.refuse("the status keeps itself");
        if (t.position == 1) return fadeThen(call, t.side, true, 3);
        return setStep(call, 4);
    case 3:
        return restoreOwnLook(call, t.side, 4);
    default:
        clearAndAnnounce(call, t);
        return call.next();
    }
}

void removeActualStatusActionOff(CommandCall& call) {
    if (!fromStatus(call)) return;
    if (listCode(call) != battle::code(PhaseEvent::StatusRemoving)) return call.refuseMistake("not at this event");
    call.system.state().statusRemovalCancelled = 1;
    if (!call.frame().endMayBeKept) return call.noEffect("the status ends itself: it cannot stay");
    call.next();
}

}  // namespace

std::vector<CommandEntry> statusCommands() {
    return {
        {"PersonAddActualStatus", 4, false, addActualStatus},
        {"PersonRemoveActualStatus", 2, false, removeActualStatus},
        {"EventAddActualStatusData", 8, true, addActualStatusData},
        {"ActualStatusEnd", kAnyFieldCount, false, actualStatusEnd},
        {"EventRemoveActualStatusActionOff", 1, false, removeActualStatusActionOff},
    };
}

}  // namespace quorvel::scripting
