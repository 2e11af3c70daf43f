#pragma once

#include <array>
#include <initializer_list>
#include <string_view>

namespace quorvel::battle {

// The moments of play at which scripts are asked, by the number scripts see as their first
// argument. Where one name serves the attacker's and the defender's event, the two carry the
// side in their names.
enum class PhaseEvent : int {
    DealStart = 0,
    MovePhaseStart = 1,
    MoveTally1 = 2,
    MoveTally2 = 3,
    MoveTally3 = 4,
    AfterMove1 = 5,
    AfterMove2 = 6,
    AfterMove3 = 7,
    MovePhaseEnd = 8,
    FightStart = 9,
    FightTotals1Attacker = 10,
    FightTotals2Attacker = 11,
    FightTotalsShownAttacker = 12,
    DiceRollStartAttacker = 13,
    FightEnd1Attacker = 14,
    FightEnd2Attacker = 15,
    FightEnd3Attacker = 16,
    FightCardStepAttacker = 17,
    AfterDice1 = 20,
    AfterDice2 = 21,
    AfterDice3 = 22,
    AfterDice4 = 23,
    AfterDice5 = 24,
    AfterDice6 = 25,
    AfterDice7 = 26,
    AfterDice8 = 27,
    AfterDice9 = 28,
    AfterDice10 = 29,
    FightTotals1Defender = 30,
    FightTotals2Defender = 31,
    FightTotalsShownDefender = 32,
    DiceRollStartDefender = 33,
    FightEnd1Defender = 34,
    FightEnd2Defender = 35,
    FightEnd3Defender = 36,
    FightCardStepDefender = 37,
    FrontCharacterChange = 41,
    CardChangeAttacker = 42,
    CardChangeDefender = 43,
    CardChangeMove = 44,
    TotalsCompute = 45,
    DamagePending = 46,
    DistancePending = 47,
    HealPending = 48,
    ResurrectPending = 49,
    TurnEnd1 = 50,
    TurnEnd2 = 51,
    TurnEnd3 = 52,
    NextTurn1 = 53,
    NextTurn2 = 54,
    NextTurn3 = 55,
    AfterSkillPicture = 61,
    AfterSkillDice = 62,
    MoveTallyLast = 70,
    MoveResolved = 71,
    BuffAdded = 72,
    BuffRemoving = 73,
    StatusAdded = 74,
    StatusRemoving = 75,
    AnyStatusAdded = 76,
    AnyStatusEnded = 77,
    AIScoreQuery = 99,
};

inline constexpr int code(PhaseEvent event) { return static_cast<int>(event); }
// The event `offset` codes after `first` (the ten after-dice events, the three turn-end ones).
inline constexpr PhaseEvent operator+(PhaseEvent first, int offset) { return static_cast<PhaseEvent>(code(first) + offset); }

// Who runs at an event: the given side only, or both (the given side first); active skills
// only while lit, or unless switched off.
enum class RunMode : int {
    BothLit = 1,
    OwnLit = 2,
    BothOn = 3,
    OwnOn = 4,
};

// How an event's argument list is made.
enum class ArgumentLayout {
    None,      // raised without arguments: the list is left as it is
    Fixed,     // the named arguments, each 0 unless the raiser gives it
    AsGiven,   // whatever the raiser gives (the follow-up runs of a command)
};

inline constexpr int kMaxEventArguments = 6;

struct PhaseEventInfo {
    PhaseEvent event;
    std::string_view name;
    ArgumentLayout layout;
    std::array<std::string_view, kMaxEventArguments> arguments;  // element 1.. of the list

    int argumentCount() const {
        int n = 0;
        while (n < kMaxEventArguments && !arguments[n].empty()) ++n;
        return n;
    }
};

// Every event in code order; nullptr for a code that is not an event.
const PhaseEventInfo* phaseEventInfo(int code);
const PhaseEventInfo& phaseEventInfo(PhaseEvent event);
// All events, in code order.
const PhaseEventInfo* phaseEventTable(int& count);

}  // namespace quorvel::battle
