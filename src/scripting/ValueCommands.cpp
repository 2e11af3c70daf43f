// Battle value commands: the reactions to a pending damage, heal, distance change or revival, and
// the changes to move values, move choices, the initiative and the fight totals' modifiers. Each
// acts only at the event codes it answers to; the battle reads what they set right after the event.
#include <optional>

#include "battle/Battle.h"
#include "battle/Formula.h"
#include "battle/NumberText.h"
#include "battle/PhaseEvent.h"
#include "battle/ScriptOperations.h"
#include "scripting/CommandFields.h"
#include "scripting/CommandTable.h"
#include "scripting/ScriptSystem.h"
#include "scripting/ScriptTexts.h"
#include "vbscript/Error.h"

namespace quorvel::scripting {

namespace {

using battle::PhaseEvent;

// The battle's current step adjustments, from which adjustAndLock reads a side's running change
// and whether it was set outright.
const battle::StepAdjustments& adjustments(CommandCall& call) { return call.system.battleState().adjustments; }
battle::ScriptOperations& ops(CommandCall& call) { return call.system.ops(); }

// Turns a refused operation into an InvalidCall script error that carries the operation's own
// message.
void check(const battle::OpResult& result) {
    if (!result.ok()) throw vbs::ScriptError(vbs::err::InvalidCall, result.error);
}

// True when the command's event code is one of the given events; otherwise the call is refused as
// a mistake and the caller must return without acting.
bool at(CommandCall& call, std::initializer_list<PhaseEvent> events) {
    for (PhaseEvent e : events)
        if (listCode(call) == battle::code(e)) return true;
    call.refuseMistake("not at this event");
    return false;
}

// The four move tallies, the only events where move points and move choices may be changed.
constexpr std::initializer_list<PhaseEvent> kMoveEvents = {PhaseEvent::MoveTally1, PhaseEvent::MoveTally2,
                                                           PhaseEvent::MoveTally3, PhaseEvent::MoveTallyLast};

// Raised when targetSide yields 0, which the commands here take as a side that is neither 1 nor 2.
void noTarget() { throw vbs::ScriptError(vbs::err::InvalidCall, "the target side is neither 1 nor 2"); }

void bloodActionOff(CommandCall& call) {
    if (!at(call, {PhaseEvent::DamagePending})) return;
    ops(call).vetoDamage();
    call.next();
}

// The pending verdict is read before the first answer, so operations 1 and 2 work from the
// announced amount: pending 30 with op 1 and value 5 answers toWhole16(35).
void bloodActionChange(CommandCall& call) {
    if (!at(call, {PhaseEvent::DamagePending})) return;
    const battle::DamageVerdict pending = ops(call).pendingDamage();
    const double op = call.number(0);
    const double value = call.number(1);
    using namespace battle;
    // Answered even when the new amount is out of range.
    check(ops(call).answerPendingDamage());
    // A lethal verdict is changed only by operation 3; operations 1 and 2 leave the kill standing
    // and only report no effect.
    const bool lethal = pending.type == kLethalDamage;
    if (op == 1 && !lethal) {
        check(ops(call).answerPendingDamage(toWhole16(pending.amount + value)));
    } else if (op == 2 && !lethal) {
        check(ops(call).answerPendingDamage(toWhole16(pending.amount - value)));
    } else if (op == 3 && !lethal) {
        check(ops(call).answerPendingDamage(toWhole16(value)));
    } else if (op == 3) {
        // A kill turned into damage: the character's HP at the announcement, without a new event.
        check(ops(call).damageWithoutEvent(pending.side, pending.amount, pending.position));
    } else if (op == 1 || op == 2) {
        return call.noEffect("a kill is changed only by operation 3");
    } else {
        // Any other operation is reported as a mistake and call.next is not reached, though the
        // pending damage was already answered above.
        return call.noEffectMistake("operation " + shownNumber(op) + " is not 1 (add), 2 (subtract) or 3 (set)");
    }
    call.next();
}

void healActionOff(CommandCall& call) {
    if (!at(call, {PhaseEvent::HealPending})) return;
    ops(call).vetoHeal();
    call.next();
}

// Same as the damage change but with no lethal case: every operation 1 to 3 answers with a new
// amount, e.g. pending 10, op 2, value 4 answers 6.
void healActionChange(CommandCall& call) {
    if (!at(call, {PhaseEvent::HealPending})) return;
    const battle::HealVerdict pending = ops(call).pendingHeal();
    const double op = call.number(0);
    const double value = call.number(1);
    using namespace battle;
    // Answered even when the new amount is out of range.
    check(ops(call).answerPendingHeal());
    if (op == 1) check(ops(call).answerPendingHeal(toWhole16(pending.amount + value)));
    else if (op == 2) check(ops(call).answerPendingHeal(toWhole16(pending.amount - value)));
    else if (op == 3) check(ops(call).answerPendingHeal(toWhole16(value)));
    else return call.noEffectMistake("operation " + shownNumber(op) + " is not 1 (add), 2 (subtract) or 3 (set)");
    call.next();
}

void moveActionOff(CommandCall& call) {
    if (!at(call, {PhaseEvent::DistancePending})) return;
    ops(call).vetoMove();
    call.next();
}

void resurrectActionOff(CommandCall& call) {
    if (!at(call, {PhaseEvent::ResurrectPending})) return;
    ops(call).vetoResurrect();
    call.next();
}

// Allowed at the start of the move phase or at either fight-card step, and cancels every action of
// the target side.
void playerAllActionOff(CommandCall& call) {
    if (!at(call, {PhaseEvent::MovePhaseStart, PhaseEvent::FightCardStepAttacker, PhaseEvent::FightCardStepDefender})) return;
    const int t = targetSide(call, 0);
    if (t == 0) noTarget();
    check(ops(call).cancelSideActions(t));
    call.next();
}

// The adjust-and-lock pair: the side's change, then its lock. Once locked (a value set outright)
// the change no longer adds up.
using Adjust = battle::OpResult (battle::ScriptOperations::*)(int side, int change, bool replaces);
// The operation is checked before the side, so a bad operation is reported as a mistake even when
// the side is also bad. Example: change 2 and not locked, op 1 with value 3 sets 5 unlocked; op 3
// with value 3 sets 3 and locks it, after which ops 1 and 2 only report no effect.
void adjustAndLock(CommandCall& call, const battle::PerSide<battle::SideAdjust>& adjust, Adjust set) {
    const int t = targetSide(call, 0);
    const double op = call.wholeNumber(1);
    const double value = call.number(2);
    if (op != 1 && op != 2 && op != 3)
        return call.noEffectMistake("operation " + shownNumber(op) + " is not 1 (add), 2 (subtract) or 3 (set)");
    if (t == 0) noTarget();
    const int change = adjust[t].change;
    battle::ScriptOperations o = ops(call);
    if (op == 3) check((o.*set)(t, toWhole16(value), true));
    else if (!adjust[t].replaces) check((o.*set)(t, toWhole16(op == 1 ? change + value : change - value), false));
    else return call.noEffect("the side's value was set outright (operation 3) before: changes no longer add up");
    call.next();
}

void moveControl(CommandCall& call) {
    if (!at(call, kMoveEvents)) return;
    adjustAndLock(call, adjustments(call).movePoints, &battle::ScriptOperations::adjustMovePoints);
}

void abilityDiceChange(CommandCall& call) {
    if (!at(call, {PhaseEvent::TotalsCompute})) return;
    adjustAndLock(call, adjustments(call).abilityDice, &battle::ScriptOperations::adjustAbilityDice);
}

// The choice is checked before the side. Choice 5 is sent as 0, the others as themselves; choice 4
// on a side with a single member is sent with the override flag off.
void moveActionChange(CommandCall& call) {
    if (!at(call, kMoveEvents)) return;
    const double a = call.number(1);
    if (!(a >= 1 && a <= 5)) return call.noEffectMistake("choice " + shownNumber(a) + " is not 1 to 5");
    const int t = targetSide(call, 0);
    if (t == 0) noTarget();
    const bool alone = call.system.battleState().teamState[t].members == 1;
    // A change asked of a side with nobody to change to is no override.
    check(ops(call).overrideMoveChoice(t, !(a == 4 && alone), a == 5 ? 0 : toWhole16(a)));
    call.next();
}

// Unlike the other commands, a side of 0 raises no error: it is passed to forceFirstAttacker as
// is, and the note then says the move totals decide.
void attackFirstControl(CommandCall& call) {
    if (!at(call, {PhaseEvent::MoveTally1, PhaseEvent::MoveTally2, PhaseEvent::MoveTally3, PhaseEvent::MoveTallyLast,
                   PhaseEvent::MoveResolved}))
        return;
    const int t = targetSide(call, 0);
    check(ops(call).forceFirstAttacker(t));
    if (t == 0) call.said = "target side " + shownNumber(call.number(0)) + " is neither 1 nor 2: the move totals decide";
    call.next();
}

// Operator 1 to 6 indexes kOperators, and the value text is appended as written: op 3 with field
// "2" appends "*2=".
void totalDiceChange(CommandCall& call) {
    if (!at(call, {PhaseEvent::TotalsCompute})) return;
    static const char* const kOperators[] = {"+", "-", "*", "\\", "/", "@"};
    const double op = call.wholeNumber(1);
    if (!(op == 1 || op == 2 || op == 3 || op == 4 || op == 5 || op == 6)) {
        call.refuseMistake("no such operator");
        return;
    }
    const int t = targetSide(call, 0);
    if (t == 0) noTarget();
    // A division by 0 ends the battle with the command's report, as PersonTotalDiceControl's does;
    // a value that is no number is passed over when the totals are reckoned (read as they read it).
    const std::optional<double> v = battle::formulaItemValue(call.fields[2]);
    // Operator 4 tests the value rounded half to even, so 0.4 counts as 0 and raises; operator 5
    // raises only on an exact 0.
    if (v && ((op == 4 && battle::roundHalfEven(*v) == 0) || (op == 5 && *v == 0))) vbs::raise(vbs::err::DivisionByZero);
    if (!v) {
        call.mistaken = true;
        call.said = "its value " + quotedText(call.fields[2]) + " is no number: the totals pass the step over";
    }
    // The formula is filed under the calling script's own side and kind, aimed at the target side.
    check(ops(call).appendTotalsFormula(call.script.side, t, static_cast<int>(call.script.kind),
                                        std::string(kOperators[static_cast<int>(op) - 1]) + call.fields[2] + "="));
    call.next();
}

}  // namespace

// The name-to-handler table for this group of commands, each entry with the number and flag its
// command table uses.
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
