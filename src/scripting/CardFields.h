#pragma once

#include <cmath>
#include <string>

#include "battle/Battle.h"
#include "scripting/CommandFields.h"
#include "scripting/ScriptSystem.h"
#include "vbscript/Error.h"

namespace quorvel::scripting {

// How the card commands read their card rows and the cells of a row.

// A card-row field: the number it begins with, taken to the nearest whole number (halves to the
// even one) as an index is, which must name a row of the card table (1..999); any other is a
// run-time error of the command.
inline int cardRowField(const CommandCall& call, std::size_t field) {
    const double row = std::nearbyint(call.number(field));
    if (!(row >= 1 && row <= battle::kMaxCardRows)) vbs::raise(vbs::err::SubscriptOutOfRange);
    return static_cast<int>(row);
}

// A row's owner or place (0 for a row never dealt).
inline int cardOwner(const CommandCall& call, int row) { return call.system.battleState().cards[row].owner; }
inline int cardPlace(const CommandCall& call, int row) { return call.system.battleState().cards[row].place; }

// The same, read strictly: a row never dealt has no owner or place to read, a run-time error.
inline int strictly(int value) {
    if (value == 0) vbs::raise(vbs::err::TypeMismatch);
    return value;
}

// Commands that a list of class 1 (ordinary) or 3 (reaction) may issue.
inline bool ordinaryOrReaction(CommandCall& call) {
    if (call.callClass == CallClass::Ordinary || call.callClass == CallClass::Reaction) return true;
    call.refuse("not in a list of this class");
    return false;
}

// A waiting command marks its frame and lets the battle run until something resumes it.
inline void waitHere(const CommandCall& call) { call.frame().step = 0; }

}  // namespace quorvel::scripting
