/*
 * Turns a main(2) answer and a script's listed events into notes for authors: which "#"-separated
 * pieces are not an event's code and what the battle reads them as, which listed events never
 * reach a script of a given kind, and at which events a skill may run or light itself. A piece
 * counts as a proper code only when it is a bare number (isNumberAlone) whose value is a whole
 * number from 0 to 99 that phaseEventInfo knows (isEventCode). raisedToScripts sets the one-script
 * events 61, 62 and 72 to 75 apart from those raised to every listening script, and the public
 * checks build on it.
 */
#include "scripting/ListenedEvents.h"

#include <cmath>
#include <cstdio>

#include "battle/PhaseEvent.h"
#include "characters/LeadingNumber.h"
#include "scripting/ScriptCatalogue.h"
#include "scripting/ScriptTexts.h"

namespace quorvel::scripting {

namespace {

using battle::PhaseEvent;

// A piece that is a number and nothing else, blanks around it allowed: what the leading number
// reads of it is all of it.
bool isNumberAlone(const std::string& piece) {
    // For an empty or all-blank piece, npos + 1 wraps to 0, but the npos check below returns false
    // before `end` is used.
    std::size_t i = piece.find_first_not_of(" \t");
    const std::size_t end = piece.find_last_not_of(" \t") + 1;
    if (i == std::string::npos) return false;
    // Moves i past a run of decimal digits and tells whether it took at least one.
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < end && piece[i] >= '0' && piece[i] <= '9') ++i;
        return i > from;
    };
    // An optional sign, then digits, then an optional point with digits; at least one digit run
    // must be present, so "5." and ".5" pass while "." and "-" fail.
    if (piece[i] == '+' || piece[i] == '-') ++i;
    bool any = digits();
    if (i < end && piece[i] == '.') {
        ++i;
        any = digits() || any;
    }
    if (!any) return false;
    // An exponent needs a digit after its optional sign: "1e" and "1e+" fail, "1e5" passes.
    if (i < end && (piece[i] == 'e' || piece[i] == 'E')) {
        ++i;
        if (i < end && (piece[i] == '+' || piece[i] == '-')) ++i;
        if (!digits()) return false;
    }
    // Anything left before the trailing blanks, such as ",43" in "42,43", means the piece is more
    // than a number.
    return i == end;
}

bool raisedToScripts(int code) {
    // One-script events reach only the script a command or a check names, never a skill that lists them.
    switch (code) {
        case battle::code(PhaseEvent::AfterSkillPicture):
        case battle::code(PhaseEvent::AfterSkillDice):
        case battle::code(PhaseEvent::BuffAdded):
        case battle::code(PhaseEvent::BuffRemoving):
        case battle::code(PhaseEvent::StatusAdded):
        case battle::code(PhaseEvent::StatusRemoving):
            return false;
        // Every other code counts as raised to scripts only when phaseEventInfo knows it.
        default:
            return battle::phaseEventInfo(code) != nullptr;
    }
}

// %.15g drops trailing zeros, so 42 shows as "42" and 0.5 as "0.5".
std::string numberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// 42.5, -1 and 100 fail before the lookup, so the cast never gets a fraction or a value out of
// range.
bool isEventCode(double value) {
    return value >= 0 && value <= 99 && value == std::floor(value) && battle::phaseEventInfo(static_cast<int>(value));
}

}  // namespace

// Each piece is judged twice: leadingNumber gives what the battle reads, isNumberAlone whether
// that is all the piece says. A bare known code is skipped; "19" is noted as no event's code;
// "42,43" is read as 42, not alone, and is noted with event 42's name.
PiecesThatAreNoEvent piecesThatAreNoEvent(const std::string& answer) {
    PiecesThatAreNoEvent pieces;
    for (const std::string& piece : splitPieces(answer, '#')) {
        const double read = leadingNumber(piece);
        const bool alone = isNumberAlone(piece);
        if (alone && isEventCode(read)) continue;
        std::string why = alone           ? "no event has that code"
                          : piece.empty() ? "an empty piece, read as 0"
                                          : "read as " + numberText(read);
        // Read as a code, it is one the script listens to (a trailing "#" adds event 0).
        if (!alone && isEventCode(read))
            why += ", so the script listens to event " + numberText(read) + ", " +
                   std::string(battle::phaseEventInfo(static_cast<int>(read))->name);
        pieces.said.push_back(quotedText(piece) + " (" + why + ")");
        // Set once any noted piece holds a comma, semicolon, blank or tab.
        pieces.joined = pieces.joined || piece.find_first_of(",; \t") != std::string::npos;
    }
    return pieces;
}

bool skillHearsInBattle(int code) { return raisedToScripts(code) && code != battle::code(PhaseEvent::AIScoreQuery); }

// Non-codes are skipped. A code the kind can hear returns empty at once: 99 for an active skill,
// 72 or 73 for a buff, 74 or 75 for an actual status, any code outside these groups for every
// kind. Only when every listed code is one-script are the reasons gathered; a buff listing 61 and
// 74 gets the 61-and-62 note and the 74-and-75 note.
std::string eventsNeverHeard(ScriptKind kind, const std::vector<double>& events) {
    bool question = false, followUp = false, buffs = false, statuses = false;
    for (const double listed : events) {
        if (!isEventCode(listed)) continue;
        const int code = static_cast<int>(listed);
        if (code == battle::code(PhaseEvent::AIScoreQuery)) {
            if (kind == ScriptKind::ActiveSkill) return {};
            question = true;
        } else if (code == battle::code(PhaseEvent::AfterSkillPicture) || code == battle::code(PhaseEvent::AfterSkillDice)) {
            followUp = true;
        } else if (code == battle::code(PhaseEvent::BuffAdded) || code == battle::code(PhaseEvent::BuffRemoving)) {
            if (kind == ScriptKind::Buff) return {};
            buffs = true;
        } else if (code == battle::code(PhaseEvent::StatusAdded) || code == battle::code(PhaseEvent::StatusRemoving)) {
            if (kind == ScriptKind::ActualStatus) return {};
            statuses = true;
        } else {
            return {};
        }
    }
    std::string why;
    // Joins the reasons with "; " in the fixed order of the calls below.
    const auto add = [&](bool listed, const char* text) {
        if (listed) why += (why.empty() ? "" : "; ") + std::string(text);
    };
    add(question, "99 asks active skills alone");
    add(followUp, "61 and 62 answer only the script whose own AtkingStartPlay or BattleStartDice raised them, "
                  "in a run at another event");
    add(buffs, "72 and 73 come to the buff added or removed alone");
    add(statuses, "74 and 75 come to the actual status given or ending alone");
    return why;
}

bool skillMayLightAt(bool active, int code) {
    if (active)
        return code == battle::code(PhaseEvent::CardChangeAttacker) ||
               code == battle::code(PhaseEvent::CardChangeDefender) || code == battle::code(PhaseEvent::CardChangeMove);
    return raisedToScripts(code) && code != battle::code(PhaseEvent::TotalsCompute) &&
           code != battle::code(PhaseEvent::AIScoreQuery);
}

}  // namespace quorvel::scripting
