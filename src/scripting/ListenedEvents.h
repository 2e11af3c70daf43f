#pragma once

#include <string>
#include <vector>

#include "scripting/ScriptIndex.h"

namespace quorvel::scripting {

// What an author meant by a main(2) answer and what the battle makes of it, for the notes told at
// the first question: the battle reads each piece between "#" by its leading number, so a piece
// such as "42,43" listens to 42 alone and "abc" to 0, and a code no event has is never raised.

// The pieces of `answer` that are no event's code, each quoted with what the battle makes of it
// ("\"42,43\" (read as 42, so the script listens to event 42, CardChangeAttacker)", "\"19\" (no
// event has that code)"); empty when every piece is one.
// `joined`: one of them holds a comma, a semicolon or a blank, as codes run together do.
struct PiecesThatAreNoEvent {
    std::vector<std::string> said;
    bool joined = false;
};
PiecesThatAreNoEvent piecesThatAreNoEvent(const std::string& answer);

// The events at which a skill that is not lit runs and may light itself with AtkingTurnOnOff: an
// active skill only at the card events of modes 3 and 4 (42, 43, 44); a passive skill at every
// event raised to it whose list takes the lighting command (all but 45 and 99).
bool skillMayLightAt(bool active, int code);
// Whether a skill that lists the event may run at it in the battle (lit or not): an event raised
// to the characters' scripts, not one raised to a single script alone, nor the computer's question.
bool skillHearsInBattle(int code);
// Why a script of `kind` listening to `events` is never run: none of them comes to it (99 asks
// active skills alone, 61 and 62 answer a command of the script's own run, 72 and 73 come to a
// buff, 74 and 75 to an actual status). Empty when one does, or when none is an event's code (the
// note of the pieces names those).
std::string eventsNeverHeard(ScriptKind kind, const std::vector<double>& events);

}  // namespace quorvel::scripting
