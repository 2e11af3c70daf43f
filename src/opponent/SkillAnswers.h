#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "opponent/PlanTypes.h"

namespace quorvel::opponent {

// What an active skill answers when the computer asks it about a way of playing: the numbers of
// the first well-formed "EventActiveAIScore" record of its command list.
struct ScoreRecord {
    std::vector<int> fields;  // a, b, then the plan positions (1-based) the skill needs

    int a() const { return fields[0]; }
    int b() const { return fields.size() > 1 ? fields[1] : 0; }
};

// The first well-formed "EventActiveAIScore" record of a command list. A record whose fields are
// not all whole 16-bit numbers, or that says it takes part (a = 1) without saying how, is data a
// script author got wrong: it is passed over, and a later record may count instead.
std::optional<ScoreRecord> findScoreRecord(const std::string& list);
// What its author got wrong in the first "EventActiveAIScore" record of a list, said for a note
// ("its field 1 \"1;1\" is no whole number: …"); empty when nothing is, or when there is none.
std::string scoreRecordMistake(const std::string& list);

// What the evaluated totals changes read of the characters: the persondef and personatk of the
// planning side's and the opponent's front characters.
struct FrontStats {
    int ownDef = 0;
    int otherDef = 0;
    int otherAtk = 0;
};

// Applies every "EventTotalDiceChange" command of a list answered at the totals event to the
// pattern's score, in list order, as the computer weighs them (target 1 the planning side, 2 the
// opponent). Commands without their three fields, divisions by a value that rounds to 0 and
// targets other than 1 and 2 are passed over; every result is held in the 16-bit range.
int applyTotalsChanges(int score, const std::string& list, PlanMode mode, const FrontStats& stats);

// One "EventTotalDiceChange" command of such a list as read once, for a list weighed many times:
// its target (1 or 2), operation and value.
struct TotalsChange {
    double target = 0;
    double op = 0;
    double value = 0;
};
std::vector<TotalsChange> readTotalsChanges(const std::string& list);
int applyTotalsChanges(int score, std::span<const TotalsChange> changes, PlanMode mode, const FrontStats& stats);

// A score brought into the 16-bit range the plan's scores live in.
int clampScore(double value);

}  // namespace quorvel::opponent
