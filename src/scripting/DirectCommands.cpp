// Direct battle value commands: HP, totals, fight damage, distance, turn counter, hand size,
// messages and the battle picture. Each acts at once; damage, heals, kills, revivals and distance
// changes go through the battle's own announcements, so reacting scripts run before it goes on.
#include <algorithm>
#include <cmath>

#include "battle/Battle.h"
#include "battle/PhaseEvent.h"
#include "battle/ScriptOperations.h"
#include "battle/Totals.h"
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

// The bound on the turn counter when the battle's turn limit option is off.
constexpr int kTurnsWithEventCards = 18;

battle::ScriptOperations& ops(CommandCall& call) { return call.system.ops(); }

// A refused operation is the script's fault: a command error naming what was wrong.
void check(const battle::OpResult& result) {
    // A failed operation becomes a script error carrying the operation's own text, rather than a
    // refusal, so the list does not simply go on.
    if (!result.ok()) throw vbs::ScriptError(vbs::err::InvalidCall, result.error);
}

[[noreturn]] void noTarget() { throw vbs::ScriptError(vbs::err::InvalidCall, "the target side is neither 1 nor 2"); }

// Ordinary lists always pass, reaction lists pass unless their event is one of `refused`, and
// query lists never pass. The refusal is made here, so callers only return on false.
bool ordinaryOrReactionBut(CommandCall& call, std::initializer_list<PhaseEvent> refused) {
    bool ok = call.callClass == CallClass::Ordinary || call.callClass == CallClass::Reaction;
    if (call.callClass == CallClass::Reaction)
        for (PhaseEvent e : refused) ok = ok && listCode(call) != battle::code(e);
    if (!ok) call.refuseMistake("not at this event");
    return ok;
}

void bloodControl(CommandCall& call) {
    if (!ordinaryOrReactionBut(call, {PhaseEvent::DamagePending, PhaseEvent::HealPending})) return;
    const int t = targetSide(call, 0);
    const int position = toWhole16(call.wholeNumber(1));
    const double kind = call.wholeNumber(2);
    // All the fields are read before any check, so readAs notes every badly written number, even
    // when the command is then refused.
    const int amount = toWhole16(call.wholeNumber(3));
    // No side is the guide's "passed over" (a side a script may mean to be none); a kind outside
    // 1 to 3 only a slip gives.
    if (t == 0) return call.refuse("no target side");
    // The kind is read with wholeNumber and compared as a double, so 1.5 is refused as no such
    // kind.
    if (!(kind == 1 || kind == 2 || kind == 3)) return call.refuseMistake("no such kind");
    // Damage of 0 or less is no damage: nothing happens, not even event 46. A heal below 0 is still
    // announced (48), and heals nothing unless a script there changes it.
    if (kind == 1 && amount < 0) return call.noEffectMistake("a damage below 0 deals nothing, and raises no event 46");
    // A damage amount of 0 or less returns before the operation runs, so no damage event is raised
    // at all.
    if (kind == 1 && amount == 0) return call.noEffect("a damage of 0 deals nothing, and raises no event 46");
    // A negative heal still runs: for example, kind 2 with amount -5 calls heal with -5, flags the
    // list's mistake and notes it in said.
    if (kind == 2 && amount < 0) {
        call.mistaken = true;
        call.said = "a heal below 0 heals nothing, unless a script at event 48 changes it";
    }
    const battle::EventCause cause{call.script.side, static_cast<int>(call.script.kind)};
    if (kind == 1) check(ops(call).damage(t, amount, position, cause));
    else if (kind == 2) check(ops(call).heal(t, amount, position, cause));
    else check(ops(call).kill(t, position, cause));
    call.next();
}

void resurrect(CommandCall& call) {
    if (call.callClass != CallClass::Ordinary) {
        call.refuseMistake("not at this event");
        return;
    }
    const int t = targetSide(call, 0);
    if (t == 0) noTarget();
    const double p = call.number(1);
    const battle::BattleState& b = call.system.battleState();
    const int members = b.teamState[t].members;
    // The position must be 1 to 3 and no more than the side's member count. With 2 members,
    // position 3 gives "is not 1 to 2"; both cases are no-effects, not errors.
    if (!(p >= 1 && p <= 3)) return call.noEffectMistake("position " + shownNumber(p) + " is not 1 to 3");
    if (!(p <= members))
        return call.noEffect("position " + shownNumber(p) + " is not 1 to " + std::to_string(members) +
                             ", the side's characters");
    const int slot = b.slotAt(t, toWhole16(p));
    // slotAt maps the position to a slot; a slot still holding HP above 0 has nothing to revive.
    if (slot >= 1 && slot <= 3 && b.hp[t][slot] > 0)
        return call.noEffect("the character at position " + shownNumber(p) + " has not fallen");
    check(ops(call).resurrect(t, toWhole16(p)));
    call.next();
}

void totalDiceControl(CommandCall& call) {
    const int code = listCode(call);
    // The command acts only at the four fight-total events; anywhere else the list is refused.
    if (code != battle::code(PhaseEvent::FightTotals1Attacker) && code != battle::code(PhaseEvent::FightTotals2Attacker) &&
        code != battle::code(PhaseEvent::FightTotals1Defender) && code != battle::code(PhaseEvent::FightTotals2Defender)) {
        call.refuseMistake("not at this event");
        return;
    }
    const int t = targetSide(call, 0);
    const double op = call.wholeNumber(1);
    const double v = call.number(2);
    // The operation is checked before the target, so an unknown operation is refused even with no
    // target side.
    if (!(op == 1 || op == 2 || op == 3 || op == 4 || op == 5 || op == 6)) {
        call.refuseMistake("no such operation");
        return;
    }
    if (t == 0) noTarget();
    const double x = call.system.battle().totals().total(t);
    double result = 0;
    switch (static_cast<int>(op)) {
        case 1: result = x + v; break;
        case 2: result = x - v; break;
        case 3: result = x * v; break;
        case 4: {
            const int divisor = toWhole16(v);
            if (divisor == 0) vbs::raise(vbs::err::DivisionByZero);
            // Operation 4 divides by the divisor as a whole number and truncates toward zero: a
            // total of 7 with v 2.6 divides by toWhole16(2.6).
            result = std::trunc(x / divisor);
            break;
        }
        case 5:
            if (v == 0) vbs::raise(vbs::err::DivisionByZero);
            // Operation 5 rounds up unless the fraction is below 0.1: 7/2 gives floor(4.4), which
            // is 4, while 4/4 gives floor(1.9), which is 1.
            result = std::floor(x / v + 0.9);
            break;
        default: result = v; break;
    }
    check(ops(call).setFightTotal(t, toWhole16(result)));
    call.next();
}

void trueDiceControl(CommandCall& call) {
    const double op = call.number(0);
    const double v = call.number(1);
    const int damage = call.system.battleState().fightRecord.damage;
    // The new damage is the fight record's current damage plus or minus v, or v itself for
    // operation 3. This command checks neither list class nor event.
    if (op == 1) check(ops(call).setFightDamage(toWhole16(damage + v)));
    else if (op == 2) check(ops(call).setFightDamage(toWhole16(damage - v)));
    else if (op == 3) check(ops(call).setFightDamage(toWhole16(v)));
    else return call.noEffectMistake("operation " + shownNumber(op) + " is not 1 (add), 2 (subtract) or 3 (set)");
    call.next();
}

void moveControl(CommandCall& call) {
    if (!ordinaryOrReactionBut(call, {PhaseEvent::DistancePending})) return;
    const double distance = call.number(0);
    if (!(distance == 1 || distance == 2 || distance == 3))
        return call.noEffectMistake("distance " + shownNumber(distance) + " is not 1, 2 or 3");
    // Only a distance of exactly 1, 2 or 3 reaches moveTo; any other value is the list's mistake
    // and changes nothing.
    check(ops(call).moveTo(static_cast<int>(distance)));
    call.next();
}

// The turn never leaves 1..18 (or the battle's turn limit when that is on); a turn already past
// that bound may still be lowered.
void turnControl(CommandCall& call) {
    if (call.callClass != CallClass::Ordinary && call.callClass != CallClass::Reaction) {
        call.refuseMistake("not at this event");
        return;
    }
    const double op = call.number(0);
    const double a = call.number(1);
    const battle::Battle& b = call.system.battle();
    const int turn = call.system.battleState().turnNumber;
    // The bound is the larger of the limit and the current turn, so a turn already past the limit
    // can still be lowered. For example, at turn 20 with limit 18, going back 5 gives 15.
    const int limit = b.options().turnLimitOn ? b.options().turnLimit : kTurnsWithEventCards;
    const double wanted = op == 1 ? turn + a : op == 2 ? turn - a : turn;
    const bool inside = wanted >= 1 && wanted <= std::max(limit, turn);
    // setTurn runs even when nothing changes, with the current turn. An unknown operation keeps
    // wanted at turn, and a wanted turn outside the bound is replaced by turn.
    check(ops(call).setTurn(inside ? toWhole16(wanted) : turn));
    if (op != 1 && op != 2)
        return call.noEffectMistake("operation " + shownNumber(op) + " is neither 1 (forward) nor 2 (back)");
    const int bound = std::max(limit, turn);
    // An amount that keeps no turn within the bound is the list's own mistake; one that only this
    // turn leaves outside is the trace's.
    if (!inside && std::abs(a) >= bound)
        return call.noEffectMistake("an amount of " + shownNumber(a) + " takes any turn outside 1 to " +
                                    std::to_string(bound));
    if (!inside) return call.noEffect("turn " + shownNumber(wanted) + " is outside 1 to " + std::to_string(bound));
    call.next();
}

void maxCardsNumControl(CommandCall& call) {
    if (call.callClass != CallClass::Ordinary && call.callClass != CallClass::Reaction) {
        call.refuseMistake("not at this event");
        return;
    }
    const int t = targetSide(call, 0);
    const double op = call.number(1);
    const double v = call.number(2);
    // Unlike the other commands, an absent target side here is a no-effect rather than a script
    // error.
    if (t == 0) return call.noEffect("target side " + shownNumber(call.number(0)) + " is neither 1 nor 2");
    if (op != 1 && op != 2)
        return call.noEffectMistake("operation " + shownNumber(op) + " is neither 1 (add) nor 2 (subtract)");
    const int size = call.system.battleState().handLimit[t];
    // The new hand size is relative to the side's current hand limit and is passed through
    // toWhole16.
    check(ops(call).setHandSize(t, toWhole16(op == 1 ? size + v : size - v)));
    call.next();
}

void sendMessage(CommandCall& call) {
    // The message is cut to kMaxScriptTextCharacters before it is sent.
    check(ops(call).message(cutText(call.fields[0], kMaxScriptTextCharacters)));
    call.next();
}

void changeBattleImage(CommandCall& call) {
    // Only skill scripts may change the battle picture, and only in ordinary or reaction lists.
    if (!call.script.isSkill()) {
        call.refuseMistake("only a skill may");
        return;
    }
    if (call.callClass != CallClass::Ordinary && call.callClass != CallClass::Reaction) {
        call.refuseMistake("not at this event");
        return;
    }
    const int t = targetSide(call, 0);
    if (t == 0) noTarget();
    // The picture text is cut to kMaxScriptTextCharacters, as messages are.
    check(ops(call).setBattleImage(t, cutText(call.fields[1], kMaxScriptTextCharacters)));
    call.next();
}

}  // namespace

// Each row's field count matches the fields its handler reads.
std::vector<CommandEntry> directCommands() {
    return {
        {"PersonTotalDiceControl", 3, false, totalDiceControl},
        {"PersonBloodControl", 4, false, bloodControl},
        {"BattleMoveControl", 1, false, moveControl},
        {"BattleTurnControl", 2, false, turnControl},
        {"BattleSendMessage", 1, false, sendMessage},
        {"AtkingTrueDiceControl", 2, false, trueDiceControl},
        {"PersonMaxCardsNumControl", 3, false, maxCardsNumControl},
        {"PersonResurrect", 2, false, resurrect},
        {"PersonChangeBattleImage", 2, false, changeBattleImage},
    };
}

}  // namespace quorvel::scripting
