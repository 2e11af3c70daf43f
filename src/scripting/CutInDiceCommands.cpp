// Skill cut-in and dice commands, each followed by a run of the issuing script.
#include "battle/Battle.h"
#include "battle/PhaseEvent.h"
#include "battle/ScriptOperations.h"
#include "scripting/CardFields.h"
#include "scripting/CommandTable.h"
#include "scripting/ScriptIndex.h"
#include "scripting/ScriptSystem.h"
#include "scripting/StatusLook.h"

namespace quorvel::scripting {

namespace {

using battle::PhaseEvent;

// The name handed to commandOrigin and resumeCommand; it must match the table row, because
// resumeCommand checks the frame's command by name.
constexpr const char* kStartPlay = "AtkingStartPlay";
// The cut-in's steps: waiting for the second picture, for the follow-up, for the window to close.
constexpr int kStepSecondPicture = 2;
// After the follow-up has run, the step moves past this one, so the follow-up is not run again
// when the command resumes.
constexpr int kStepFollowUp = 3;
constexpr int kStepClosed = 4;

// Waits for the flag of `step`; true when it has already risen.
bool flagRisen(CommandCall& call, int flag, int step) {
    // operator[] creates an empty wait if none is recorded yet; startPlay's step 1 always records
    // one first.
    auto& wait = call.system.state().cutIns[call.depth];
    if (wait.flags[static_cast<std::size_t>(flag)] == 1) return true;
    // The step is stored before waiting so that the show callback resumes the frame at this same
    // step, where the flag is checked again.
    wait.resumeStep = step;
    waitHere(call);
    return false;
}

void startPlay(CommandCall& call) {
    // The command is refused in query and reaction lists, in buff scripts, and at the two
    // dice-roll-start events.
    if (call.callClass != CallClass::Ordinary) return call.refuseMistake("not in an ordinary list");
    if (call.script.kind == ScriptKind::Buff) return call.refuseMistake("a buff may not");
    const int code = listCode(call);
    if (code == battle::code(PhaseEvent::DiceRollStartAttacker) || code == battle::code(PhaseEvent::DiceRollStartDefender))
        return call.refuseMistake("not at this event");
    ScriptState& st = call.system.state();
    switch (call.step()) {
        case 1: {
            // Each cut-in keeps its own flags, so a second one cannot take the first one's away.
            const int serial = ++st.cutInSerial;
            st.cutIns[call.depth] = {serial, {}, 0};
            // A second field of "0" is passed through as it is; otherwise the picture name is
            // resolved, and an empty result is sent as "0".
            const std::string second = call.fields[1] == "0" ? "0" : scriptPicture(call.fields[1]);
            call.system.view().showCutIn(
                call.script.side, scriptPicture(call.fields[0]), second.empty() ? "0" : second,
                call.system.commandOrigin(kStartPlay, call.script),
                [&system = call.system, depth = call.depth, serial](int flag) {
                    auto& waits = system.state().cutIns;
                    const auto it = waits.find(depth);
                    // Only flags 0 to 2 count. resumeCommand acts only on a frame still running
                    // this command with step 0, so a flag that rises while the command is not
                    // waiting is just recorded for flagRisen to find.
                    if (it == waits.end() || it->second.serial != serial || flag < 0 || flag > 2) return;
                    it->second.flags[static_cast<std::size_t>(flag)] = 1;
                    system.resumeCommand(depth, kStartPlay, it->second.resumeStep);
                });
            // The flags are awaited in order 0, 1, 2, and the fallthroughs let flags that have
            // already risen pass in the same call.
            call.frame().step = kStepSecondPicture;
            return;
        }
        case kStepSecondPicture:
            // The screen swaps the second picture in itself as this flag rises.
            if (!flagRisen(call, 0, kStepSecondPicture)) return;
            call.frame().step = kStepFollowUp;
            [[fallthrough]];
        case kStepFollowUp:
            if (!flagRisen(call, 1, kStepFollowUp)) return;
            // The issuing script is run after the picture once flag 1 is up, and before the window
            // is known to be closed.
            call.system.RunFollowUp(call.script, call.depth, battle::code(PhaseEvent::AfterSkillPicture), {});
            call.frame().step = kStepClosed;
            [[fallthrough]];
        case kStepClosed:
            if (!flagRisen(call, 2, kStepClosed)) return;
            // Erasing the wait makes any later callback for this depth find nothing and return.
            st.cutIns.erase(call.depth);
            call.next();
            return;
        default:
            return;
    }
}

void startDice(CommandCall& call) {
    battle::ScriptOperations& ops = call.system.ops();
    switch (call.step()) {
        case 1:
            // The frame is set waiting before the roll starts; the roll's completion resumes it at
            // step 2.
            waitHere(call);
            ops.rollSkillDice(
                [&system = call.system, depth = call.depth] { system.resumeCommand(depth, "BattleStartDice", 2); });
            return;
        case 2: {
            ops.computeSkillDice();
            // The dice are computed first, so the follow-up receives the arguments of the fresh
            // skill dice record.
            call.system.RunFollowUp(call.script, call.depth, battle::code(PhaseEvent::AfterSkillDice),
                                    call.system.battleState().skillDiceRecord.arguments());
            call.next();
            return;
        }
        default:
            return;
    }
}

}  // namespace

// The field counts give the number of fields each handler reads: startPlay reads two and startDice
// none.
std::vector<CommandEntry> cutInDiceCommands() {
    return {
        {"AtkingStartPlay", 2, false, startPlay},
        {"BattleStartDice", 1, false, startDice},
    };
}

}  // namespace quorvel::scripting
