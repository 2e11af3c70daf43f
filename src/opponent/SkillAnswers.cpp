/*
 * Answers two questions the opponent planner asks of a skill's command list: which
 * "EventActiveAIScore" record it gives, and how its "EventTotalDiceChange" commands move a
 * pattern's score. A list is split on "=" into commands, each named by the text before its first
 * "#", with comma-separated arguments after it. findScoreRecord and scoreRecordMistake both walk
 * the list, looking for the same record. readTotalsChanges reads the changes once, and
 * applyTotalsChanges folds them over a score in list order through changed(), clamping after every
 * step.
 */
#include "opponent/SkillAnswers.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "characters/LeadingNumber.h"
#include "opponent/PlanSize.h"
#include "scripting/ScriptTexts.h"
#include "vbscript/ScriptNumber.h"

namespace quorvel::opponent {

namespace {

// Calls f on each piece of the text between separators, empty ones included, until f answers
// false.
template <typename F>
void eachPiece(std::string_view text, char separator, F&& f) {
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        // With no separator left, the rest of the text is the last piece: "a,,b" gives "a", "",
        // "b", and an empty text gives one empty piece, so f is called at least once.
        if (!f(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start))) return;
        if (at == std::string_view::npos) return;
        start = at + 1;
    }
}

// The command's argument text: what follows the name's "#", up to a second "#".
std::string_view argumentText(std::string_view command, std::size_t hash) {
    std::string_view rest = command.substr(hash + 1);
    // With no closing "#", the whole rest counts: "X#1,2#junk" gives "1,2", and "X#1,2" also gives
    // "1,2".
    return rest.substr(0, rest.find('#'));
}

// A field that must be a number as a whole, read as a script reads one (blanks around it, "&H10"
// a number, "0x10" none), taken to the nearest whole number, halves to even, and within 16 bits.
std::optional<int> wholeField(std::string_view field) {
    const auto first = field.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    const auto last = field.find_last_not_of(" \t");
    const std::string_view digits = field.substr(first, last - first + 1);
    // Plain whole numbers, the usual answer, without the general reading.
    if (digits.size() <= 5 && digits.find_first_not_of("0123456789") == std::string_view::npos) {
        int value = 0;
        for (char c : digits) value = value * 10 + (c - '0');
        if (value <= 32767) return value;
    }
    const auto value = vbs::scriptNumber(field);
    if (!value) return std::nullopt;
    // The default rounding mode sends halves to even: 2.5 becomes 2 and 3.5 becomes 4.
    const double rounded = std::nearbyint(*value);
    if (rounded < -32768.0 || rounded > 32767.0) return std::nullopt;
    return static_cast<int>(rounded);
}

std::optional<ScoreRecord> readRecord(std::string_view arguments) {
    ScoreRecord record;
    bool wellFormed = true;
    eachPiece(arguments, ',', [&](std::string_view field) {
        const auto value = wholeField(field);
        if (value) record.fields.push_back(*value);
        // The last field read decides the outcome, because the walk stops at the first field that
        // fails.
        wellFormed = value.has_value();
        return wellFormed;
    });
    // Here fields holds at least one value, since every piece was read and there is always at
    // least one, so a() has a field to read.
    if (!wellFormed || (record.a() == 1 && record.fields.size() < 2)) return std::nullopt;
    return record;
}

// S \ v: v to the nearest whole number first, the quotient truncated toward zero.
std::optional<double> wholeDivision(int score, double v) {
    const double divisor = std::nearbyint(v);
    if (divisor == 0 || !std::isfinite(divisor)) return std::nullopt;
    // For a score in the 16-bit range, the quotient would truncate to 0 anyway. This also keeps
    // huge divisors out of the int64 cast.
    if (std::fabs(divisor) > 65536.0) return 0.0;  // |score| stays below it
    return static_cast<double>(static_cast<std::int64_t>(score) / static_cast<std::int64_t>(divisor));
}

std::optional<double> changed(int s, double target, double op, double v, PlanMode mode, const FrontStats& stats) {
    // Callers pass only targets 1 or 2, so anything other than 1 means the opponent.
    const bool own = target == 1;
    if (op == 1) return own ? s + v : s - v;
    if (op == 2) return own ? s - v : s + v;
    if (op == 3) return own ? std::optional<double>(s * v) : wholeDivision(s, v);
    // This branch catches every op up to 5 not matched above, such as 4, 0 or 1.5.
    if (op <= 5) return own ? wholeDivision(s, v) : std::optional<double>(s * v);
    if (op == 6) {
        switch (mode) {
        case PlanMode::Attack:
            // For example, otherDef 3, v 1 and s 10 give (3 - 1) * 2 + 10 + 5 = 19.
            return own ? v : (stats.otherDef - v) * 2 + s + 5;
        case PlanMode::Defence:
            return own ? v - stats.ownDef : (stats.otherAtk - v) * 2 + s + 5;
        case PlanMode::Move:
            return s;
        }
    }
    // An op above 6, or a fractional op between 5 and 6, leaves the score unchanged.
    return s;
}

}  // namespace

int clampScore(double value) {
    if (std::isnan(value)) return 0;
    const double rounded = std::nearbyint(value);
    if (rounded < -32768.0) return -32768;
    if (rounded > 32767.0) return 32767;
    return static_cast<int>(rounded);
}

std::optional<ScoreRecord> findScoreRecord(const std::string& list) {
    std::optional<ScoreRecord> found;
    eachPiece(list, '=', [&](std::string_view part) {
        const std::size_t hash = part.find('#');
        if (hash == std::string_view::npos || part.substr(0, hash) != "EventActiveAIScore") return true;
        found = readRecord(argumentText(part, hash));
        // Returning true while nothing is found lets a later record count after a malformed one.
        return !found;
    });
    return found;
}

std::string scoreRecordMistake(const std::string& list) {
    std::string why;
    eachPiece(list, '=', [&](std::string_view part) {
        const std::size_t hash = part.find('#');
        if (hash == std::string_view::npos || part.substr(0, hash) != "EventActiveAIScore") return true;
        std::vector<int> fields;
        int n = 0;
        eachPiece(argumentText(part, hash), ',', [&](std::string_view field) {
            ++n;
            if (const auto value = wholeField(field)) {
                fields.push_back(*value);
                return true;
            }
            why = "its field " + std::to_string(n) + " " + scripting::quotedText(field) +
                  " is no whole number, so the computer passes the record over";
            // The hint is added when the field holds ";", ":" or a blank, since those suggest
            // fields joined with the wrong separator.
            if (field.find_first_of(";: ") != std::string_view::npos) why += " (its fields are separated by \",\")";
            return false;
        });
        // Only the first record is judged; one whose first field is not 1 yields no mistake.
        if (!why.empty() || fields.empty() || fields[0] != 1) return false;
        if (fields.size() < 2) {
            why = "a 1 (the skill takes part) without its second field (1 raises the score by 10, 2 weighs its "
                  "totals), so the computer passes the record over";
        } else if (fields[1] != 1 && fields[1] != 2) {
            why = "its second field " + std::to_string(fields[1]) +
                  " is neither 1 (raise the score by 10) nor 2 (weigh its totals), so the record does nothing";
        } else {
            // Only the first plan card outside 1 to kMaxPlanSize is reported.
            for (std::size_t k = 2; k < fields.size() && why.empty(); ++k)
                if (fields[k] < 1 || fields[k] > kMaxPlanSize)
                    why = "its field " + std::to_string(k + 1) + ", plan card " + std::to_string(fields[k]) +
                          ", is no card of any plan (1 to " + std::to_string(kMaxPlanSize) +
                          ", the plan's cards in hand order), so the computer passes it over";
        }
        return false;
    });
    return why;
}

std::vector<TotalsChange> readTotalsChanges(const std::string& list) {
    std::vector<TotalsChange> changes;
    eachPiece(list, '=', [&](std::string_view part) {
        const std::size_t hash = part.find('#');
        if (hash == std::string_view::npos || part.substr(0, hash) != "EventTotalDiceChange") return true;
        std::string_view fields[3];
        int count = 0;
        eachPiece(argumentText(part, hash), ',', [&](std::string_view field) {
            // Fields past the third are counted but not kept. fields[0] is always set, because the
            // walk yields at least one piece.
            if (count < 3) fields[count] = field;
            ++count;
            return true;
        });
        const double target = leadingNumber(fields[0]);
        if ((target != 1 && target != 2) || count < 3) return true;
        changes.push_back({target, leadingNumber(fields[1]), leadingNumber(fields[2])});
        return true;
    });
    return changes;
}

int applyTotalsChanges(int score, std::span<const TotalsChange> changes, PlanMode mode, const FrontStats& stats) {
    for (const TotalsChange& c : changes) {
        const auto result = changed(score, c.target, c.op, c.value, mode, stats);
        // A missing result leaves the score as it was, as does a NaN result; a missing result
        // comes from a divisor that rounds to 0 or is not finite. The next change then starts from
        // the clamped score, so with 32767 + 10 - 20 the final score is 32747.
        if (result && !std::isnan(*result)) score = clampScore(*result);
    }
    return score;
}

int applyTotalsChanges(int score, const std::string& list, PlanMode mode, const FrontStats& stats) {
    // This overload reads the list afresh on every call. For a list weighed many times, a caller
    // can read it once with readTotalsChanges and pass the span instead.
    return applyTotalsChanges(score, readTotalsChanges(list), mode, stats);
}

}  // namespace quorvel::opponent
