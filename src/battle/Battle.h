#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleHooks.h"
#include "battle/BattleState.h"
#include "battle/BattleView.h"
#include "battle/CardBoard.h"
#include "battle/CardOneSteps.h"
#include "battle/CardPlanner.h"
#include "battle/ChangeChain.h"
#include "battle/Dice.h"
#include "battle/Dispatcher.h"
#include "battle/EndSequence.h"
#include "battle/GameOptions.h"
#include "battle/Life.h"
#include "battle/PhaseEvent.h"
#include "battle/PhaseEvents.h"
#include "battle/QueueCodes.h"
#include "battle/SlideFinish.h"
#include "battle/Sound.h"
#include "battle/TimerMaker.h"
#include "battle/Totals.h"
#include "battle/TurnTimeBar.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"

namespace quorvel::battle {

// The values of a character the battle takes from its record.
struct Fighter {
    std::string name;
    int hp = 1;
    int atk = 0;
    int def = 0;
    int level = 0;
};

class Battle;

// Who fights: one or three characters per side (index 0 is slot 1).
struct TeamSetup {
    std::vector<Fighter> us;
    std::vector<Fighter> com;
};

// One battle: its state, its two action queues, and the operations that move it on. Everything
// runs on the scheduler's clock; the screen, the scripts and the computer opponent are reached
// through interfaces.
class Battle {
public:
    Battle(Scheduler& scheduler, Random& random, BattleView& view, PhaseEvents& events, GameOptions options);
    ~Battle();
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;

    BattleState& state() { return state_; }
    const BattleState& state() const { return state_; }
    const GameOptions& options() const { return options_; }
    Scheduler& scheduler() { return scheduler_; }
    Random& random() { return random_; }
    BattleView& view() { return view_; }
    PhaseEvents& events() { return events_; }
    void setPlanner(CardPlanner* planner) { planner_ = planner; }
    // The character records the card backs are written from (optional).
    void setPersonInfo(const PersonInfo* info) { personInfo_ = info; }
    const PersonInfo* personInfo() const { return personInfo_; }
    CardPlanner* planner() { return planner_; }

    // --- match start -------------------------------------------------------------------------
    // Resets the tables, seats the teams, sets the stage deck and the card rows, and fills the
    // battle values (GameStateReset, StageDeckSet, CardControlsCreate, BattleScreenSetup).
    void startMatch(const TeamSetup& teams);

    // --- action queues -----------------------------------------------------------------------
    void addAction(Action code);    // the first queue, 375 ms
    void addAction2(Action2 code);  // the second queue, 187 ms
    Dispatcher& queue() { return *queue_; }
    Dispatcher& queue2() { return *queue2_; }

    // The layers built on the battle (event cards, scripting) and the runners attach here; the
    // battle does not own them and they must outlive it or be detached.
    void addHooks(BattleHooks& hooks) { hooks_.push_back(&hooks); }
    void removeHooks(BattleHooks& hooks);

    // --- the cards on the board (deck, deal, draws, card moves, slides, alignment, collection) ---
    CardBoard& board() { return *board_; }
    const CardBoard& board() const { return *board_; }
    // The one-step card timers (discard, steal, return, reveal on the next tick).
    CardOneSteps& oneSteps() { return *oneSteps_; }

    // --- totals ------------------------------------------------------------------------------
    Totals& totals() { return totals_; }
    const Totals& totals() const { return totals_; }
    // Asks the scripts for their modifier lists, then computes both totals.
    void battleTotalsCompute();
    // The defending front character's DEF joins the side's total once per fight.
    void defenceBaseAdd(int side);
    void showTotals() { totals_.show(); }

    // --- character life ----------------------------------------------------------------------
    Life& life() { return life_; }

    // --- time bar, messages, end -------------------------------------------------------------
    TurnTimeBar& timeBar() { return *timeBar_; }
    const TurnTimeBar& timeBar() const { return *timeBar_; }
    void battleMessageShow(const std::string& text);
    EndSequence& endSequence() { return *end_; }
    bool endPageShown() const { return end_->pageShown(); }

    // --- turn flow ---------------------------------------------------------------------------
    // After the versus intro: the first turn starts.
    void startFirstTurn() { addAction2(Action2::TurnStart); }
    // The change chain after the move step and the fights, with the player's change dialog.
    ChangeChain& changeChain() { return *changeChain_; }
    bool battleOver() const { return state_.battleWinner != 0 && end_->started(); }
    // The player's OK picture.
    void bnokClick();
    // The player's move choice on the distance strip (MoveChoiceCode).
    void setPlayerMoveChoice(int choice) { state_.playerMoveChoice = choice; }
    // The player's own input on a card widget: ignored while the card is disabled.
    void playerClicksCard(int row);
    void playerTurnsCardOver(int row);
    // Whether the pointer over a card shows its face marker and turn-over button: only the
    // player's own enabled hand and field cards, while the player's clicks are armed.
    bool cardHoverable(int row) const;
    // The card handlers as the game calls them (automatic play, commands).
    void cardClick(int row);
    void cardButtonClickin(int row);
    void cardButtonClickout(int row);
    void cardPlayCom(int row);
    void cardUnplayCom(int row);
    void cardFlip(int row);
    // An event card has run its steps: the player's gives the clicks and OK back while the
    // player's turn is still open (not after a time-up closed it); the computer's lets its card
    // play go on.
    void eventCardFinished(int side);
    bool playerTurnOpen() const { return playerTurnOpen_; }
    void battleDistanceSet(int distance, int hook);
    void initiative(int side);
    bool battleTurnLimitCheck();
    void battleDefeatCheck();
    // Raises a scripted event for `side`. The arguments fill the event's list in the order the
    // event's layout names them (missing ones are 0); an event without arguments leaves the
    // list as it is.
    void raise(PhaseEvent event, int side, RunMode mode, std::initializer_list<int> args = {});
    void playSound(Sound effect) { view_.playSound(effect); }
    // The fight's and the skills' own dice.
    Dice& dice() { return dice_; }

private:
    // Turn flow.
    void initFlowTimers();
    void dealStepOpen();
    void moveStepOpen();
    void moveStepClose();
    void turnEnd();
    void nextTurnTick();
    void cardTurnOpen(BattlePhaseCode phase);
    // Arms the player's cards and OK and starts the time bar; a skipped or automatic turn goes on.
    void openPlayerTurn();
    void figureMoveEnd(int side);
    void moveFigures(FigureMove us, FigureMove com);
    void collectStepDone();
    void okWaitTick();
    void rearmCheckTick();
    void disableCards(bool disabled);
    void autoPlayEventTick();
    void autoPlayTick();
    void comPlayTick();
    void revealTick();
    void cardChangeEvents();
    void countFace(int side, const std::string& kind, const std::string& value, int sign);
    // Move step.
    void moveInitTick();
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

    void performAction(int code);
    void performAction2(int code);
    struct QueueSteps;
    // The first queue's steps.
    void turnOpened();
    void dealDone();
    void moveChecked();
    void moveStepBegin();
    void attackOk();
    void defenceOk();
    void attackStep();
    void defenceStep();
    void fightChecked();
    void fightDice();
    void playerAttacksNext();
    void computerAttacksNext();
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
    // Every timer of the battle is made here, so that a new match can stop them all.
    std::unique_ptr<ScopedTimer> makeTimer(int intervalMs, std::function<void()> tick);
    template <typename F>
    void eachHook(F f) {
        for (BattleHooks* h : hooks_) f(*h);
    }
    // Wraps an animation's completion so that it does nothing once a new match has started.
    template <typename F>
    auto current(F f) {
        return [this, generation = generation_, f = std::move(f)](auto&&... args) {
            if (generation == generation_) f(std::forward<decltype(args)>(args)...);
        };
    }
    // The board's hand closed up with a finish word it does not own.
    void handAligned(int side, int code);
    void timeUp();

    Scheduler& scheduler_;
    Random& random_;
    BattleView& view_;
    PhaseEvents& events_;
    GameOptions options_;
    CardPlanner* planner_ = nullptr;
    const PersonInfo* personInfo_ = nullptr;
    BattleState state_;
    std::vector<ScopedTimer*> timers_;  // every timer made by makeTimer, owned by the members
    TimerMaker timerMaker_;
    // Components with timers are made in the constructor's body: the timers' creation order
    // decides which of two timers due at once ticks first, and replays depend on it.
    std::unique_ptr<TurnTimeBar> timeBar_;
    std::unique_ptr<EndSequence> end_;
    Totals totals_{view_};
    Life life_{*this};
    Dice dice_{state_, view_, random_, totals_, timerMaker_, [this] { afterDice_->setEnabled(true); }};

    std::unique_ptr<Dispatcher> queue_;
    std::unique_ptr<Dispatcher> queue2_;
    std::unique_ptr<CardBoard> board_;

    // One-step and waiting timers of the turn flow.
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
    std::unique_ptr<ChangeChain> changeChain_;
    std::unique_ptr<CardOneSteps> oneSteps_;
    std::vector<BattleHooks*> hooks_;
    bool playerTurnOpen_ = false;
    bool timeUpPending_ = false;  // a time-up closed the player's open turn; its code acts once
    int fading_ = 0;  // fallen figures still fading out
    bool moveDirectionShowing_ = false;
    // Each side's move as the strip's arrows show it after the move step, the player's first.
    struct ShownMove {
        MoveDirection direction = MoveDirection::None;
        int value = 0;
    };
    std::array<ShownMove, 2> shownMoves_{};
    int generation_ = 0;  // the match the running animations belong to
};

}  // namespace quorvel::battle
