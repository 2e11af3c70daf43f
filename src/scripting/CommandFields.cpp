#include "scripting/CommandFields.h"

#include <cmath>

#include "battle/Battle.h"
#include "characters/LeadingNumber.h"
#include "scripting/ScriptSystem.h"
#include "vbscript/Error.h"
#include "vbscript/ScriptNumber.h"

namespace quorvel::scripting {

double leadingField(const std::string& field) { return leadingNumber(field); }

double wholeTextField(const std::string& field) {
    const auto value = vbs::scriptNumber(field);
    if (!value) vbs::raise(vbs::err::TypeMismatch);
    return *value;
}

int toWhole16(double value) {
    const double rounded = std::nearbyint(value);
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) vbs::raise(vbs::err::Overflow);
    return static_cast<int>(rounded);
}

int targetSide(const CommandCall& call, const std::string& field) {
    const double t = leadingField(field);
    if (t == 1) return call.script.side;
    if (t == 2) return call.script.side == 1 ? 2 : 1;
    return 0;
}

int listCode(const CommandCall& call) { return call.frame().eventCode; }

bool target(CommandCall& call, Target& t) {
    t.side = targetSide(call, call.fields[0]);
    if (t.side == 0) throw vbs::ScriptError(vbs::err::InvalidCall, "the target side is neither 1 nor 2");
    t.position = toWhole16(leadingField(call.fields[1]));
    if (t.position < 1 || t.position > 3)
        throw vbs::ScriptError(vbs::err::SubscriptOutOfRange, "the position must be 1, 2 or 3");
    const battle::BattleState& b = call.system.battleState();
    t.slot = b.slotAt(t.side, t.position);
    if (t.position <= b.teamState[t.side].members && t.slot >= 1 && t.slot <= 3) return true;
    call.refuse("no character stands at that position");
    return false;
}

}  // namespace quorvel::scripting
