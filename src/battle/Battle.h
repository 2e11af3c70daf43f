#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleDistance.h"
#include "battle/BattleHooks.h"
#include "battle/BattleState.h"
#include "battle/BattleView.h"
#include "battle/CardBoard.h"
#include "battle/CardOneSteps.h"
#include "battle/CardPlanner.h"
#include "battle/CardPlay.h"
#include "battle/ChangeChain.h"
#include "battle/Dice.h"
#include "battle/Dispatcher.h"
#include "battle/DistanceHook.h"
#include "battle/EndSequence.h"
#include "battle/EventRaiser.h"
#include "battle/FightTotals.h"
#include "battle/GameOptions.h"
#include "battle/LayerHooks.h"
#include "battle/LayerSteps.h"
#include "battle/Life.h"
#include "battle/PhaseEvent.h"
#include "battle/PhaseEvents.h"
#include "battle/QueueCodes.h"
#include "battle/SlideFinish.h"
#include "battle/Sound.h"
#include "battle/BattleTimers.h"
#include "battle/Totals.h"
#include "battle/TurnFlow.h"
#include "battle/TurnTimeBar.h"
#include "battle/Verdicts.h"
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
class PlanOperations;

// Who fights: one or three characters per side (index 0 is slot 1).
struct TeamSetup {
    std::vector<Fighter> us;
    std::vector<Fighter> com;
};

// One battle: its state and the operations that move it on, in front of the components that own
// the turn flow (its action queues and steps), the cards on the board, life, totals, dice, the
// change chain, the time bar and the end. Everything runs on the scheduler's clock; the screen,
// the scripts and the computer opponent are reached through interfaces.
class Battle {
public:
    Battle(Scheduler& scheduler, Random& random, BattleView& view, PhaseEvents& events, GameOptions options);
    ~Battle();
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;

    const BattleState& state() const { return state_; }
    const GameOptions& options() const { return options_; }
    void setPlanner(CardPlanner* planner) { flow_->setPlanner(planner); }
    // The character records the card backs are written from (optional).
    void setPersonInfo(const PersonInfo* info) {
        personInfo_ = info;
        changeChain_->setPersonInfo(info);
    }
    const PersonInfo* personInfo() const { return personInfo_; }
    // The script layer's side of the battle, read only (the buffs the screen shows).
    const PhaseEvents& events() const { return events_; }

    // The layers built on the battle (event cards, scripting) and the runners attach here; the
    // battle does not own them and they must outlive it or be detached.
    void addHooks(BattleHooks& hooks) { hooks_.add(hooks); }
    void removeHooks(BattleHooks& hooks) { hooks_.remove(hooks); }
    // The layers' own timed steps on the second action queue.
    LayerSteps& layerSteps() { return layerSteps_; }
    // A tracing runner sees each action code as the first and the second queue perform it.
    void watchQueues(Dispatcher::Perform first, Dispatcher::Perform second) {
        flow_->queue().setWatcher(std::move(first));
        flow_->queue2().setWatcher(std::move(second));
    }

    // --- totals ------------------------------------------------------------------------------
    const Totals& totals() const { return totals_; }

    // --- time bar, messages, end -------------------------------------------------------------
    const TurnTimeBar& timeBar() const { return *timeBar_; }
    bool endPageShown() const { return end_->pageShown(); }

    // --- turn flow ---------------------------------------------------------------------------
    // The player's change dialog (none: the battle chooses as the dialog's automatic choice does).
    void setChangeDialog(ChangeDialog* dialog);
    // Whether a card slide is under way (a deal that could not start leaves none).
    bool slideRunning() const { return board_->slideRunning(); }
    bool playerTurnOpen() const { return flow_->playerTurnOpen(); }

private:
    // The parts of the operations and the tests' accessor reach the battle's parts writable; the
    // layers above read them const and change the battle through the part each is handed.
    friend class BattleInternals;
    friend class ScriptOperations;
    friend class EventCardOperations;
    friend class PlayerInput;
    friend class PlanOperations;
    friend class MatchStartSteps;

    // --- match start (MatchStartSteps) -----------------------------------------------------------
    void resetMatch(const TeamSetup& teams);
    void createCards(int stageDeckEntry);
    void screenSetup();
    void startMatch(const TeamSetup& teams);
    void startFirstTurn() { flow_->startFirstTurn(); }

    BattleState& state() { return state_; }
    Scheduler& scheduler() { return scheduler_; }
    Random& random() { return random_; }
    BattleView& view() { return view_; }
    PhaseEvents& events() { return events_; }
    CardPlanner* planner() { return flow_->planner(); }
    Dispatcher& queue() { return flow_->queue(); }
    Dispatcher& queue2() { return flow_->queue2(); }
    TurnFlow& turnFlow() { return *flow_; }
    CardBoard& board() { return *board_; }
    // The one-step card timers (discard, steal, return, reveal on the next tick).
    CardOneSteps& oneSteps() { return *oneSteps_; }
    Totals& totals() { return totals_; }
    Life& life() { return life_; }
    TurnTimeBar& timeBar() { return *timeBar_; }
    EndSequence& endSequence() { return *end_; }
    // The change chain after the move step and the fights, with the player's change dialog.
    ChangeChain& changeChain() { return *changeChain_; }
    PendingVerdicts& pendingVerdicts() { return raiser_.pending(); }
    // The fight's and the skills' own dice.
    Dice& dice() { return dice_; }
    // The card handlers as the game calls them, unchecked: the automatic play and the turn flow;
    // the screen and the commands go through their operations, which check the row first.
    void cardClick(int row) { cardPlay_->cardClick(row); }
    void cardButtonClickin(int row) { cardPlay_->cardButtonClickin(row); }
    void cardButtonClickout(int row) { cardPlay_->cardButtonClickout(row); }
    void cardPlayCom(int row) { cardPlay_->cardPlayCom(row); }
    void cardUnplayCom(int row) { cardPlay_->cardUnplayCom(row); }
    void cardFlip(int row) { cardPlay_->cardFlip(row); }

    // --- the steps the operations and the tests take -----------------------------------------
    void addAction(Action code) { flow_->addAction(code); }    // the first queue, 375 ms
    void addAction2(Action2 code) { flow_->addAction2(code); }  // the second queue, 187 ms
    // Asks the scripts for their modifier lists, then computes both totals.
    void battleTotalsCompute() { fightTotals_.compute(); }
    // The defending front character's DEF joins the side's total once per fight.
    void defenceBaseAdd(int side) { fightTotals_.addDefenceBase(side); }
    void showTotals() { totals_.show(); }
    void battleMessageShow(const std::string& text) { view_.showMessage(text); }
    // The player's OK picture.
    void bnokClick() { flow_->bnokClick(); }
    // The player's move choice on the distance strip (MoveChoiceCode).
    void setPlayerMoveChoice(int choice) { state_.playerMoveChoice = choice; }
    // An event card has run its steps: the player's gives the clicks and OK back while the
    // player's turn is still open (not after a time-up closed it); the computer's lets its card
    // play go on.
    void eventCardFinished(int side) { flow_->eventCardFinished(side); }
    void battleDistanceSet(int distance, DistanceHook hook) { distance_.set(distance, hook); }
    bool battleTurnLimitCheck() { return flow_->battleTurnLimitCheck(); }
    void battleDefeatCheck() { flow_->battleDefeatCheck(); }
    // Raises a scripted event for `side`. The arguments fill the event's list in the order the
    // event's layout names them (missing ones are 0); an event without arguments leaves the
    // list as it is.
    void raise(PhaseEvent event, int side, RunMode mode, std::initializer_list<int> args = {}) {
        raiser_.raise(event, side, mode, args);
    }
    void playSound(Sound effect) { view_.playSound(effect); }

    // Every timer of the battle is made here, at its rank (BattleTimers.h), so that a new match can
    // stop them all.
    std::unique_ptr<ScopedTimer> makeTimer(BattleTimer which, int intervalMs, std::function<void()> tick);
    template <typename F>
    void eachHook(F f) {
        hooks_.each(f);
    }
    // The board's hand closed up with a finish word it does not own.
    void handAligned(int side, HandAlignFinish word);

    Scheduler& scheduler_;
    Random& random_;
    BattleView& view_;
    PhaseEvents& events_;
    GameOptions options_;
    // The first of the ranks of the battle's timers, taken before any of them is made.
    Scheduler::Rank firstTimerRank_;
    const PersonInfo* personInfo_ = nullptr;
    BattleState state_;
    EventRaiser raiser_{events_};
    BattleDistance distance_{state_, view_, raiser_};
    LayerHooks hooks_;
    LayerSteps layerSteps_{&TurnFlow::ownsAction2, [this](int code) { flow_->queue2().add(code); }};
    std::vector<ScopedTimer*> timers_;  // every timer made by makeTimer, owned by the members
    TimerMaker timerMaker_;
    Totals totals_{view_};
    FightTotals fightTotals_{state_, totals_, raiser_};
    Life life_{state_, view_, raiser_};
    Dice dice_{state_, view_, random_, totals_, timerMaker_, [this] { flow_->fightDiceStopped(); }};
    // The parts with the others they hold, made in the constructor in that order.
    std::unique_ptr<CardBoard> board_;
    std::unique_ptr<TurnTimeBar> timeBar_;
    std::unique_ptr<EndSequence> end_;
    std::unique_ptr<ChangeChain> changeChain_;
    std::unique_ptr<CardOneSteps> oneSteps_;
    std::unique_ptr<CardPlay> cardPlay_;
    std::unique_ptr<PlanOperations> planOperations_;
    std::unique_ptr<TurnFlow> flow_;
};

}  // namespace quorvel::battle
