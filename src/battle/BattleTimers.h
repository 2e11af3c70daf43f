#pragma once

#include <functional>
#include <memory>

#include "platform/Scheduler.h"

namespace quorvel::battle {

// Every timer of the battle, in the order they tick when due at the same moment: the scheduler
// ranks each by its row here, from a block of ranks the battle takes when it is made (after every
// timer made before the battle, before every timer made after it). Which of two steps due at once
// runs first is part of every replay: a new timer goes where its ties must fall, and moving a row
// changes replays. The order in which the battle's parts are built plays no part.
enum class BattleTimer : int {
    // The turn flow's action queues: the first (375 ms) and the second (187 ms).
    ActionQueue,
    ActionQueue2,
    // The card board's deal.
    DealCheck,
    DealerUs,
    DealerComputer,
    // The player's turn time.
    TimeBar,
    // The end of the battle and its page.
    EndSequence,
    EndPage,
    // The turn flow's steps.
    OkWait,
    RearmCheck,
    ComputerPlay,
    ComputerReveal,
    AutoPlayEventCard,
    AutoPlay,
    MoveInit,
    AttackInit,
    Attack1,
    Attack2,
    DefenceInit,
    NextTurn,
    AfterDice,
    Damage,
    FadeCheck,
    // The change chain's automatic choice.
    ChangeAutoChoice,
    // The one-step card timers.
    PlayerDiscard,
    PlayerSteal,
    ComputerSteal,
    ComputerDiscard,
    ReturnUs,
    ReturnComputer,
    RevealOne,
    DrawUs,
    DrawComputer,
    // The ranks the battle reserves.
    Ranked,
    // Timers made only when first needed, each ranking after every timer made before it, at the
    // moment its work first comes.
    BoardDraw = Ranked,
    BoardCollect,
    CommandDicePoll,
};

inline constexpr int kRankedBattleTimers = static_cast<int>(BattleTimer::Ranked);

// Makes one of the battle's timers at its rank. The battle hands every part the same maker, so
// that a new match can stop every timer of the battle without a hand-kept list.
using TimerMaker =
    std::function<std::unique_ptr<ScopedTimer>(BattleTimer which, int intervalMs, std::function<void()> tick)>;

}  // namespace quorvel::battle
