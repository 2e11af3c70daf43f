/*
 * Reads a command's text fields as numbers and names. number() takes the number a field begins
 * with and keeps a note in readAs when the whole field does not read as that same number;
 * wholeNumber() requires the whole field to be one. fieldsReadAs() joins those notes for reports
 * and the trace. The other helpers turn results into 16-bit whole numbers and resolve a target
 * side and character.
 */
#include "scripting/CommandFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "battle/Battle.h"
#include "characters/LeadingNumber.h"
#include "scripting/ScriptSystem.h"
#include "scripting/ScriptTexts.h"
#include "vbscript/Error.h"
#include "vbscript/ScriptNumber.h"

namespace quorvel::scripting {

double leadingField(const std::string& field) { return leadingNumber(field); }

double wholeTextField(const std::string& field) {
    const auto value = vbs::scriptNumber(field);
    if (!value) vbs::raise(vbs::err::TypeMismatch);
    return *value;
}

std::string shownNumber(double value) {
    // The 1e15 bound keeps the cast to long long in range; any other value gets to_chars' shortest
    // form, so 3.0 shows "3" and 2.5 shows "2.5".
    if (value == std::trunc(value) && std::abs(value) < 1e15) return std::to_string(static_cast<long long>(value));
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

namespace {

std::string fieldName(std::size_t i, const std::string& text) {
    constexpr std::size_t kShown = 40;
    return "field " + std::to_string(i + 1) + " \"" + cutText(text, kShown) + "\"";
}

}  // namespace

double CommandCall::number(std::size_t i) const {
    const std::string& field = fields.at(i);
    const double value = leadingField(field);
    const auto whole = vbs::scriptNumber(field);
    // A field "3x" reads as 3, but scriptNumber rejects it, giving the note: field 1 "3x" read as
    // 3. A note already present is not added again, since a waiting command reads its fields again
    // each time it is resumed.
    if (!whole || *whole != value) {
        std::string read = fieldName(i, field) + " read as " + shownNumber(value);
        if (std::find(readAs.begin(), readAs.end(), read) == readAs.end()) readAs.push_back(std::move(read));
    }
    return value;
}

double CommandCall::wholeNumber(std::size_t i) const {
    const auto value = vbs::scriptNumber(fields.at(i));
    if (!value) {
        readAs.push_back(fieldName(i, fields[i]) + " is no number");
        vbs::raise(vbs::err::TypeMismatch);
    }
    return *value;
}

std::string CommandCall::fieldsReadAs() const {
    std::string out;
    for (const std::string& read : readAs) out += (out.empty() ? "" : ", ") + read;
    return out;
}

int toWhole16(double value) {
    const double rounded = std::nearbyint(value);
    // The negated test also catches NaN. 32767.5 rounds to the even 32768 and is an Overflow.
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) vbs::raise(vbs::err::Overflow);
    return static_cast<int>(rounded);
}

int targetSide(const CommandCall& call, std::size_t field) {
    const double t = call.number(field);
    if (t == 1) return call.script.side;
    // A side-2 script naming 2 gets side 1.
    if (t == 2) return call.script.side == 1 ? 2 : 1;
    return 0;
}

int listCode(const CommandCall& call) { return call.frame().eventCode; }

bool target(CommandCall& call, Target& t) {
    t.side = targetSide(call, 0);
    if (t.side == 0) throw vbs::ScriptError(vbs::err::InvalidCall, "the target side is neither 1 nor 2");
    t.position = toWhole16(call.number(1));
    if (t.position < 1 || t.position > 3)
        throw vbs::ScriptError(vbs::err::SubscriptOutOfRange, "the position must be 1, 2 or 3");
    const battle::BattleState& b = call.system.battleState();
    t.slot = b.slotAt(t.side, t.position);
    // The position must lie within the side's member count, and the slot it maps to must be 1..3.
    if (t.position <= b.teamState[t.side].members && t.slot >= 1 && t.slot <= 3) return true;
    call.refuse("no character stands at that position");
    return false;
}

}  // namespace quorvel::scripting
