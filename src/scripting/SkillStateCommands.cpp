// Skill-state commands: lit state, lamps, switching skills off and on, a skill's kept text.
#include "battle/Battle.h"
#include "battle/PhaseEvent.h"
#include "scripting/CommandFields.h"
#include "scripting/CommandTable.h"
#include "scripting/ScriptIndex.h"
#include "scripting/ScriptSystem.h"

namespace quorvel::scripting {

namespace {

using battle::PhaseEvent;

bool fromSkill(CommandCall& call) {
    if (listEngine(call) <= kPassiveEnginesEnd) return true;
    call.refuse("only a skill may");
    return false;
}

bool ordinaryReactionOrCardChange(CommandCall& call) {
    const int code = listCode(call);
    if (call.callClass == 1 || call.callClass == 3 || code == battle::code(PhaseEvent::CardChangeAttacker) ||
        code == battle::code(PhaseEvent::CardChangeDefender) || code == battle::code(PhaseEvent::CardChangeMove))
        return true;
    call.refuse("not at this event");
    return false;
}

void turnOnOff(CommandCall& call) {
    if (!ordinaryReactionOrCardChange(call) || !fromSkill(call)) return;
    auto& b = call.system.battle().state();
    const int record = call.frame().state[7];
    const double onOff = leadingField(call.fields[0]);
    auto& lamp = b.skillLamp[static_cast<std::size_t>(call.side)][static_cast<std::size_t>(record)]
                            [static_cast<std::size_t>(call.source)];
    if (onOff == 1) {
        if (b.hp[static_cast<std::size_t>(call.side)][static_cast<std::size_t>(record)] >= 1) lamp[1] = 1;
    } else if (onOff == 2) {
        lamp[1] = 0;
        ++lamp[2];
        ++lamp[3];
    }
    call.next();
}

void informationRecord(CommandCall& call) {
    if (!fromSkill(call)) return;
    const int record = call.frame().state[7];
    call.system.state().skillInformationRecord[static_cast<std::size_t>(call.side)][static_cast<std::size_t>(record)]
                                              [static_cast<std::size_t>(call.source)] = call.fields[0];
    call.next();
}

}  // namespace

std::vector<CommandEntry> skillStateCommands() {
    return {
        {"AtkingLineLight", 1},
        {"AtkingTurnOnOff", 1, false, turnOnOff},
        {"PersonAtkingInvalid", 2},
        {"PersonAtkingOff", 3},
        {"PersonPassiveOff", 3},
        {"PersonAtkingOffSelect", 4},
        {"PersonPassiveOffSelect", 4},
        {"AtkingInformationRecord", 1, false, informationRecord},
        {"AtkingLineLightAnother", 3},
        {"AtkingTurnOnOffAnother", 3},
    };
}

}  // namespace quorvel::scripting
