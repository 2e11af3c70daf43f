// Battle value commands: the reactions to a pending damage, heal, distance change or revival, and
// the changes to move values, move choices, the initiative and the fight totals' modifiers. Each
// acts only at the event codes it answers to; the battle reads what they set right after the event.
#include "battle/Battle.h"
#include "battle/BattleOperations.h"
#include "battle/PhaseEvent.h"
#include "scripting/CommandFields.h"
#include "scripting/CommandTable.h"
#include "scripting/ScriptSystem.h"
#include "vbscript/Error.h"

namespace quorvel::scripting {

namespace {

using battle::PhaseEvent;

battle::ScriptReactions& reactions(CommandCall& call) { return call.system.battle().state().reactions; }

bool at(CommandCall& call, std::initializer_list<PhaseEvent> events) {
    for (PhaseEvent e : events)
        if (listCode(call) == battle::code(e)) return true;
    call.refuse("not at this event");
    return false;
}

constexpr std::initializer_list<PhaseEvent> kMoveEvents = {PhaseEvent::MoveTally1, PhaseEvent::MoveTally2,
                                                           PhaseEvent::MoveTally3, PhaseEvent::MoveTallyLast};

void noTarget() { throw vbs::ScriptError(vbs::err::InvalidCall, "the target side is neither 1 nor 2"); }

void bloodActionOff(CommandCall& call) {
    if (!at(call, {PhaseEvent::DamagePending})) return;
    reactions(call).damageCancelled = 1;
    call.next();
}

void bloodActionChange(CommandCall& call) {
    if (!at(call, {PhaseEvent::DamagePending})) return;
    auto& record = reactions(call).damageRecord;
    const double op = leadingField(call.fields[0]);
    const double value = leadingField(call.fields[1]);
    using namespace battle;
    record[kDamageChanged] = 1;
    const bool lethal = record[kDamageType] == kLethalDamage;
    if (op == 1 && !lethal) {
        record[kDamageAmount] = toWhole16(record[kDamageAmount] + value);
    } else if (op == 2 && !lethal) {
        record[kDamageAmount] = toWhole16(record[kDamageAmount] - value);
    } else if (op == 3 && !lethal) {
        record[kDamageAmount] = toWhole16(value);
    } else if (op == 3) {
        // A kill turned into damage: the character's HP at the announcement, without a new event.
        const auto done = battle::BattleOperations(call.system.battle()).damageWithoutEvent(record[kDamageSide], record[kDamageAmount], record[kDamagePosition]);
        if (!done.ok()) throw vbs::ScriptError(vbs::err::InvalidCall, done.error);
    }
    call.next();
}

void healActionOff(CommandCall& call) {
    if (!at(call, {PhaseEvent::HealPending})) return;
    reactions(call).healCancelled = 1;
    call.next();
}

void healActionChange(CommandCall& call) {
    if (!at(call, {PhaseEvent::HealPending})) return;
    auto& record = reactions(call).healRecord;
    const double op = leadingField(call.fields[0]);
    const double value = leadingField(call.fields[1]);
    using namespace battle;
    record[kHealChanged] = 1;
    if (op == 1) record[kHealAmount] = toWhole16(record[kHealAmount] + value);
    else if (op == 2) record[kHealAmount] = toWhole16(record[kHealAmount] - value);
    else if (op == 3) record[kHealAmount] = toWhole16(value);
    call.next();
}

void moveActionOff(CommandCall& call) {
    if (!at(call, {PhaseEvent::DistancePending})) return;
    reactions(call).moveCancelled = 1;
    call.next();
}

void resurrectActionOff(CommandCall& call) {
    if (!at(call, {PhaseEvent::ResurrectPending})) return;
    reactions(call).resurrectCancelled = 1;
    call.next();
}

void playerAllActionOff(CommandCall& call) {
    if (!at(call, {PhaseEvent::MovePhaseStart, PhaseEvent::FightCardStepAttacker, PhaseEvent::FightCardStepDefender})) return;
    const int t = targetSide(call, call.fields[0]);
    if (t == 0) noTarget();
    reactions(call).sideActionsCancelled[static_cast<std::size_t>(t)] = 1;
    call.next();
}

// The adjust-and-lock pair: the side's change, then its lock.
void adjustAndLock(CommandCall& call, std::array<int, 4>& adjust) {
    const int t = targetSide(call, call.fields[0]);
    const double op = wholeTextField(call.fields[1]);
    const double value = leadingField(call.fields[2]);
    if (op != 1 && op != 2 && op != 3) {
        call.next();
        return;
    }
    if (t == 0) noTarget();
    int& change = adjust[battle::firstOfSide(t)];
    int& lock = adjust[battle::secondOfSide(t)];
    if (op == 3) {
        change = toWhole16(value);
        lock = 1;
    } else if (lock == 0) {
        change = toWhole16(op == 1 ? change + value : change - value);
    }
    call.next();
}

void moveControl(CommandCall& call) {
    if (!at(call, kMoveEvents)) return;
    adjustAndLock(call, reactions(call).movePointsAdjust);
}

void abilityDiceChange(CommandCall& call) {
    if (!at(call, {PhaseEvent::TotalsCompute})) return;
    adjustAndLock(call, reactions(call).abilityDiceAdjust);
}

void moveActionChange(CommandCall& call) {
    if (!at(call, kMoveEvents)) return;
    const double a = leadingField(call.fields[1]);
    if (!(a >= 1 && a <= 5)) {
        call.next();
        return;
    }
    const int t = targetSide(call, call.fields[0]);
    if (t == 0) noTarget();
    auto& override = reactions(call).moveActionOverride;
    const bool alone = call.system.battle().state().teamState[t][1] == 1;
    override[battle::firstOfSide(t)] = a == 4 && alone ? 0 : 1;
    override[battle::secondOfSide(t)] = a == 5 ? 0 : toWhole16(a);
    call.next();
}

void attackFirstControl(CommandCall& call) {
    if (!at(call, {PhaseEvent::MoveTally1, PhaseEvent::MoveTally2, PhaseEvent::MoveTally3, PhaseEvent::MoveTallyLast,
                   PhaseEvent::MoveResolved}))
        return;
    reactions(call).forcedFirstAttacker = targetSide(call, call.fields[0]);
    call.next();
}

void totalDiceChange(CommandCall& call) {
    if (!at(call, {PhaseEvent::TotalsCompute})) return;
    static const char* const kOperators[] = {"+", "-", "*", "\\", "/", "@"};
    const double op = wholeTextField(call.fields[1]);
    if (!(op == 1 || op == 2 || op == 3 || op == 4 || op == 5 || op == 6)) {
        call.refuse("no such operator");
        return;
    }
    const int t = targetSide(call, call.fields[0]);
    if (t == 0) noTarget();
    call.system.battle().totals().appendFormula(call.side, t, sourceKind(listEngine(call)),
                                                std::string(kOperators[static_cast<int>(op) - 1]) + call.fields[2] + "=");
    call.next();
}

}  // namespace

std::vector<CommandEntry> valueCommands() {
    return {
        {"EventTotalDiceChange", 3, false, totalDiceChange},
        {"PersonMoveControl", 3, false, moveControl},
        {"PersonMoveActionChange", 2, false, moveActionChange},
        {"PersonAttackFirstControl", 1, false, attackFirstControl},
        {"EventPersonAbilityDiceChange", 3, false, abilityDiceChange},
        {"EventBloodActionOff", 1, false, bloodActionOff},
        {"EventBloodActionChange", 2, false, bloodActionChange},
        {"EventHPLActionOff", 1, false, healActionOff},
        {"EventHPLActionChange", 2, false, healActionChange},
        {"EventMoveActionOff", 1, false, moveActionOff},
        {"EventPlayerAllActionOff", 1, false, playerAllActionOff},
        {"EventPersonResurrectActionOff", 1, false, resurrectActionOff},
    };
}

}  // namespace quorvel::scripting
