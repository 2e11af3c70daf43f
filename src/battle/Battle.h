#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleHooks.h"
#include "battle/BattleState.h"
#include "battle/BattleView.h"
#include "battle/GameOptions.h"
#include "battle/PhaseEvents.h"

namespace quorvel {
class PersonInfo;
class Random;
class Scheduler;
}  // namespace quorvel

namespace quorvel::battle {

// The values of a character the battle takes from its record.
struct Fighter {
    std::string name;
    int hp = 1;
    int atk = 0;
    int def = 0;
    int level = 0;
};

// Who fights: one or three characters per side (index 0 is slot 1).
struct TeamSetup {
    std::vector<Fighter> us;
    std::vector<Fighter> com;
};

// What the layers above name of the battle without holding it: its planner, its change dialog,
// the step service, and the totals it shows read only (each in its own header).
class CardPlanner;
class ChangeDialog;
class LayerSteps;
class Totals;
// The battle's parts, behind its private headers: the operations' parts and the tests' accessor
// reach them through the private side below.
class CardBoard;
class CardOneSteps;
class ChangeChain;
class Dice;
class Dispatcher;
class EndSequence;
class Life;
class PlanOperations;
class TurnFlow;
class TurnTimeBar;
struct PendingVerdicts;
enum class Action : int;
enum class Action2 : int;
enum class DistanceHook : int;
enum class BattleTimer : int;

// One battle: its state and the operations that move it on, in front of the parts that own the
// turn flow (its action queues and steps), the cards on the board, life, totals, dice, the change
// chain, the time bar and the end. Everything runs on the scheduler's clock; the screen, the
// scripts and the computer opponent are reached through interfaces. The layers above include this
// header for the state, the options, the hooks and the screen's interface; the parts stay behind
// the battle's private headers.
class Battle {
public:
    Battle(Scheduler& scheduler, Random& random, BattleView& view, PhaseEvents& events, GameOptions options);
    ~Battle();
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;

    const BattleState& state() const { return state_; }
    const GameOptions& options() const { return options_; }
    void setPlanner(CardPlanner* planner);
    // The character records the card backs are written from (optional).
    void setPersonInfo(const PersonInfo* info);
    const PersonInfo* personInfo() const { return personInfo_; }
    // The script layer's side of the battle, read only (the buffs the screen shows).
    const PhaseEvents& events() const { return events_; }

    // The layers built on the battle (event cards, scripting) and the runners attach here; the
    // battle does not own them and they must outlive it or be detached.
    void addHooks(BattleHooks& hooks);
    void removeHooks(BattleHooks& hooks);
    // The layers' own timed steps on the second action queue (battle/LayerSteps.h).
    LayerSteps& layerSteps();
    // A tracing runner sees each action code as the first and the second queue perform it.
    using QueueWatcher = std::function<void(int code)>;
    void watchQueues(QueueWatcher first, QueueWatcher second);

    // --- totals (battle/Totals.h) ------------------------------------------------------------
    const Totals& totals() const;

    // --- end ---------------------------------------------------------------------------------
    bool endPageShown() const;

    // --- turn flow ---------------------------------------------------------------------------
    // The player's change dialog (battle/ChangeDialog.h; none: the battle chooses as the dialog's
    // automatic choice does).
    void setChangeDialog(ChangeDialog* dialog);
    // Whether a card slide is under way (a deal that could not start leaves none).
    bool slideRunning() const;
    bool playerTurnOpen() const;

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
    void startFirstTurn();

    BattleState& state() { return state_; }
    Scheduler& scheduler() { return scheduler_; }
    Random& random() { return random_; }
    BattleView& view() { return view_; }
    PhaseEvents& events() { return events_; }
    CardPlanner* planner();
    Dispatcher& queue();
    Dispatcher& queue2();
    TurnFlow& turnFlow();
    CardBoard& board();
    // The one-step card timers (discard, steal, return, reveal on the next tick).
    CardOneSteps& oneSteps();
    Totals& totals();
    Life& life();
    TurnTimeBar& timeBar();
    EndSequence& endSequence();
    // The change chain after the move step and the fights, with the player's change dialog.
    ChangeChain& changeChain();
    PendingVerdicts& pendingVerdicts();
    // The fight's and the skills' own dice.
    Dice& dice();
    // The timer made for a row of the battle's timer table that holds a rank of its own (the
    // tests hold the order in which timers due together tick to the rows).
    int rankedTimer(BattleTimer which) const;
    // The card handlers as the game calls them, unchecked: the automatic play and the turn flow;
    // the screen and the commands go through their operations, which check the row first.
    void cardClick(int row);
    void cardButtonClickin(int row);
    void cardButtonClickout(int row);
    void cardPlayCom(int row);
    void cardUnplayCom(int row);
    void cardFlip(int row);

    // --- the steps the operations and the tests take -----------------------------------------
    void addAction(Action code);    // the first queue, 375 ms
    void addAction2(Action2 code);  // the second queue, 187 ms
    // Asks the scripts for their modifier lists, then computes both totals.
    void battleTotalsCompute();
    // The defending front character's DEF joins the side's total once per fight.
    void defenceBaseAdd(int side);
    void showTotals();
    void battleMessageShow(const std::string& text) { view_.showMessage(text); }
    // The player's OK picture.
    void bnokClick();
    // The player's move choice on the distance strip (MoveChoiceCode).
    void setPlayerMoveChoice(int choice) { state_.playerMoveChoice = choice; }
    // An event card has run its steps: the player's gives the clicks and OK back while the
    // player's turn is still open (not after a time-up closed it); the computer's lets its card
    // play go on.
    void eventCardFinished(int side);
    void battleDistanceSet(int distance, DistanceHook hook);
    bool battleTurnLimitCheck();
    void battleDefeatCheck();
    // Raises a scripted event for `side`. The arguments fill the event's list in the order the
    // event's layout names them (missing ones are 0); an event without arguments leaves the
    // list as it is.
    void raise(PhaseEvent event, int side, RunMode mode, std::initializer_list<int> args = {});
    void playSound(Sound effect) { view_.playSound(effect); }

    Scheduler& scheduler_;
    Random& random_;
    BattleView& view_;
    PhaseEvents& events_;
    GameOptions options_;
    const PersonInfo* personInfo_ = nullptr;
    BattleState state_;
    // The parts, each made after the parts it holds (Battle.cpp).
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace quorvel::battle
