#pragma once

#include <string>

#include "scripting/CommandTable.h"

namespace quorvel::scripting {

// How the commands read their fields.

// The number a field begins with (0 when it begins with none).
double leadingField(const std::string& field);
// The whole field as a number, read as a script reads one (blanks around it, "&H1" a number,
// "0x1" and "inf" none); anything else is a command error.
double wholeTextField(const std::string& field);
// A result kept in 16 bits: rounded to the nearest whole number, halves to the even neighbour; a
// result outside -32768..32767 is a command error.
int toWhole16(double value);
// The side a target field names from the issuing side: 1 the issuing side, 2 the other, 0 none.
int targetSide(const CommandCall& call, std::size_t field);
// A number as the trace shows it: a whole one without a point.
std::string shownNumber(double value);
// The event code of the running list.
int listCode(const CommandCall& call);

// The character a command names by its target side and battle position (fields 1 and 2).
struct Target {
    int side = 0;
    int position = 0;
    int slot = 0;
};
// A side other than 1 or 2 and a position outside 1..3 are command errors; a position where the
// side has no character names nobody (nothing to act on, and its engine would be another
// character's): the command is refused and false returned.
bool target(CommandCall& call, Target& t);

}  // namespace quorvel::scripting
