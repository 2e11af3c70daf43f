/*
 * Drives a battle turn through its steps using two timed code queues and a set of polling tick
 * timers. A step queues the code of the next one with addAction or addAction2. Each dispatcher
 * later runs the step that its table names for the code, and second-queue codes the table does not
 * own go to the listener as layer steps. Longer waits, for card slides, the computer's plays,
 * reveals and dice, run as tick timers that check state and switch themselves off before passing
 * control on. reset clears both queues and the turn's waits when a new match begins.
 */
#include "battle/TurnFlow.h"

#include <algorithm>
#include <array>
#include <string>

#include "battle/ActionCards.h"
#include "battle/CardBoard.h"
#include "battle/CardPlay.h"
#include "battle/ChangeChain.h"
#include "battle/EndSequence.h"
#include "battle/TurnTimeBar.h"

namespace quorvel::battle {

namespace {
// Intervals of the first and second action queues, in milliseconds; the second is about twice as
// fast.
constexpr int kQueueIntervalMs = 375;
constexpr int kQueue2IntervalMs = 187;
}  // namespace

TurnFlow::TurnFlow(const TimerMaker& makeTimer, BattleState& state, BattleView& view, const GameOptions& options,
                   Random& random, PhaseEvents& events, EventRaiser& raiser, Totals& totals, FightTotals& fightTotals,
                   Dice& dice, Life& life, BattleDistance& distance, LayerHooks& hooks, const Parts& parts,
                   Listener listener)
    : state_(state),
      view_(view),
      options_(options),
      random_(random),
      events_(events),
      raiser_(raiser),
      totals_(totals),
      fightTotals_(fightTotals),
      dice_(dice),
      life_(life),
      distance_(distance),
      hooks_(hooks),
      board_(&parts.board),
      timeBar_(&parts.timeBar),
      end_(&parts.end),
      changeChain_(&parts.changeChain),
      cardPlay_(&parts.cardPlay),
      planOperations_(&parts.plan),
      listener_(std::move(listener)) {
    // Each dispatcher hands the codes it runs to performAction or performAction2.
    queue_ = std::make_unique<Dispatcher>(makeTimer, BattleTimer::ActionQueue, kQueueIntervalMs,
                                          [this](int code) { performAction(code); });
    queue2_ = std::make_unique<Dispatcher>(makeTimer, BattleTimer::ActionQueue2, kQueue2IntervalMs,
                                           [this](int code) { performAction2(code); });
    okWait_ = makeTimer(BattleTimer::OkWait, 10, [this] { okWaitTick(); });
    rearmCheck_ = makeTimer(BattleTimer::RearmCheck, 10, [this] { rearmCheckTick(); });
    comPlay_ = makeTimer(BattleTimer::ComputerPlay, 100, [this] { comPlayTick(); });
    reveal_ = makeTimer(BattleTimer::ComputerReveal, 250, [this] { revealTick(); });
    autoPlayEvent_ = makeTimer(BattleTimer::AutoPlayEventCard, 10, [this] { autoPlayEventTick(); });
    autoPlay_ = makeTimer(BattleTimer::AutoPlay, 10, [this] { autoPlayTick(); });
    moveInit_ = makeTimer(BattleTimer::MoveInit, 10, [this] { moveInitTick(); });
    attackInit_ = makeTimer(BattleTimer::AttackInit, 10, [this] { attackInitTick(); });
    attack1_ = makeTimer(BattleTimer::Attack1, 10, [this] { attack1Tick(); });
    // Attack2 and DefenceInit fire once. Each turns itself off before opening the fight stage for
    // the player or for the computer.
    attack2_ = makeTimer(BattleTimer::Attack2, 10, [this] {
        attack2_->setEnabled(false);
        fightStage(kPlayer);
    });
    defenceInit_ = makeTimer(BattleTimer::DefenceInit, 10, [this] {
        defenceInit_->setEnabled(false);
        fightStage(kComputer);
    });
    nextTurn_ = makeTimer(BattleTimer::NextTurn, 10, [this] { nextTurnTick(); });
    afterDice_ = makeTimer(BattleTimer::AfterDice, 10, [this] { afterDiceTick(); });
    damage_ = makeTimer(BattleTimer::Damage, 10, [this] { damageTick(); });
    fadeCheck_ = makeTimer(BattleTimer::FadeCheck, 10, [this] {
        // The fallen figures fade after ten ticks; the queue goes on once they have.
        int& counter = state_.fadingFigures;
        // At tick 10 the counter moves past 10, so the fades start only once. fading_ counts the
        // started fades that have not yet called back.
        if (counter == 10) {
            ++counter;
            // Both figures fade when both front characters fell at once.
            for (int side : {kPlayer, kComputer}) {
                if (!state_.fell[side]) continue;
                ++fading_;
                view_.fadeFigure(side, true, current([this] { --fading_; }));
            }
        } else if (counter > 10 && fading_ == 0) {
            // From then on, each tick waits until every started fade has called back, then
            // restarts the first queue. Example: when both figures fell, fading_ is 2, and the
            // queue resumes on the first tick after both callbacks.
            fadeCheck_->setEnabled(false);
            queue_->switchOn();
        } else {
            ++counter;
        }
    });
}

TurnFlow::~TurnFlow() = default;

// Drops every queued code and the turn's pending waits. ++generation_ sets this match apart from
// earlier ones.
void TurnFlow::reset() {
    queue_->clear();
    queue2_->clear();
    ++generation_;
    playerTurnOpen_ = false;
    timeUpPending_ = false;
    comPlayWaits_ = ComPlayWait::Nothing;
    fading_ = 0;
}

// Resets only the cursors and move-choice words; the queues and timers are left as they are.
void TurnFlow::clearWords() {
    comPlayCursor_ = 0;
    autoPlayCursor_ = 0;
    movePass_ = 0;
    autoMoveChoice_ = 0;
}

void TurnFlow::addAction(Action code) { queue_->add(battle::code(code)); }
void TurnFlow::addAction2(Action2 code) { queue2_->add(battle::code(code)); }


namespace {

template <typename Code, typename Step>
struct QueueStep {
    Code code;
    Step step;
};

// A queue's steps indexed by code; a code without a step holds nullptr. A code named twice does
// not compile.
template <typename Code, typename Step, std::size_t N>
constexpr auto stepsByCode(const QueueStep<Code, Step> (&table)[N]) {
    int last = 0;
    for (const auto& entry : table) last = std::max(last, code(entry.code));
    std::array<Step, 64> steps{};
    // The table holds 64 codes, and since this runs at compile time for the static tables, a code
    // of 64 or more is a compile error.
    if (last >= static_cast<int>(steps.size())) throw "queue code out of range";
    for (const auto& entry : table) {
        if (steps[static_cast<std::size_t>(code(entry.code))] != nullptr) throw "queue code named twice";
        steps[static_cast<std::size_t>(code(entry.code))] = entry.step;
    }
    return steps;
}

}  // namespace

// Every queue code names its step once, here.
struct TurnFlow::QueueSteps {
    using Step = void (TurnFlow::*)();
    // Codes of the first queue, each with its step.
    static constexpr QueueStep<Action, Step> kFirst[] = {
        {Action::TurnOpen, &TurnFlow::turnOpened},
        {Action::DealDone, &TurnFlow::dealDone},
        {Action::MoveChecked, &TurnFlow::moveChecked},
        {Action::DealStep, &TurnFlow::dealStepOpen},
        {Action::MoveStep, &TurnFlow::moveStepBegin},
        {Action::AttackOk, &TurnFlow::attackOk},
        {Action::DefenceOk, &TurnFlow::defenceOk},
        {Action::AttackStep, &TurnFlow::attackStep},
        {Action::DefenceStep, &TurnFlow::defenceStep},
        {Action::FightChecked, &TurnFlow::fightChecked},
        {Action::FightDice, &TurnFlow::fightDice},
        {Action::PlayerAttacksNext, &TurnFlow::playerAttacksNext},
        {Action::ComputerAttacksNext, &TurnFlow::computerAttacksNext},
        {Action::FightsDone, &TurnFlow::turnEnd},
        {Action::FightsBegin, &TurnFlow::fightsBegin},
        {Action::ComputerChangeCheck, &TurnFlow::computerChangeCheck},
        {Action::ComputerChange, &TurnFlow::computerChange},
        {Action::ChangeDoneTurnEnd, &TurnFlow::changeDoneTurnEnd},
        {Action::ChangeAfterFight, &TurnFlow::changeAfterFight},
        {Action::EventCardDeal, &TurnFlow::eventCardDeal},
        {Action::BattleOver, &TurnFlow::endSequenceStart},
    };
    // The codes missing here are the layers' steps (LayerSteps).
    static constexpr QueueStep<Action2, Step> kSecond[] = {
        {Action2::TurnStart, &TurnFlow::turnStart},
        {Action2::AttackOk, &TurnFlow::fightTurnClosed},
        {Action2::DefenceOk, &TurnFlow::fightTurnClosed},
        {Action2::TimeUp, &TurnFlow::timeUpActs},
        {Action2::ComputerPlay, &TurnFlow::computerPlay},
        {Action2::DamageDone, &TurnFlow::damageDone},
        {Action2::MoveSecondPass, &TurnFlow::moveSecondPass},
        {Action2::CommandDiceWait, &TurnFlow::commandDiceWait},
        {Action2::FightDiceWait, &TurnFlow::fightDiceWait},
        {Action2::RevealWait, &TurnFlow::revealWait},
        {Action2::AutoPlayEventCard, &TurnFlow::autoPlayEventCard},
        {Action2::AutoPlay, &TurnFlow::autoPlay},
        {Action2::CardTurnSkipped, &TurnFlow::cardTurnSkipped},
        {Action2::CardTurn, &TurnFlow::cardTurn},
    };
};

void TurnFlow::performAction(int code) {
    // The table is built once. Codes outside its range, or without a step, are ignored.
    static constexpr auto kSteps = stepsByCode(QueueSteps::kFirst);
    if (code < 0 || code >= static_cast<int>(kSteps.size())) return;
    if (const auto step = kSteps[static_cast<std::size_t>(code)]) (this->*step)();
}

void TurnFlow::performAction2(int code) {
    static constexpr auto kSteps = stepsByCode(QueueSteps::kSecond);
    // Only codes that the second table owns run here.
    if (code >= 0 && code < static_cast<int>(kSteps.size())) {
        if (const auto step = kSteps[static_cast<std::size_t>(code)]) {
            (this->*step)();
            return;
        }
    }
    // The layers' steps.
    listener_.layerStep(code);
}

// Tells whether a second-queue code is one of TurnFlow's own steps rather than a layer's.
bool TurnFlow::ownsAction2(int code) {
    static constexpr auto kSteps = stepsByCode(QueueSteps::kSecond);
    return code >= 0 && code < static_cast<int>(kSteps.size()) && kSteps[static_cast<std::size_t>(code)] != nullptr;
}

// --- the first queue's steps ---------------------------------------------------------------------

void TurnFlow::turnOpened() { addAction(Action::DealStep); }

void TurnFlow::dealDone() { addAction(Action::EventCardDeal); }

// After the move, the current distance is shown and the change chain runs from the player's side,
// with the move as its after-point.
void TurnFlow::moveChecked() {
    view_.showMessage("現在的距離" + std::to_string(state_.battleDistance) + "。");
    state_.changeRequests.after = kChangeAfterMove;
    changeChain_->step(kPlayer);
}

void TurnFlow::moveStepBegin() {
    // The action-cancel marks start clear at every move step, before its start event is raised.
    state_.adjustments.actionsCancelled = {};
    raiser_.raise(PhaseEvent::MovePhaseStart, kPlayer, RunMode::BothLit);
    moveStepOpen();
}

// The first queue's OK codes hand over to the second queue, where both close the player's fight
// turn.
void TurnFlow::attackOk() { addAction2(Action2::AttackOk); }

void TurnFlow::defenceOk() { addAction2(Action2::DefenceOk); }

void TurnFlow::attackStep() {
    attackOpen();
    timeBar_->show();
}

void TurnFlow::defenceStep() {
    // A flag of 0 makes the computer's next play begin with its event-card pass (see comPlayTick).
    state_.comActedFlag = 0;
    defenceOpen();
    timeBar_->show();
}

void TurnFlow::fightChecked() {
    timeBar_->hide();
    addAction(Action::FightDice);
}

// The dice-roll events go to the attacker first and then to the defender. FightDiceWait then polls
// until the dice stop.
void TurnFlow::fightDice() {
    BattleState& s = state_;
    const int a = s.fightRecord.attacker();
    raiser_.raise(PhaseEvent::DiceRollStartAttacker, a, RunMode::OwnLit);
    raiser_.raise(PhaseEvent::DiceRollStartDefender, otherSide(a), RunMode::OwnLit);
    // The totals are read only after both events have been raised.
    s.fightRecord.sideDice = {totals_.total(kPlayer), totals_.total(kComputer)};
    s.diceForFight = -1;
    dice_.show();
    addAction2(Action2::FightDiceWait);
}

void TurnFlow::playerAttacksNext() { addAction(Action::AttackStep); }

void TurnFlow::computerAttacksNext() { addAction(Action::DefenceStep); }

// With an initiative other than player or computer, neither side's fight opens.
void TurnFlow::fightsBegin() {
    BattleState& s = state_;
    raiser_.raise(PhaseEvent::FightStart, s.initiative, RunMode::BothLit);
    if (s.initiative == kPlayer) {
        attackOpen();
    } else if (s.initiative == kComputer) {
        s.comActedFlag = 0;
        defenceOpen();
    }
}

void TurnFlow::computerChangeCheck() { changeChain_->computerCheck(); }

void TurnFlow::computerChange() { changeChain_->computerChooses(); }

void TurnFlow::changeDoneTurnEnd() {
    timeBar_->hide();
    turnEnd();
}

void TurnFlow::changeAfterFight() {
    state_.changeRequests.after = kChangeAfterFight;
    changeChain_->step(kComputer);
}

void TurnFlow::eventCardDeal() {
    // The event cards of the turn belong to the event-card layer; with none the turn goes
    // straight on to the move step.
    listener_.eventCardDeal();
    addAction(Action::MoveStep);
}

void TurnFlow::endSequenceStart() { end_->start(); }

// --- the second queue's steps --------------------------------------------------------------------

void TurnFlow::turnStart() {
    // Opens a new turn: the turn banner and sound, then the deal through TurnOpen.
    view_.showTurnStart();
    view_.playSound(Sound::StepBegins);
    addAction(Action::TurnOpen);
}

void TurnFlow::fightTurnClosed() {
    // cn22 / cn32: the player's fight turn is closed; wait for its cards to settle.
    view_.showOkButton(false, false);
    okWait_->setEnabled(true);
}

void TurnFlow::timeUpActs() {
    BattleState& s = state_;
    // Time-up acts only on a turn still open for the player, and only once.
    if (!timeUpPending_) return;
    timeUpPending_ = false;
    // Each open turn closes as the OK button would close it: fight phases through their OK codes,
    // the move step directly.
    if (s.battlePhase == kPhasePlayerAttacks) {
        addAction(Action::AttackOk);
    } else if (s.battlePhase == kPhaseComputerAttacks) {
        addAction(Action::DefenceOk);
    } else if (s.battlePhase == kPhaseMove) {
        moveStepClose();
    }
}

void TurnFlow::computerPlay() { comPlay_->setEnabled(true); }

// Restarts the computer's play only while it waits for a card or an event card. The wait is
// cleared first, so a second call does nothing.
void TurnFlow::computerPlayGoesOn() {
    if (comPlayWaits_ == ComPlayWait::Nothing) return;
    comPlayWaits_ = ComPlayWait::Nothing;
    comPlay_->setEnabled(true);
}

// A damage finish outside the two fight phases raises no fight-end events.
void TurnFlow::damageDone() {
    if (state_.battlePhase == kPhasePlayerAttacks) fightEndEvents(kPlayer);
    else if (state_.battlePhase == kPhaseComputerAttacks) fightEndEvents(kComputer);
}

void TurnFlow::moveSecondPass() {
    movePass_ = 1;
    moveInit_->setEnabled(true);
}

// Queues itself again while the dice still roll, so it polls at the second queue's pace.
void TurnFlow::commandDiceWait() {
    if (dice_.rolling()) addAction2(Action2::CommandDiceWait);
    else listener_.commandDiceDone();
}

// Same polling as commandDiceWait; the fight result is computed once the dice stop.
void TurnFlow::fightDiceWait() {
    if (dice_.rolling()) addAction2(Action2::FightDiceWait);
    else dice_.fightResultCompute();
}

// Waits until the reveal timer has stopped before the strip shows the move directions.
void TurnFlow::revealWait() {
    if (reveal_->isEnabled()) {
        addAction2(Action2::RevealWait);
        return;
    }
    // The strip shows the move directions; once it has, the move cards are collected.
    const auto& [us, com] = shownMoves_;
    view_.showMoveDirection(us.direction, us.value, com.direction, com.value, current([this] {
        view_.showOkButton(false, false);
        board_->collectFields([this] { collectStepDone(); });
    }));
}

void TurnFlow::autoPlayEventCard() {
    autoPlayCursor_ = 1;
    autoPlayEvent_->setEnabled(true);
}

void TurnFlow::autoPlay() {
    BattleState& s = state_;
    // True in the turn's second fight: the computer's attack after the player had the initiative,
    // or the reverse.
    const bool lastFight = (s.initiative == kPlayer && s.battlePhase == kPhaseComputerAttacks) ||
                           (s.initiative == kComputer && s.battlePhase == kPhasePlayerAttacks);
    // Phases 1 to 3 go to the planner as its plan mode. Other phases plan nothing, and only the
    // move step keeps a choice.
    if (s.battlePhase >= 1 && s.battlePhase <= 3) {
        const auto choice = planCards(kPlayer, static_cast<AIPlanMode>(s.battlePhase), lastFight);
        if (s.battlePhase == kPhaseMove && choice) autoMoveChoice_ = *choice;
    }
    // Cards the planner wants turned are turned over as the corner button would.
    for (int row = 1; row <= s.cardRows.last; ++row) {
        // The mark then becomes the play-as-it-lies mark, so that autoPlayTick clicks the card.
        if (s.cards[row].owner == kPlayer && s.cards[row].place == kInHand &&
            s.cards[row].mark == kMarkAutoTurnFirst) {
            cardPlay_->cardButtonClickin(row);
            s.cards.setMark(row, kMarkAutoAsItLies);
        }
    }
    // autoPlayTick clicks at most one row per tick, starting from row 1.
    autoPlayCursor_ = 1;
    autoPlay_->setEnabled(true);
}

// Closes a player turn that plays no card of its own. The automatic move choice is taken, OK is
// pressed through bnokClick, and the cards are enabled again.
void TurnFlow::cardTurnSkipped() {
    BattleState& s = state_;
    if (s.battlePhase == kPhaseMove) s.playerMoveChoice = autoMoveChoice_;
    view_.showOkButton(true, true);
    bnokClick();
    disableCards(false);
}

void TurnFlow::cardTurn() { cardTurnOpen(static_cast<BattlePhaseCode>(state_.battlePhase)); }

// Opens the deal step. The flag is cleared so that the computer's later plays start with their
// event-card pass.
void TurnFlow::dealStepOpen() {
    BattleState& s = state_;
    s.battlePhase = kPhaseDeal;
    view_.showPhase(kPhaseDeal);
    view_.setEffectsMuted(options_.muteEffects);
    s.comActedFlag = 0;
    raiser_.raise(PhaseEvent::DealStart, kPlayer, RunMode::BothLit);
    board_->startDealStep();
}

void TurnFlow::moveFigures(FigureMove us, FigureMove com) {
    view_.moveFigures(us, com, current([this](int side) { figureMoveEnd(side); }));
}

void TurnFlow::moveStepOpen() {
    BattleState& s = state_;
    if (s.comActedFlag != 0) {
        // Second entry, after the computer's event cards: it plans its move.
        if (const auto choice = planCards(kComputer, kPlanMove, false)) s.moveChoice = *choice;
        comPlay_->setEnabled(true);
        return;
    }
    // One figure a side only when neither side fields more than one character.
    view_.showStripFigures(s.teamState[kPlayer].members < 2 && s.teamState[kComputer].members < 2 ? 1 : 3);
    s.moveTotals[kComputer] = 0;
    s.moveValues[kComputer] = 0;
    s.playerMoveChoice = 0;
    s.moveChoice = 0;
    // The automatic player's choice of an earlier move step must not carry over.
    autoMoveChoice_ = 0;
    s.battlePhase = kPhaseMove;
    view_.showPhase(kPhaseMove);
    board_->setFieldCount(kPlayer, s.fieldCount[kPlayer]);
    board_->setFieldCount(kComputer, s.fieldCount[kComputer]);
    comPlayCursor_ = 0;
    // Both hands close up with CardPlayed, so a play made in the move step goes on with the
    // computer's card play.
    board_->setHandAlignFinish(kComputer, HandAlignFinish::CardPlayed);
    board_->setHandAlignFinish(kPlayer, HandAlignFinish::CardPlayed);
    // Card sums restart for the move; the totals are not touched here.
    totals_.clearSums();
    // The phase is already set to move, so the computer's arrival in figureMoveEnd starts its
    // play.
    moveFigures(FigureMove::In, FigureMove::In);
    timeBar_->reset();
    timeBar_->show();
    view_.playSound(Sound::StepBegins);
}

// Only a real change touches the state and the hover view.
void TurnFlow::armClicks(bool armed) {
    const int value = armed ? 1 : 0;
    if (state_.cardClickArmed == value) return;
    state_.cardClickArmed = value;
    view_.cardHoverChanged();
}

// okWait_ then waits for hands and slides to settle before moveInit runs.
void TurnFlow::moveStepClose() {
    armClicks(false);
    playerTurnOpen_ = false;
    movePass_ = 0;
    okWait_->setEnabled(true);
}

// Ignored unless clicks are armed, so a second click, or a click during the computer's turn, does
// nothing.
void TurnFlow::bnokClick() {
    BattleState& s = state_;
    if (s.cardClickArmed != 1) return;
    armClicks(false);
    playerTurnOpen_ = false;
    view_.showOkPressed();
    timeBar_->stop();
    if (s.battlePhase == kPhasePlayerAttacks) addAction(Action::AttackOk);
    else if (s.battlePhase == kPhaseComputerAttacks) addAction(Action::DefenceOk);
    else if (s.battlePhase == kPhaseMove) moveStepClose();
}

// Polls every 10 ms until no hand is aligning, no slide is running and no rearm check is pending.
void TurnFlow::okWaitTick() {
    if (board_->aligning() || board_->slideRunning() || rearmCheck_->isEnabled()) return;
    // A time-up may close the turn while the player's event card still runs its steps. The step
    // goes on only once the card has ended: the computer's turn that follows rewrites the words
    // its steps wait for, and the collect would sweep the field from under it.
    if (hooks_.eventCardRunning(kPlayer)) return;
    okWait_->setEnabled(false);
    armClicks(false);
    switch (state_.battlePhase) {
        case kPhasePlayerAttacks:
            attackInit_->setEnabled(true);
            break;
        case kPhaseComputerAttacks:
            defenceInit_->setEnabled(true);
            break;
        case kPhaseMove:
            moveInit_->setEnabled(true);
            break;
        default:
            break;
    }
}

// Waits for the board to settle, then re-arms clicks once.
void TurnFlow::rearmCheckTick() {
    if (board_->aligning() || board_->slideRunning()) return;
    rearmCheck_->setEnabled(false);
    // Clicks come back only while the player's turn is still open.
    if (playerTurnOpen_) armClicks(true);
}

// Touches every battle row, not only the player's, and the OK button follows the same setting.
void TurnFlow::disableCards(bool disabled) {
    for (int row = 1; row <= state_.cardRows.last; ++row) state_.cardEnabled[row] = !disabled;
    view_.showOkButton(true, !disabled);
    view_.cardHoverChanged();
}

void TurnFlow::figureMoveEnd(int side) {
    BattleState& s = state_;
    if (side == kPlayer) {
        // The player's move turn opens only once the computer has played (cardTurnOpen of the move step).
        if (s.battlePhase == kPhasePlayerAttacks || s.battlePhase == kPhaseComputerAttacks) openPlayerTurn();
        return;
    }
    // Only the computer's arrival in a move or fight phase starts its play. With its actions
    // cancelled, it skips straight to the card turn.
    if (s.battlePhase < 1 || s.battlePhase > 3) return;
    if (s.adjustments.actionsCancelled[kComputer]) addAction2(Action2::CardTurn);
    else comPlay_->setEnabled(true);
}

void TurnFlow::openPlayerTurn() {
    BattleState& s = state_;
    armClicks(true);
    playerTurnOpen_ = true;
    // The time bar runs only while the player chooses: a long computer turn before this one
    // never uses up the player's time.
    timeBar_->start();
    // Cancelled actions take precedence over auto play. Both disable the cards, and the queued
    // code then acts for the player.
    if (s.adjustments.actionsCancelled[kPlayer]) {
        disableCards(true);
        addAction2(Action2::CardTurnSkipped);
    } else if (options_.autoPlay) {
        disableCards(true);
        addAction2(Action2::AutoPlayEventCard);
    }
}

void TurnFlow::cardTurnOpen(BattlePhaseCode phase) {
    switch (phase) {
        case kPhasePlayerAttacks:
            // In the player's attack, the fight stage opens on attack2_'s next tick.
            attack2_->setEnabled(true);
            break;
        case kPhaseComputerAttacks:
            // In the computer's attack, the player's figure slides in and the computer's slides
            // out. The player's turn then opens when the player's figure arrives, in
            // figureMoveEnd.
            view_.showOkButton(true, true);
            moveFigures(FigureMove::In, FigureMove::Out);
            view_.playSound(Sound::StepBegins);
            timeBar_->reset();
            break;
        case kPhaseMove:
            view_.showOkButton(true, true);
            openPlayerTurn();
            break;
        default:
            break;
    }
}

// After the collect, both the move step and the fights go on through the defeat check. Only the
// move step raises its end event and sets the check's stage first.
void TurnFlow::collectStepDone() {
    BattleState& s = state_;
    if (s.battlePhase == kPhaseMove) {
        raiser_.raise(PhaseEvent::MovePhaseEnd, s.initiative, RunMode::BothLit);
        s.defeatCheckStage = kDefeatCheckAfterMove;
        battleDefeatCheck();
    } else if (s.battlePhase == kPhasePlayerAttacks || s.battlePhase == kPhaseComputerAttacks) {
        battleDefeatCheck();
    }
}

void TurnFlow::turnEnd() {
    BattleState& s = state_;
    s.battlePhase = kPhaseTurnEnd;
    view_.showPhase(kPhaseTurnEnd);
    // The three turn-end events go to the side without the initiative.
    const int side = s.initiative == kPlayer ? kComputer : kPlayer;
    for (int i = 0; i < 3; ++i) raiser_.raise(PhaseEvent::TurnEnd1 + i, side, RunMode::BothLit);
    s.defeatCheckStage = kDefeatCheckAtTurnEnd;
    battleDefeatCheck();
}

void TurnFlow::nextTurnTick() {
    BattleState& s = state_;
    totals_.allowDefenceBase(kPlayer);
    // The deck is recycled when fewer cards are left than both hand limits together. Example:
    // limits 6 and 6 with 11 cards left recycle.
    if (s.deckCardsLeft < s.handLimit[kPlayer] + s.handLimit[kComputer]) board_->battleDeckRecycle();
    const int side = s.initiative == kPlayer ? kComputer : kPlayer;
    for (int i = 0; i < 3; ++i) raiser_.raise(PhaseEvent::NextTurn1 + i, side, RunMode::BothLit);
    view_.showMessage(std::to_string(s.turnNumber) + "回合結束。");
    nextTurn_->setEnabled(false);
    listener_.turnEnded();
    // A reached turn limit ends the battle before the turn number moves on.
    if (battleTurnLimitCheck()) return;
    // Index 2 of every skill-lamp entry is zeroed for the new turn.
    for (int lampSide : {kPlayer, kComputer})
        for (auto& skills : s.skillLamp[lampSide])
            for (auto& layers : skills) layers[2] = 0;
    ++s.turnNumber;
    view_.showTurn(s.turnNumber);
    totals_.clearTotals();
    view_.showTotal(kPlayer, 0);
    view_.showTotal(kComputer, 0);
    view_.showNextTurn();
    moveFigures(FigureMove::Out, FigureMove::Out);
    addAction2(Action2::TurnStart);
}

bool TurnFlow::battleTurnLimitCheck() {
    BattleState& s = state_;
    if (!options_.turnLimitOn || s.turnNumber < options_.turnLimit) return false;
    int sums[3] = {0, 0, 0};
    for (int side = 1; side <= 2; ++side)
        for (int position = 1; position <= 3; ++position) {
            const int hp = s.hp[side][s.slotAt(side, position)];
            if (hp > 0) sums[side] += hp;
        }
    // The winner is chosen by the sum of positive HP over the three positions, and a tie goes to
    // the computer. Example: 10 + 0 + 5 = 15 against 15 gives the computer.
    s.battleWinner = sums[1] > sums[2] ? kPlayer : kComputer;
    end_->start();
    return true;
}

void TurnFlow::timeUp() {
    armClicks(false);
    // The time-up closes the player's turn only when one is open; the code it queues then acts
    // once. Closing it here keeps the clicks from being re-armed by a card still moving.
    timeUpPending_ = playerTurnOpen_;
    playerTurnOpen_ = false;
    // The listener hears the time-up before its code is queued.
    listener_.timeUp();
    addAction2(Action2::TimeUp);
}

// --- the card turns ------------------------------------------------------------------------------

void TurnFlow::eventCardFinished(int side) {
    // The computer's play resumes through the second queue. The player's turn gets its clicks and
    // OK button back only while it is still open.
    if (side == kComputer) {
        addAction2(Action2::ComputerPlay);
        return;
    }
    if (!playerTurnOpen_) return;
    armClicks(true);
    view_.showOkButton(true, true);
}

void TurnFlow::comPlayTick() {
    comPlay_->setEnabled(false);
    // Whatever let the play go on (its card settled, its event card ended), it waits no more.
    comPlayWaits_ = ComPlayWait::Nothing;
    BattleState& s = state_;
    CardTable& t = s.cards;
    if (s.comActedFlag == 0) {
        // First pass: the computer's event cards, one per tick.
        for (int row = s.cardRows.deckEnd + 1; row <= s.cardRows.eventsEnd; ++row) {
            if (t[row].owner != kComputer || t[row].place != kInHand) continue;
            const EventCardKind up = eventCardKind(t[row].upper.kind);
            const EventCardKind low = eventCardKind(t[row].lower.kind);
            int decided = 0;  // 1 as it lies, 2 turned over first
            // Kinds are tried in kEventCardKinds order, and the first kind usable in this phase on
            // either face decides. For the same kind, the upper face wins over the lower.
            for (EventCardKind kind : kEventCardKinds) {
                if (!eventCardUsable(kind, s.battlePhase)) continue;
                if (up == kind) decided = 1;
                else if (low == kind) decided = 2;
                if (decided) break;
            }
            if (!decided) continue;
            // The card is turned first, so the chosen face lies up when it is played.
            if (decided == 2) board_->flipFaces(row);
            t.setMark(row, kMarkComputerChosen);
            // The play waits for the event card's steps; ComputerPlay or computerPlayGoesOn then
            // restarts this timer.
            comPlayWaits_ = ComPlayWait::EventCard;
            cardPlay_->cardPlayCom(row);
            return;
        }
        // A flag of -1 marks the event-card pass as done before the step is re-entered. For the
        // move step, moveStepOpen then plans the move and restarts this timer.
        s.comActedFlag = -1;
        if (s.battlePhase == kPhasePlayerAttacks) attack1_->setEnabled(true);
        else if (s.battlePhase == kPhaseComputerAttacks) defenceOpen();
        else if (s.battlePhase == kPhaseMove) moveStepOpen();
        return;
    }
    // Second pass: the cards the computer opponent chose, in row order.
    while (true) {
        const int row = ++comPlayCursor_;
        if (row > s.cardRows.eventsEnd) {
            // After the last row the flag returns to 0. In a fight, the computer's field is sorted
            // and then revealed card by card, with the cursor restarted for revealTick.
            s.comActedFlag = 0;
            if (s.battlePhase == kPhasePlayerAttacks || s.battlePhase == kPhaseComputerAttacks) {
                comPlayCursor_ = 0;
                board_->restartCollectSide();
                timeBar_->stop();
                board_->fieldSort(kComputer);
                reveal_->setEnabled(true);
                totals_.show();
            } else if (s.battlePhase == kPhaseMove) {
                cardTurnOpen(kPhaseMove);
            }
            return;
        }
        if (t[row].owner == kComputer && t[row].place == kInHand && t[row].mark == kMarkComputerChosen) {
            comPlayWaits_ = ComPlayWait::ActionCard;
            cardPlay_->cardPlayCom(row);
            return;
        }
    }
}

// Shows one computer field card per tick, in the order of sort buffer 3. An empty entry still uses
// up a tick.
void TurnFlow::revealTick() {
    BattleState& s = state_;
    const int entry = ++comPlayCursor_;
    // After the last entry, a fight opens the player's card turn, while the move step waits in
    // RevealWait to show the directions.
    if (entry > s.fieldCount[kComputer]) {
        reveal_->setEnabled(false);
        if (s.battlePhase == kPhasePlayerAttacks || s.battlePhase == kPhaseComputerAttacks) cardTurnOpen(static_cast<BattlePhaseCode>(s.battlePhase));
        else if (s.battlePhase == kPhaseMove) addAction2(Action2::RevealWait);
        return;
    }
    const int row = s.cardSortBuffer[3][entry][1];
    if (row == 0) return;
    s.cardVisible[row] = true;
    view_.showCard(row, CardLook::FaceUp, s.cardRotation[row]);
    view_.playSound(Sound::ComputerCardShown);
}

// Plays one usable event card per tick, judged by its upper face only. It waits while clicks are
// disarmed or a slide runs, and with none left it hands on to AutoPlay.
void TurnFlow::autoPlayEventTick() {
    BattleState& s = state_;
    if (s.cardClickArmed != 1 || board_->slideRunning()) return;
    for (int row = s.cardRows.deckEnd + 1; row <= s.cardRows.eventsEnd; ++row) {
        if (s.cards[row].owner != kPlayer || s.cards[row].place != kInHand) continue;
        if (eventCardUsable(eventCardKind(s.cards[row].upper.kind), s.battlePhase)) {
            cardPlay_->cardClick(row);
            return;
        }
    }
    autoPlayEvent_->setEnabled(false);
    addAction2(Action2::AutoPlay);
}

// Ticks that wait (clicks disarmed or a slide running) leave the cursor where it is. Otherwise a
// row is clicked only if it is marked to play as it lies and is still in the player's hand.
void TurnFlow::autoPlayTick() {
    BattleState& s = state_;
    if (s.cardClickArmed != 1 || board_->slideRunning()) return;
    const int row = autoPlayCursor_;
    if (row >= 1 && row <= kMaxCardRows && s.cards[row].mark == kMarkAutoAsItLies && s.cards[row].owner == kPlayer &&
        s.cards[row].place == kInHand)
        cardPlay_->cardClick(row);
    // Once past the last row, the turn closes through CardTurnSkipped, which presses OK.
    if (++autoPlayCursor_ > s.cardRows.last) {
        autoPlay_->setEnabled(false);
        addAction2(Action2::CardTurnSkipped);
    }
}

}  // namespace quorvel::battle
