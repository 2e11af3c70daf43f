#pragma once

#include <functional>
#include <memory>

#include "battle/BattleDistance.h"
#include "battle/BattleState.h"
#include "battle/BattleView.h"
#include "battle/ChangeDialog.h"
#include "battle/EventRaiser.h"
#include "battle/GameOptions.h"
#include "battle/Life.h"
#include "battle/QueueCodes.h"
#include "battle/BattleTimers.h"
#include "battle/TurnTimeBar.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"

namespace quorvel {
class PersonInfo;
}

namespace quorvel::battle {

class Battle;
class PlayerInput;

// The change chain after the move step or a fight: a side whose front character fell, or that
// chose to change, brings a standby character to the front (the player through the change
// dialog, the computer by itself) before the turn goes on. It owns the dialog's pending answer and
// the timer of its automatic choice.
class ChangeChain {
public:
    struct Listener {
        // The change step opens: both figures leave the strip.
        std::function<void()> figuresOut;
        // A side's front character was replaced.
        std::function<void(int side)> frontChanged;
        // The chain's own steps go on the turn flow's first queue.
        std::function<void(Action code)> queueStep;
    };

    // The player's change dialog as the battle reaches it: opened on the battle, and its automatic
    // choice of position 2 or 3. Empty calls: no dialog.
    struct DialogCalls {
        std::function<void()> open;
        std::function<void(int position)> acceptAutomatically;
    };

    ChangeChain(BattleState& state, BattleView& view, const GameOptions& options, Random& random, TurnTimeBar& timeBar,
                Life& life, EventRaiser& raiser, BattleDistance& distance, const TimerMaker& makeTimer,
                Listener listener);

    void setDialog(DialogCalls dialog) { dialog_ = std::move(dialog); }
    // The character records the new front character's card back is written from (optional).
    void setPersonInfo(const PersonInfo* info) { personInfo_ = info; }
    // The chain goes on for `side`'s turn in it: the player's after the move step, the computer's
    // after a fight; with no change asked the turn goes on.
    void step(int side);
    // The computer's part of the chain (its queued codes).
    void computerCheck();
    void computerChooses();
    // The player's change dialog reports a choice (position 2 or 3), or 0 when closed without.
    void chosen(int position);
    // `side`'s character at `position` (2 or 3) comes to the front; `then` runs once it shows.
    void change(int side, int position, std::function<void()> then);
    // A new match: no dialog answer is awaited and no fade of the last match finishes into it.
    void reset();

private:
    void start();
    void dialogOpen();
    void dialogClose();
    void automaticChoiceTick();

    BattleState& state_;
    BattleView& view_;
    const GameOptions& options_;
    Random& random_;
    TurnTimeBar& timeBar_;
    Life& life_;
    EventRaiser& raiser_;
    BattleDistance& distance_;
    Listener listener_;
    std::unique_ptr<ScopedTimer> autoChoice_;
    DialogCalls dialog_;
    const PersonInfo* personInfo_ = nullptr;
    bool choicePending_ = false;  // the player's change dialog waits for its answer
    int generation_ = 0;
};

}  // namespace quorvel::battle
