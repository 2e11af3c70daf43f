#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "battle/BattleDistance.h"
#include "battle/BattleState.h"
#include "battle/BattleView.h"
#include "battle/CardPlanner.h"
#include "battle/Dice.h"
#include "battle/Dispatcher.h"
#include "battle/EventRaiser.h"
#include "battle/FightTotals.h"
#include "battle/GameOptions.h"
#include "battle/LayerHooks.h"
#include "battle/Life.h"
#include "battle/PhaseEvent.h"
#include "battle/PhaseEvents.h"
#include "battle/QueueCodes.h"
#include "battle/BattleTimers.h"
#include "battle/Totals.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"

namespace quorvel::battle {

class PlanOperations;
class CardBoard;
class CardPlay;
class ChangeChain;
class EndSequence;
class TurnTimeBar;

// The turn as it moves on: the two action queues and the steps their codes name (deal, move, the
// two fights with their dice and damage, the turn end and the next turn), the card turns of both
// sides (the computer's play and the reveal of its cards, the automatic player's play, the
// player's OK and time-up) and the defeat check after each. It owns the queues, the steps' timers
// and the player's open turn; the battle hears what it does not own through its listener.
class TurnFlow {
public:
    struct Listener {
        // The turn's event cards are to be dealt.
        std::function<void()> eventCardDeal;
        // A command's dice have stopped.
        std::function<void()> commandDiceDone;
        // A second-queue code this flow has no step for (a layer's step).
        std::function<void(int code)> layerStep;
        // A turn is over, before the next one (or the turn limit) is decided.
        std::function<void()> turnEnded;
        // The player's time ran out.
        std::function<void()> timeUp;
    };

    // The parts the flow hands its steps to, made before it.
    struct Parts {
        CardBoard& board;
        TurnTimeBar& timeBar;
        EndSequence& end;
        ChangeChain& changeChain;
        CardPlay& cardPlay;
        // The computer's plan is applied through the checked operations.
        PlanOperations& plan;
    };

    // The queues' and the steps' timers are made here, each at its rank (BattleTimers.h).
    TurnFlow(const TimerMaker& makeTimer, BattleState& state, BattleView& view, const GameOptions& options, Random& random,
             PhaseEvents& events, EventRaiser& raiser, Totals& totals, FightTotals& fightTotals, Dice& dice, Life& life,
             BattleDistance& distance, LayerHooks& hooks, const Parts& parts, Listener listener);
    ~TurnFlow();
    TurnFlow(const TurnFlow&) = delete;
    TurnFlow& operator=(const TurnFlow&) = delete;
    // The computer opponent's card choices (none: the cards stay as they lie).
    void setPlanner(CardPlanner* planner) { planner_ = planner; }
    CardPlanner* planner() const { return planner_; }

    // A new match: both queues are empty and off, no turn is open, and no animation of the last
    // match finishes into this one.
    void reset();
    // The match start's reset of the turn's cursors and choices (the queues' arming is cleared
    // with the queues in reset).
    void clearWords();

    void addAction(Action code);    // the first queue, 375 ms
    void addAction2(Action2 code);  // the second queue, 187 ms
    // Whether the second queue's `code` is one of the flow's own steps.
    static bool ownsAction2(int code);
    Dispatcher& queue() { return *queue_; }
    Dispatcher& queue2() { return *queue2_; }

    // After the versus intro: the first turn starts.
    void startFirstTurn() { addAction2(Action2::TurnStart); }
    // The player's OK picture.
    void bnokClick();
    // The time bar ran out.
    void timeUp();
    bool playerTurnOpen() const { return playerTurnOpen_; }
    // The automatic player's move choice of the move step; the planner leaves it as it was when
    // it chose no plan.
    int autoMoveChoice() const { return autoMoveChoice_; }
    void setAutoMoveChoice(int choice) { autoMoveChoice_ = choice; }
    // Asks the planner for `side`'s cards in `mode` and applies its decision to the card table;
    // returns the decision's move choice, if it made one. Without a planner nothing happens.
    std::optional<int> planCards(int side, AIPlanMode mode, bool lastFight);
    // A card the player moved: with `settle` the clicks come back once the cards have settled
    // (while the turn is still open); without, they wait for the event card played to finish.
    void rearmWhenSettled(bool settle) { rearmCheck_->setEnabled(settle); }
    // Arms or disarms the player's clicks on the cards, their turn-over buttons and OK; the screen
    // asks the pointer again whenever they come or go, as what the cards under it offer changes.
    void armClicks(bool armed);
    // The computer's card play goes on at its next tick once the card it played itself has
    // settled. A card a skill plays for the computer settles too, but the computer's play is not
    // waiting for it: starting that play again would fight the fight a second time.
    void computerPlayGoesOn();
    // Whether the computer's hand closing up with `word` is the settling its card play waits for:
    // the word a played card leaves, or any word once the play has played an action card. A
    // command that takes another card from that hand meanwhile writes its own word over the play's
    // (the hand keeps one), and the play must not wait for ever on a word that will not come.
    bool computerPlaySettles(HandAlignFinish word) const {
        return word == HandAlignFinish::CardPlayed || comPlayWaits_ == ComPlayWait::ActionCard;
    }
    // An event card has run its steps (see Battle::eventCardFinished).
    void eventCardFinished(int side);
    // The fight's dice have stopped: the after-dice events and the damage follow.
    void fightDiceStopped() { afterDice_->setEnabled(true); }
    void moveFigures(FigureMove us, FigureMove com);
    bool battleTurnLimitCheck();
    void battleDefeatCheck();

private:
    struct QueueSteps;
    void performAction(int code);
    void performAction2(int code);
    // The first queue's steps.
    void turnOpened();
    void dealDone();
    void moveChecked();
    void dealStepOpen();
    void moveStepBegin();
    void attackOk();
    void defenceOk();
    void attackStep();
    void defenceStep();
    void fightChecked();
    void fightDice();
    void playerAttacksNext();
    void computerAttacksNext();
    void turnEnd();
    void fightsBegin();
    void computerChangeCheck();
    void computerChange();
    void changeDoneTurnEnd();
    void changeAfterFight();
    void eventCardDeal();
    void endSequenceStart();
    // The second queue's steps.
    void turnStart();
    void fightTurnClosed();
    void timeUpActs();
    void computerPlay();
    void damageDone();
    void moveSecondPass();
    void commandDiceWait();
    void fightDiceWait();
    void revealWait();
    void autoPlayEventCard();
    void autoPlay();
    void cardTurnSkipped();
    void cardTurn();

    // Turn.
    void moveStepOpen();
    void moveStepClose();
    void nextTurnTick();
    void cardTurnOpen(BattlePhaseCode phase);
    // Arms the player's cards and OK and starts the time bar; a skipped or automatic turn goes on.
    void openPlayerTurn();
    void figureMoveEnd(int side);
    void collectStepDone();
    void okWaitTick();
    void rearmCheckTick();
    void disableCards(bool disabled);
    // Card turns.
    void autoPlayEventTick();
    void autoPlayTick();
    void comPlayTick();
    void revealTick();
    // Move step.
    void moveInitTick();
    void initiative(int side);
    void movePhaseEventRaise(PhaseEvent event);
    // Fights.
    void attackOpen();
    void attackInitTick();
    void attack1Tick();
    void defenceOpen();
    void fightStage(int attacker);
    void afterDiceTick();
    void damageTick();
    void fightEndEvents(int attacker);
    void fadeCheckStart();
    void attackTurnAdvance();

    // Wraps an animation's completion so that it does nothing once a new match has started.
    template <typename F>
    auto current(F f) {
        return [this, generation = generation_, f = std::move(f)](auto&&... args) {
            if (generation == generation_) f(std::forward<decltype(args)>(args)...);
        };
    }

    BattleState& state_;
    BattleView& view_;
    const GameOptions& options_;
    Random& random_;
    PhaseEvents& events_;
    EventRaiser& raiser_;
    Totals& totals_;
    FightTotals& fightTotals_;
    Dice& dice_;
    Life& life_;
    BattleDistance& distance_;
    LayerHooks& hooks_;
    CardPlanner* planner_ = nullptr;
    CardBoard* board_;
    TurnTimeBar* timeBar_;
    EndSequence* end_;
    ChangeChain* changeChain_;
    CardPlay* cardPlay_;
    PlanOperations* planOperations_;
    Listener listener_;
    std::unique_ptr<Dispatcher> queue_;
    std::unique_ptr<Dispatcher> queue2_;
    // One-step and waiting timers of the steps.
    std::unique_ptr<ScopedTimer> okWait_;
    std::unique_ptr<ScopedTimer> rearmCheck_;
    std::unique_ptr<ScopedTimer> comPlay_;
    std::unique_ptr<ScopedTimer> reveal_;
    std::unique_ptr<ScopedTimer> autoPlayEvent_;
    std::unique_ptr<ScopedTimer> autoPlay_;
    std::unique_ptr<ScopedTimer> moveInit_;
    std::unique_ptr<ScopedTimer> attackInit_;
    std::unique_ptr<ScopedTimer> attack1_;
    std::unique_ptr<ScopedTimer> attack2_;
    std::unique_ptr<ScopedTimer> defenceInit_;
    std::unique_ptr<ScopedTimer> nextTurn_;
    std::unique_ptr<ScopedTimer> afterDice_;
    std::unique_ptr<ScopedTimer> damage_;
    std::unique_ptr<ScopedTimer> fadeCheck_;
    bool playerTurnOpen_ = false;
    bool timeUpPending_ = false;  // a time-up closed the player's open turn; its code acts once
    // What the computer's card play waits for: the steps of the event card it played (or its
    // settling, when no event card's steps took the card), or the settling of its action card.
    enum class ComPlayWait { Nothing, EventCard, ActionCard };
    ComPlayWait comPlayWaits_ = ComPlayWait::Nothing;
    int fading_ = 0;              // fallen figures still fading out
    // Each side's move as the strip's arrows show it after the move step, the player's first.
    struct ShownMove {
        MoveDirection direction = MoveDirection::None;
        int value = 0;
    };
    std::array<ShownMove, 2> shownMoves_{};
    int generation_ = 0;                  // the match the running animations belong to
    int comPlayCursor_ = 0;               // the last row (or field entry) the computer's play or reveal reached
    int autoPlayCursor_ = 0;              // the next row the automatic player looks at
    int movePass_ = 0;                    // 1 in the move step's second pass, after the computer's event cards
    int autoMoveChoice_ = 0;
};

}  // namespace quorvel::battle
