// Skill-state commands: lit state, lamps, switching skills off and on, a skill's kept text. The
// lit state (which decides whether a skill takes part) and the lamps (its picture on the board)
// are separate: a skill that lights itself issues both.
#include "battle/Battle.h"
#include "battle/PhaseEvent.h"
#include "battle/ScriptOperations.h"
#include "scripting/CommandFields.h"
#include "scripting/CommandTable.h"
#include "scripting/ScriptIndex.h"
#include "scripting/ScriptLimits.h"
#include "scripting/ScriptSystem.h"
#include "scripting/ScriptTexts.h"
#include "vbscript/Error.h"

namespace quorvel::scripting {

namespace {

using battle::PhaseEvent;
using battle::SkillKind;

constexpr double kOn = 1, kOff = 2;

bool fromSkill(CommandCall& call) {
    if (call.script.isSkill()) return true;
    call.refuseMistake("only a skill may");
    return false;
}

bool ordinaryOrReaction(CommandCall& call) {
    if (call.callClass == CallClass::Ordinary || call.callClass == CallClass::Reaction) return true;
    call.refuseMistake("not at this event");
    return false;
}

bool ordinaryReactionOrCardChange(CommandCall& call) {
    const int code = listCode(call);
    if (call.callClass == CallClass::Ordinary || call.callClass == CallClass::Reaction || code == battle::code(PhaseEvent::CardChangeAttacker) ||
        code == battle::code(PhaseEvent::CardChangeDefender) || code == battle::code(PhaseEvent::CardChangeMove))
        return true;
    call.refuseMistake("not at this event");
    return false;
}

int issuingRecord(const CommandCall& call) { return call.script.slot; }

bool fromFrontCharacter(CommandCall& call) {
    if (issuingRecord(call) == call.system.battleState().frontSlot(call.script.side)) return true;
    call.refuse("only the front character's skill may");
    return false;
}

bool issuerHasHp(const CommandCall& call) {
    return call.system.battleState().hp[static_cast<std::size_t>(call.script.side)][static_cast<std::size_t>(issuingRecord(call))] >= 1;
}

// A skill number of the Another forms, rounded; 0 when it is not 1..4.
int skillOneToFour(const CommandCall& call, std::size_t field) {
    const double n = call.number(field);
    if (!(n >= 0.5 && n <= 4.5)) return 0;
    return toWhole16(n);
}

void check(const battle::OpResult& result) {
    if (!result.ok()) throw vbs::ScriptError(vbs::err::InvalidCall, result.error);
}

// Why a command changes nothing, or empty when it does; `wrong` when for a value the command never
// takes (the author hears of it), not for how the battle stands.
struct Idle {
    std::string why;
    bool wrong = false;
};

Idle onOffIdle(const CommandCall& call, double onOff) {
    if (onOff != kOn && onOff != kOff) return {shownNumber(onOff) + " is neither on (1) nor off (2)", true};
    if (onOff == kOn && !issuerHasHp(call)) return {"on (1) does nothing while the character has no HP"};
    return {};
}

Idle kindIdle(double kind) { return {shownNumber(kind) + " is neither active (1) nor passive (2)", true}; }

void lamp(CommandCall& call, SkillKind kind, int number, double onOff) {
    if (onOff == kOn && !issuerHasHp(call)) return;
    if (onOff == kOn || onOff == kOff) check(call.system.ops().showSkillLamp(call.script.side, kind, number, onOff == kOn));
}

// The issuing character's lamp layers of `skill`: 1 lit, 2 and 3 the switch-off counters.
constexpr int kLitLayer = 1;

void setLit(CommandCall& call, int skill, double onOff) {
    const int slot = issuingRecord(call);
    const auto& layers = call.system.battleState().skillLamp[call.script.side][slot][skill];
    battle::ScriptOperations& ops = call.system.ops();
    if (onOff == kOn) {
        if (issuerHasHp(call)) {
            check(ops.setSkillLampLayer(call.script.side, slot, skill, kLitLayer, 1));
            if (slot >= 1 && slot <= 3 && skill >= 1 && skill <= 8) call.system.state().everLit[call.script.side][slot][skill] = true;
        }
    } else if (onOff == kOff) {
        check(ops.setSkillLampLayer(call.script.side, slot, skill, kLitLayer, 0));
        // The switch-off counters are kept in 16 bits: counting past 32767 is a command error.
        for (int counter : {2, 3})
            check(ops.setSkillLampLayer(call.script.side, slot, skill, counter, toWhole16(layers[counter] + 1.0)));
    }
}

// Done, or done with nothing changed and why.
void finish(CommandCall& call, Idle idle) {
    if (idle.why.empty()) call.next();
    else if (idle.wrong) call.noEffectMistake(std::move(idle.why));
    else call.noEffect(std::move(idle.why));
}

void lineLight(CommandCall& call) {
    if (!ordinaryReactionOrCardChange(call) || !fromSkill(call) || !fromFrontCharacter(call)) return;
    const double onOff = call.number(0);
    if (call.script.kind == ScriptKind::ActiveSkill) lamp(call, SkillKind::Active, call.script.skill, onOff);
    else lamp(call, SkillKind::Passive, call.script.skill - 4, onOff);
    Idle idle = onOffIdle(call, onOff);
    if (idle.why.empty() && call.script.kind == ScriptKind::ActiveSkill && call.script.side != battle::kPlayer)
        idle.why = "the computer's active skills have no lamp";
    finish(call, idle);
}

void lineLightAnother(CommandCall& call) {
    if (!ordinaryOrReaction(call) || !fromSkill(call) || !fromFrontCharacter(call)) return;
    const int skill = skillOneToFour(call, 1);
    if (skill == 0) {
        call.refuseMistake("the skill is not 1 to 4");
        return;
    }
    const double kind = call.number(0);
    const double onOff = call.number(2);
    if (kind == 1) lamp(call, SkillKind::Active, skill, onOff);
    else if (kind == 2) lamp(call, SkillKind::Passive, skill, onOff);
    Idle idle = kind == 1 || kind == 2 ? onOffIdle(call, onOff) : kindIdle(kind);
    if (idle.why.empty() && kind == 1 && call.script.side != battle::kPlayer)
        idle.why = "the computer's active skills have no lamp";
    finish(call, idle);
}

void turnOnOff(CommandCall& call) {
    if (!ordinaryReactionOrCardChange(call) || !fromSkill(call)) return;
    const double onOff = call.number(0);
    setLit(call, call.script.skill, onOff);
    finish(call, onOffIdle(call, onOff));
}

void turnOnOffAnother(CommandCall& call) {
    if (!ordinaryOrReaction(call) || !fromSkill(call)) return;
    const int skill = skillOneToFour(call, 1);
    if (skill == 0) {
        call.refuseMistake("the skill is not 1 to 4");
        return;
    }
    const double kind = call.number(0);
    const double onOff = call.number(2);
    if (kind == 1 || kind == 2) setLit(call, kind == 1 ? skill : skill + 4, onOff);
    finish(call, kind == 1 || kind == 2 ? onOffIdle(call, onOff) : kindIdle(kind));
}

void atkingInvalid(CommandCall& call) {
    if (!ordinaryOrReaction(call)) return;
    const int t = targetSide(call, 0);
    const double kind = call.number(1);
    if (kind == 1 || kind == 2) {
        if (t == 0) throw vbs::ScriptError(vbs::err::SubscriptOutOfRange, "the target side is neither 1 nor 2");
        const int front = call.system.battleState().frontSlot(t);
        const int first = kind == 1 ? 1 : 5;
        for (int k = first; k < first + 4; ++k) check(call.system.ops().setSkillLampLayer(t, front, k, kLitLayer, 0));
        if (kind == 1)
            for (int k = 1; k <= 4; ++k) check(call.system.ops().showSkillLamp(t, SkillKind::Active, k, false));
    }
    check(call.system.ops().recomputeTotals());
    call.next();
}

// The switch-off commands: only buffs and actual statuses may switch a character's skills off
// or on. `first` and `count` pick the cells; `skillField` is the field naming a single skill.
void switchSkills(CommandCall& call, int first, int count, int skillField = -1) {
    if (!ordinaryOrReaction(call)) return;
    if (call.script.isSkill()) {
        call.refuseMistake("only a buff or an actual status may");
        return;
    }
    // Here 1 switches off and 2 switches back on.
    const double offOn = call.number(2);
    if (offOn != 1 && offOn != 2) return call.noEffectMistake(shownNumber(offOn) + " is neither off (1) nor on (2)");
    const int t = targetSide(call, 0);
    if (t == 0) throw vbs::ScriptError(vbs::err::SubscriptOutOfRange, "the target side is neither 1 nor 2");
    const int position = toWhole16(call.number(1));
    if (position < 1 || position > 3)
        throw vbs::ScriptError(vbs::err::SubscriptOutOfRange, "battle position " + std::to_string(position) + " is not 1 to 3");
    if (skillField >= 0) {
        first += toWhole16(call.number(static_cast<std::size_t>(skillField)));
        if (first < 1 || first > 8)
            throw vbs::ScriptError(vbs::err::SubscriptOutOfRange, "skill " + std::to_string(first) + " is not 1 to 8");
    }
    const int slot = call.system.battleState().slotAt(t, position);
    // A position that no character of a one-character side holds names no skills.
    if (slot < 1 || slot > 3) return call.noEffect("no character stands at position " + std::to_string(position));
    auto& disabled = call.system.state().skillDisabled[static_cast<std::size_t>(t)][static_cast<std::size_t>(slot)];
    for (int k = first; k < first + count; ++k) disabled[static_cast<std::size_t>(k)] = offOn == 1 ? 1 : 0;
    call.next();
}

void atkingOff(CommandCall& call) { switchSkills(call, 1, 4); }
void passiveOff(CommandCall& call) { switchSkills(call, 5, 4); }
void atkingOffSelect(CommandCall& call) { switchSkills(call, 0, 1, 3); }
void passiveOffSelect(CommandCall& call) { switchSkills(call, 4, 1, 3); }

// What a kept text holds: its characters, two bytes each as a script keeps them.
std::size_t textBytes(const vbs::Variant& text) { return text.isEmpty() ? 0 : 2 * text.rawString().size(); }

void informationRecord(CommandCall& call) {
    if (!fromSkill(call)) return;
    ScriptState& state = call.system.state();
    vbs::Variant& kept = state.skillInformationRecord[static_cast<std::size_t>(call.script.side)]
                                                     [static_cast<std::size_t>(issuingRecord(call))]
                                                     [static_cast<std::size_t>(call.script.skill)];
    // Kept whole, as the skill gave it. The texts kept at once count against the match's script
    // budget: past it, the command fails as a script does that runs out of memory.
    vbs::Variant text = vbs::Variant::fromUtf8(call.fields[0]);
    std::size_t held = 0;
    for (int side = 1; side <= 2; ++side)
        for (int slot = 1; slot <= 3; ++slot)
            for (int skill = 1; skill <= battle::kSkillsPerCharacter; ++skill) {
                const vbs::Variant& record = state.skillInformationRecord[side][slot][skill];
                if (&record != &kept) held += textBytes(record);
            }
    held += textBytes(text);
    if (held > state.recordBytesHeld) {
        if (!call.system.catalogue().holdForHost(held - state.recordBytesHeld))
            throw vbs::ScriptError(vbs::err::OutOfMemory, vbs::errorDescription(vbs::err::OutOfMemory));
        state.recordBytesHeld = held;
    }
    kept = std::move(text);
    call.next();
}

}  // namespace

std::vector<CommandEntry> skillStateCommands() {
    return {
        {"AtkingLineLight", 1, false, lineLight},
        {"AtkingTurnOnOff", 1, false, turnOnOff},
        {"PersonAtkingInvalid", 2, false, atkingInvalid},
        {"PersonAtkingOff", 3, false, atkingOff},
        {"PersonPassiveOff", 3, false, passiveOff},
        {"PersonAtkingOffSelect", 4, false, atkingOffSelect},
        {"PersonPassiveOffSelect", 4, false, passiveOffSelect},
        {"AtkingInformationRecord", 1, false, informationRecord},
        {"AtkingLineLightAnother", 3, false, lineLightAnother},
        {"AtkingTurnOnOffAnother", 3, false, turnOnOffAnother},
    };
}

}  // namespace quorvel::scripting
