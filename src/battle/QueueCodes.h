#pragma once

namespace quorvel::battle {

// The turn-level steps carried by the first action queue (375 ms a tick).
enum class Action : int {
    TurnOpen = 2,
    DealDone = 3,
    MoveChecked = 4,
    DealStep = 5,
    MoveStep = 6,
    AttackOk = 7,
    DefenceOk = 8,
    AttackStep = 9,
    DefenceStep = 10,
    FightChecked = 11,
    FightDice = 12,
    PlayerAttacksNext = 13,
    ComputerAttacksNext = 14,
    FightsDone = 15,
    FightsBegin = 17,
    ComputerChangeCheck = 18,
    ComputerChange = 19,
    ChangeDoneTurnEnd = 20,
    ChangeAfterFight = 21,
    EventCardDeal = 22,
    BattleOver = 36,
};

// The finer steps carried by the second action queue (187 ms a tick). The event-card steps
// (5 to 9, 11 to 20, 39 to 43) belong to the event-card layer, which receives them through
// BattleHooks::queue2Code.
enum class Action2 : int {
    TurnStart = 1,
    AttackOk = 2,
    DefenceOk = 3,
    TimeUp = 4,
    DrawUsStep2 = 5,
    DrawUsStep3 = 6,
    DrawComStep2 = 7,
    DrawComStep4 = 8,
    DrawComStep3 = 9,
    ComputerPlay = 10,
    BrkUsStep2 = 11,
    BrkUsStep5 = 12,
    BrkComStep2 = 13,
    BrkComStep4 = 14,
    BrkComStep5 = 15,
    HplUsStep2 = 16,
    HplUsStep3 = 17,
    HplComStep2 = 18,
    HplComStep3 = 19,
    HplComStep4 = 20,
    DamageDone = 21,
    MoveSecondPass = 23,
    CommandDiceWait = 24,
    FightDiceWait = 25,
    RevealWait = 30,
    HpwUsStep2 = 39,
    HpwUsStep3 = 40,
    HpwComStep2 = 41,
    HpwComStep3 = 42,
    HpwComStep4 = 43,
    AutoPlayEventCard = 45,
    AutoPlay = 46,
    CardTurnSkipped = 47,
    CardTurn = 48,
};

inline constexpr int code(Action a) { return static_cast<int>(a); }
inline constexpr int code(Action2 a) { return static_cast<int>(a); }

// Which of the two queues.
enum class Queue : int { First = 1, Second = 2 };

}  // namespace quorvel::battle
