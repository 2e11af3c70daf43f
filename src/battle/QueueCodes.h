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

// The finer steps carried by the second action queue (187 ms a tick). The numbers missing here
// are free for the steps of the layers above (LayerSteps).
enum class Action2 : int {
    TurnStart = 1,
    AttackOk = 2,
    DefenceOk = 3,
    TimeUp = 4,
    ComputerPlay = 10,
    DamageDone = 21,
    MoveSecondPass = 23,
    CommandDiceWait = 24,
    FightDiceWait = 25,
    RevealWait = 30,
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
