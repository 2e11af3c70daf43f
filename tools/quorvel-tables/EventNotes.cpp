// When each event comes, who is asked first and with which run mode, in the guide's words. The
// codes, names and arguments come from the battle's own event table; a test holds the run modes
// against the ones the battle raises.
#include "GuideTables.h"

namespace quorvel::guide {

namespace {
// The run modes, as the numbers the battle raises its events with. eventsTable prints a note's
// mode as it stands in the Mode column, except 0, which it prints as "-". kAlone must therefore
// stay 0 for the events that run one script alone (61, 62, 72 to 75 and 99).
constexpr int kBothLit = 1, kOwnLit = 2, kBothOn = 3, kOwnOn = 4, kAlone = 0;
}  // namespace

// Built on the first call and kept for the rest of the run, so the pointers eventNote hands out
// stay valid. The entries go by ascending code only for the reader: eventsTable orders its rows by
// the battle's own table and looks each note up by code.
const std::vector<EventNote>& eventNotes() {
    // One entry per event code. notesProblems reports both an event without an entry and an entry
    // whose code names no event, so a code missing here, such as 18 or 19, must be missing from
    // the battle's table too. A "right after N" note gives the order the battle raises a run of
    // events in, e.g. 20, then 21, up to 29. Only 61 and 62 set givenArguments, the text
    // argumentsText prints as it stands for an event whose arguments the raising command gives, so
    // 61 shows "none". notesProblems reports such an event whose note lacks it.
    static const std::vector<EventNote> notes = {
        {0, "the deal step begins, before the hands are filled", Asked::Player, kBothLit},
        {1, "the move step is about to open", Asked::Player, kBothLit},
        {2, "the move step is resolved, first pass: the move totals are taken from the move cards",
         Asked::Player, kBothLit},
        {3, "right after 2, with the totals as the scripts left them", Asked::Player, kBothLit},
        {4, "right after 3", Asked::Player, kBothLit},
        {5, "the new distance and the initiative are decided, before the move cards are collected",
         Asked::Initiative, kBothLit},
        {6, "right after 5", Asked::Initiative, kBothLit},
        {7, "right after 6", Asked::Initiative, kBothLit},
        {8, "the move step's cards have been collected", Asked::Initiative, kBothLit},
        {9, "the fights of the turn are about to begin", Asked::Initiative, kBothLit},
        {10, "both sides have played their fight cards and the totals were recomputed (attacker's event)",
         Asked::Attacker, kOwnLit},
        {11, "right after 10 and 30 (attacker's event)", Asked::Attacker, kOwnLit},
        {12, "the attack value has been announced (attacker's event)", Asked::Attacker, kOwnLit},
        {13, "the fight's dice are about to be rolled (attacker's event)", Asked::Attacker, kOwnLit},
        {14, "the fight's damage has been applied (attacker's event)", Asked::Attacker, kOwnLit},
        {15, "right after 34 (attacker's event)", Asked::Attacker, kOwnLit},
        {16, "right after 35 (attacker's event)", Asked::Attacker, kOwnLit},
        {17, "a fight's card step opens (attacker's event)", Asked::Attacker, kOwnLit},
        {20, "the dice display has closed, before the damage is applied; 20 to 29 in order", Asked::Attacker, kBothLit},
        {21, "right after 20", Asked::Attacker, kBothLit},
        {22, "right after 21", Asked::Attacker, kBothLit},
        {23, "right after 22", Asked::Attacker, kBothLit},
        {24, "right after 23", Asked::Attacker, kBothLit},
        {25, "right after 24", Asked::Attacker, kBothLit},
        {26, "right after 25", Asked::Attacker, kBothLit},
        {27, "right after 26", Asked::Attacker, kBothLit},
        {28, "right after 27", Asked::Attacker, kBothLit},
        {29, "right after 28", Asked::Attacker, kBothLit},
        {30, "right after 10 (defender's event)", Asked::Defender, kOwnLit},
        {31, "right after 11 (defender's event)", Asked::Defender, kOwnLit},
        {32, "right after 12 (defender's event)", Asked::Defender, kOwnLit},
        {33, "right after 13 (defender's event)", Asked::Defender, kOwnLit},
        {34, "right after 14 (defender's event)", Asked::Defender, kOwnLit},
        {35, "right after 15 (defender's event)", Asked::Defender, kOwnLit},
        {36, "right after 16 (defender's event)", Asked::Defender, kOwnLit},
        {37, "right after 17 (defender's event)", Asked::Defender, kOwnLit},
        {41, "a side's front character is about to be replaced", Asked::Affected, kBothLit},
        {42, "a card is played, taken back or turned over in a fight's card step (attacker's event)",
         Asked::Attacker, kOwnOn},
        {43, "right after 42 (defender's event)", Asked::Defender, kOwnOn},
        {44, "a card is played, taken back or turned over in the move step", Asked::Player, kBothOn},
        {45, "the fight totals are about to be recomputed (every card played, taken back or turned, each fight "
             "step's opening and second stage, and `PersonAtkingInvalid`); for a card, right after its 42 and 43 "
             "(44 in the move step), so a skill lit there takes part",
         Asked::Player, kBothLit},
        {46, "damage is about to be taken: the fight's damage, or `PersonBloodControl`'s damage or kill",
         Asked::Affected, kBothLit},
        {47, "the distance is about to change by the move step or by `BattleMoveControl`", Asked::Player, kBothLit},
        {48, "HP is about to be healed: the rest of the move step, a heal event card or `PersonBloodControl`",
         Asked::Affected, kBothLit},
        {49, "a fallen character is about to be revived by `PersonResurrect`", Asked::Affected, kBothLit},
        {50, "the turn ends, before the check for fallen characters; 50, 51, 52 in order", Asked::NoInitiative,
         kBothLit},
        {51, "right after 50", Asked::NoInitiative, kBothLit},
        {52, "right after 51", Asked::NoInitiative, kBothLit},
        {53, "the next turn is about to begin (after the deck is refilled when it runs short); 53, 54, 55 in order",
         Asked::NoInitiative, kBothLit},
        {54, "right after 53", Asked::NoInitiative, kBothLit},
        {55, "right after 54", Asked::NoInitiative, kBothLit},
        {61, "`AtkingStartPlay` has shown its pictures", Asked::OneScript, kAlone, "none"},
        {62, "`BattleStartDice` has rolled", Asked::OneScript, kAlone,
         "1 player dice, 2 computer dice, 3 player successes, 4 computer successes, 5 attacker successes beyond the defender's"},
        {70, "right after 4, the last pass of the move totals", Asked::Player, kBothLit},
        {71, "the move totals and choices are final; before the rest heal, the new distance and the initiative",
         Asked::Player, kBothLit},
        {72, "a buff was added (`PersonAddBuff`)", Asked::OneScript, kAlone},
        {73, "a buff is about to be removed, or counts down at `BuffTurnEnd`", Asked::OneScript, kAlone},
        {74, "an actual status was added (`PersonAddActualStatus`)", Asked::OneScript, kAlone},
        {75, "an actual status is about to end", Asked::OneScript, kAlone},
        {76, "a buff or an actual status was added", Asked::Affected, kBothLit},
        {77, "a buff or an actual status ended or was removed", Asked::Affected, kBothLit},
        {99, "the computer opponent weighs a way of playing its cards (nothing of the answer is carried out)",
         Asked::Computer, kAlone},
    };
    // A reference to the one static vector, so callers get no copy of it.
    return notes;
}

// Linear search over every note. The first entry with the code wins, so a second entry with the
// same code would never be found.
const EventNote* eventNote(int code) {
    for (const EventNote& note : eventNotes())
        if (note.code == code) return &note;
    // No note for the code: eventsTable leaves that event's row out and notesProblems reports it,
    // and main stops on any such report before it prints a table.
    return nullptr;
}

}  // namespace quorvel::guide
