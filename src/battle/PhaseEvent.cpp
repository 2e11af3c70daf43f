/*
 * Describes each phase event in one constexpr table: its script-facing name, how its arguments are
 * laid out and their labels. A compile-time check keeps the table sorted by event code. The
 * sorting lets phaseEventInfo find a row by binary search, and phaseEventTable hands out the whole
 * table with its count.
 */
#include "battle/PhaseEvent.h"

#include <iterator>

namespace quorvel::battle {

namespace {
using enum PhaseEvent;
// Short names for the argument layouts used in the rows below.
constexpr auto kNone = ArgumentLayout::None;
constexpr auto kFixed = ArgumentLayout::Fixed;
constexpr auto kGiven = ArgumentLayout::AsGiven;
constexpr std::array<std::string_view, kMaxEventArguments> kNoArgs{};
// Shared by the move tallies and MoveTallyLast: points, then choices, player before computer.
constexpr std::array<std::string_view, kMaxEventArguments> kMoveArgs{"player move points", "computer move points",
                                                                     "player move choice", "computer move choice"};

// The sides of 41, 46 and 48 are raised as -1 (the player) and -2 (the computer); a script sees
// them, as every side, from its own view: 1 its own side, 2 the other.
constexpr PhaseEventInfo kEvents[] = {
    {DealStart, "DealStart", kNone, kNoArgs},
    {MovePhaseStart, "MovePhaseStart", kNone, kNoArgs},
    {MoveTally1, "MoveTally1", kFixed, kMoveArgs},
    {MoveTally2, "MoveTally2", kFixed, kMoveArgs},
    {MoveTally3, "MoveTally3", kFixed, kMoveArgs},
    {AfterMove1, "AfterMove1", kNone, kNoArgs},
    {AfterMove2, "AfterMove2", kNone, kNoArgs},
    {AfterMove3, "AfterMove3", kNone, kNoArgs},
    {MovePhaseEnd, "MovePhaseEnd", kNone, kNoArgs},
    {FightStart, "FightStart", kNone, kNoArgs},
    {FightTotals1Attacker, "FightTotals1", kNone, kNoArgs},
    {FightTotals2Attacker, "FightTotals2", kNone, kNoArgs},
    {FightTotalsShownAttacker, "FightTotalsShown", kNone, kNoArgs},
    {DiceRollStartAttacker, "DiceRollStart", kNone, kNoArgs},
    {FightEnd1Attacker, "FightEnd1", kNone, kNoArgs},
    {FightEnd2Attacker, "FightEnd2", kNone, kNoArgs},
    {FightEnd3Attacker, "FightEnd3", kNone, kNoArgs},
    {FightCardStepAttacker, "FightCardStep", kNone, kNoArgs},
    {AfterDice1, "AfterDice1", kNone, kNoArgs},
    {AfterDice2, "AfterDice2", kNone, kNoArgs},
    {AfterDice3, "AfterDice3", kNone, kNoArgs},
    {AfterDice4, "AfterDice4", kNone, kNoArgs},
    {AfterDice5, "AfterDice5", kNone, kNoArgs},
    {AfterDice6, "AfterDice6", kNone, kNoArgs},
    {AfterDice7, "AfterDice7", kNone, kNoArgs},
    {AfterDice8, "AfterDice8", kNone, kNoArgs},
    {AfterDice9, "AfterDice9", kNone, kNoArgs},
    {AfterDice10, "AfterDice10", kNone, kNoArgs},
    {FightTotals1Defender, "FightTotals1", kNone, kNoArgs},
    {FightTotals2Defender, "FightTotals2", kNone, kNoArgs},
    {FightTotalsShownDefender, "FightTotalsShown", kNone, kNoArgs},
    {DiceRollStartDefender, "DiceRollStart", kNone, kNoArgs},
    {FightEnd1Defender, "FightEnd1", kNone, kNoArgs},
    {FightEnd2Defender, "FightEnd2", kNone, kNoArgs},
    {FightEnd3Defender, "FightEnd3", kNone, kNoArgs},
    {FightCardStepDefender, "FightCardStep", kNone, kNoArgs},
    {FrontCharacterChange, "FrontCharacterChange", kFixed, {"side", "1", "new front slot"}},
    {CardChangeAttacker, "CardChangeAttacker", kNone, kNoArgs},
    {CardChangeDefender, "CardChangeDefender", kNone, kNoArgs},
    {CardChangeMove, "CardChangeMove", kNone, kNoArgs},
    {TotalsCompute, "TotalsCompute", kNone, kNoArgs},
    {DamagePending, "DamagePending", kFixed,
     {"target side", "battle position", "damage type", "amount", "acting side", "source kind"}},
    {DistancePending, "DistancePending", kFixed, {"old distance", "new distance"}},
    {HealPending, "HealPending", kFixed, {"side", "battle position", "amount", "acting side", "source kind"}},
    {ResurrectPending, "ResurrectPending", kNone, kNoArgs},
    {TurnEnd1, "TurnEnd1", kNone, kNoArgs},
    {TurnEnd2, "TurnEnd2", kNone, kNoArgs},
    {TurnEnd3, "TurnEnd3", kNone, kNoArgs},
    {NextTurn1, "NextTurn1", kNone, kNoArgs},
    {NextTurn2, "NextTurn2", kNone, kNoArgs},
    {NextTurn3, "NextTurn3", kNone, kNoArgs},
    {AfterSkillPicture, "AfterSkillPicture", kGiven, kNoArgs},
    {AfterSkillDice, "AfterSkillDice", kGiven, kNoArgs},
    {MoveTallyLast, "MoveTallyLast", kFixed, kMoveArgs},
    {MoveResolved, "MoveResolved", kFixed,
     {"player move total", "computer move total", "player move choice", "computer move choice"}},
    {BuffAdded, "BuffAdded", kNone, kNoArgs},
    {BuffRemoving, "BuffRemoving", kFixed, {"1 before a removal, 0 at the turn end"}},
    {StatusAdded, "StatusAdded", kNone, kNoArgs},
    {StatusRemoving, "StatusRemoving", kNone, kNoArgs},
    {AnyStatusAdded, "AnyStatusAdded", kFixed, {"side", "1 buff, 2 actual status", "status name"}},
    {AnyStatusEnded, "AnyStatusEnded", kFixed, {"side", "1 buff, 2 actual status", "status name"}},
    {AIScoreQuery, "AIScoreQuery", kNone, kNoArgs},
};

// Requires codes to strictly increase, which also rules out two rows with one code. The attacker
// and defender rows share names such as FightTotals1 but must still differ in code.
constexpr bool inCodeOrder() {
    for (std::size_t i = 1; i < std::size(kEvents); ++i)
        if (code(kEvents[i - 1].event) >= code(kEvents[i].event)) return false;
    return true;
}
static_assert(inCodeOrder(), "the event table is looked up by code and must stay in code order");
}  // namespace

// A lower-bound search: with codes 3, 5 and 8, asking for 5 narrows to row 1 and returns it.
// Asking for 6 ends at row 2, whose code 8 differs, so an unknown code gives nullptr.
const PhaseEventInfo* phaseEventInfo(int code) {
    // The table is in code order: a binary search.
    const PhaseEventInfo* first = std::begin(kEvents);
    const PhaseEventInfo* last = std::end(kEvents);
    // Every row before first has a code below the one asked for, and every row from last on has
    // one at or above it.
    while (first < last) {
        const PhaseEventInfo* mid = first + (last - first) / 2;
        // battle::code is qualified because the parameter named code hides the function.
        if (battle::code(mid->event) < code) first = mid + 1;
        else last = mid;
    }
    return first != std::end(kEvents) && battle::code(first->event) == code ? first : nullptr;
}

// Precondition: the event must have a row in the table, since the lookup's result is dereferenced
// unchecked.
const PhaseEventInfo& phaseEventInfo(PhaseEvent event) { return *phaseEventInfo(code(event)); }

// The count comes back through the reference, and the pointer addresses the static sorted table,
// valid for the whole program.
const PhaseEventInfo* phaseEventTable(int& count) {
    count = static_cast<int>(std::size(kEvents));
    return kEvents;
}

}  // namespace quorvel::battle
