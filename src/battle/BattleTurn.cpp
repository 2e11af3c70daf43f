/*
 * Runs the turn flow. Two action queues dispatch codes to the step methods through tables built at
 * compile time, and 10 ms step timers poll the board until cards settle before going on. A turn
 * passes from turnStart through the deal, event cards, the move step, the fights in initiative
 * order and turn end, each step queuing the next code. openPlayerTurn arms clicks, sets
 * playerTurnOpen_ and starts the time bar, while bnokClick, moveStepClose and timeUp disarm them.
 * okWait then waits for the cards before the phase's init timer runs. Together, cardClickArmed and
 * playerTurnOpen_ keep a late rearm or a time-up from closing a turn twice.
 */
#include <algorithm>
#include <array>
#include <string>

#include "battle/Battle.h"

namespace quorvel::battle {

// Every flow timer is made through makeTimer with its interval in ms; most poll every 10 ms, the
// computer's play every 100 ms and the reveal every 250 ms.
void Battle::initFlowTimers() {
    auto make = [this](int ms, std::function<void()> tick) { return makeTimer(ms, std::move(tick)); };
    okWait_ = make(10, [this] { okWaitTick(); });
    rearmCheck_ = make(10, [this] { rearmCheckTick(); });
    comPlay_ = make(100, [this] { comPlayTick(); });
    reveal_ = make(250, [this] { revealTick(); });
    autoPlayEvent_ = make(10, [this] { autoPlayEventTick(); });
    autoPlay_ = make(10, [this] { autoPlayTick(); });
    moveInit_ = make(10, [this] { moveInitTick(); });
    attackInit_ = make(10, [this] { attackInitTick(); });
    attack1_ = make(10, [this] { attack1Tick(); });
    // The timer stops itself before the stage runs, so each enable gives exactly one fightStage
    // call, and fightStage may enable it again.
    attack2_ = make(10, [this] {
        attack2_->setEnabled(false);
        fightStage(kPlayer);
    });
    defenceInit_ = make(10, [this] {
        defenceInit_->setEnabled(false);
        fightStage(kComputer);
    });
    nextTurn_ = make(10, [this] { nextTurnTick(); });
    afterDice_ = make(10, [this] { afterDiceTick(); });
    damage_ = make(10, [this] { damageTick(); });
    fadeCheck_ = make(10, [this] {
        // The fallen figures fade after ten ticks; the queue goes on once they have.
        int& counter = state_.defeatFlags[0];
        if (counter == 10) {
            ++counter;
            // Both figures fade when both front characters fell at once.
            for (int side : {kPlayer, kComputer}) {
                if (state_.defeatFlags[side] != 1) continue;
                // fading_ is raised before the fade starts, and each fade's done lowers it, so the
                // count tracks every fade still running.
                ++fading_;
                view_.fadeFigure(side, true, current([this] { --fading_; }));
            }
        } else if (counter > 10 && fading_ == 0) {
            fadeCheck_->setEnabled(false);
            queue_->switchOn();
        } else {
            ++counter;
        }
    });
}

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
    // The table is always 64 entries, whatever the highest code. A code of 64 or more reaches the
    // throw, and in constant evaluation that fails the build.
    int last = 0;
    for (const auto& entry : table) last = std::max(last, code(entry.code));
    std::array<Step, 64> steps{};
    if (last >= static_cast<int>(steps.size())) throw "queue code out of range";
    for (const auto& entry : table) {
        if (steps[static_cast<std::size_t>(code(entry.code))] != nullptr) throw "queue code named twice";
        steps[static_cast<std::size_t>(code(entry.code))] = entry.step;
    }
    return steps;
}

}  // namespace

// Every queue code names its step once, here.
struct Battle::QueueSteps {
    using Step = void (Battle::*)();
    static constexpr QueueStep<Action, Step> kFirst[] = {
        {Action::TurnOpen, &Battle::turnOpened},
        {Action::DealDone, &Battle::dealDone},
        {Action::MoveChecked, &Battle::moveChecked},
        {Action::DealStep, &Battle::dealStepOpen},
        {Action::MoveStep, &Battle::moveStepBegin},
        {Action::AttackOk, &Battle::attackOk},
        {Action::DefenceOk, &Battle::defenceOk},
        {Action::AttackStep, &Battle::attackStep},
        {Action::DefenceStep, &Battle::defenceStep},
        {Action::FightChecked, &Battle::fightChecked},
        {Action::FightDice, &Battle::fightDice},
        {Action::PlayerAttacksNext, &Battle::playerAttacksNext},
        {Action::ComputerAttacksNext, &Battle::computerAttacksNext},
        {Action::FightsDone, &Battle::turnEnd},
        {Action::FightsBegin, &Battle::fightsBegin},
        {Action::ComputerChangeCheck, &Battle::computerChangeCheck},
        {Action::ComputerChange, &Battle::computerChange},
        {Action::ChangeDoneTurnEnd, &Battle::changeDoneTurnEnd},
        {Action::ChangeAfterFight, &Battle::changeAfterFight},
        {Action::EventCardDeal, &Battle::eventCardDeal},
        {Action::BattleOver, &Battle::endSequenceStart},
    };
    // The codes missing here (the event-card steps) go to the hooks.
    static constexpr QueueStep<Action2, Step> kSecond[] = {
        {Action2::TurnStart, &Battle::turnStart},
        {Action2::AttackOk, &Battle::fightTurnClosed},
        {Action2::DefenceOk, &Battle::fightTurnClosed},
        {Action2::TimeUp, &Battle::timeUpActs},
        {Action2::ComputerPlay, &Battle::computerPlay},
        {Action2::DamageDone, &Battle::damageDone},
        {Action2::MoveSecondPass, &Battle::moveSecondPass},
        {Action2::CommandDiceWait, &Battle::commandDiceWait},
        {Action2::FightDiceWait, &Battle::fightDiceWait},
        {Action2::RevealWait, &Battle::revealWait},
        {Action2::AutoPlayEventCard, &Battle::autoPlayEventCard},
        {Action2::AutoPlay, &Battle::autoPlay},
        {Action2::CardTurnSkipped, &Battle::cardTurnSkipped},
        {Action2::CardTurn, &Battle::cardTurn},
    };
};

void Battle::performAction(int code) {
    static constexpr auto kSteps = stepsByCode(QueueSteps::kFirst);
    // Codes out of range or without a step are dropped silently in the first queue.
    if (code < 0 || code >= static_cast<int>(kSteps.size())) return;
    if (const auto step = kSteps[static_cast<std::size_t>(code)]) (this->*step)();
}

void Battle::performAction2(int code) {
    static constexpr auto kSteps = stepsByCode(QueueSteps::kSecond);
    // In the second queue, unlike the first, any code without a step, out of range or not, goes on
    // to every hook.
    if (code >= 0 && code < static_cast<int>(kSteps.size())) {
        if (const auto step = kSteps[static_cast<std::size_t>(code)]) {
            (this->*step)();
            return;
        }
    }
    // Event-card steps and the like belong to other layers.
    eachHook([code](BattleHooks& h) { h.queue2Code(code); });
}

// --- the first queue's steps ---------------------------------------------------------------------

void Battle::turnOpened() { addAction(Action::DealStep); }

void Battle::dealDone() { addAction(Action::EventCardDeal); }

void Battle::moveChecked() {
    battleMessageShow("現在的距離" + std::to_string(state_.battleDistance) + "。");
    // Records for the change chain that this change follows the move, then steps the chain from
    // the player's side; changeAfterFight does the same from the computer's side.
    state_.changeState[kChangeChainAfter] = kChangeAfterMove;
    changeChain_->step(kPlayer);
}

void Battle::moveStepBegin() {
    // The cancellations are cleared before MovePhaseStart, so only reactions raised for this move
    // step can set them. openPlayerTurn reads index 1 and figureMoveEnd reads index 2.
    state_.reactions.sideActionsCancelled = {0, 0, 0};
    raise(PhaseEvent::MovePhaseStart, kPlayer, RunMode::BothLit);
    moveStepOpen();
}

void Battle::attackOk() { addAction2(Action2::AttackOk); }

void Battle::defenceOk() { addAction2(Action2::DefenceOk); }

void Battle::attackStep() {
    attackOpen();
    timeBar_->show();
}

void Battle::defenceStep() {
    // moveStepOpen treats a nonzero comActedFlag as its second entry, so every step that opens a
    // computer action starts it at 0.
    state_.comActedFlag = 0;
    defenceOpen();
    timeBar_->show();
}

void Battle::fightChecked() {
    timeBar_->hide();
    addAction(Action::FightDice);
}

void Battle::fightDice() {
    BattleState& s = state_;
    const int a = s.fightRecord.attacker();
    // The attacker's dice event is raised before the defender's, and the dice take both totals
    // after these events.
    raise(PhaseEvent::DiceRollStartAttacker, a, RunMode::OwnLit);
    raise(PhaseEvent::DiceRollStartDefender, otherSide(a), RunMode::OwnLit);
    s.fightRecord.dice = {totals_.total(kPlayer), totals_.total(kComputer)};
    s.diceForFight = -1;
    dice_.show();
    // The wait code queues itself again for as long as the dice roll, then computes the result.
    addAction2(Action2::FightDiceWait);
}

void Battle::playerAttacksNext() { addAction(Action::AttackStep); }

void Battle::computerAttacksNext() { addAction(Action::DefenceStep); }

void Battle::fightsBegin() {
    BattleState& s = state_;
    raise(PhaseEvent::FightStart, s.initiative, RunMode::BothLit);
    // With an initiative of neither side, no fight opens here.
    if (s.initiative == kPlayer) {
        attackOpen();
    } else if (s.initiative == kComputer) {
        s.comActedFlag = 0;
        defenceOpen();
    }
}

void Battle::computerChangeCheck() { changeChain_->computerCheck(); }

void Battle::computerChange() { changeChain_->computerChooses(); }

void Battle::changeDoneTurnEnd() {
    timeBar_->hide();
    turnEnd();
}

void Battle::changeAfterFight() {
    state_.changeState[kChangeChainAfter] = kChangeAfterFight;
    changeChain_->step(kComputer);
}

void Battle::eventCardDeal() {
    // The event cards of the turn belong to the event-card layer; with none the turn goes
    // straight on to the move step.
    eachHook([](BattleHooks& h) { h.eventCardDeal(); });
    addAction(Action::MoveStep);
}

void Battle::endSequenceStart() { end_->start(); }

// --- the second queue's steps --------------------------------------------------------------------

void Battle::turnStart() {
    view_.showTurnStart();
    playSound(Sound::StepBegins);
    addAction(Action::TurnOpen);
}

void Battle::fightTurnClosed() {
    // cn22 / cn32: the player's fight turn is closed; wait for its cards to settle.
    view_.showOkButton(false, false);
    // okWait polls every 10 ms until the board has settled, then starts the phase's init timer.
    okWait_->setEnabled(true);
}

void Battle::timeUpActs() {
    BattleState& s = state_;
    // Time-up acts only on a turn still open for the player, and only once.
    if (!timeUpPending_) return;
    timeUpPending_ = false;
    // Time-up queues the same code the OK button would in a fight; in the move step it closes the
    // turn directly, and in any other phase it only clears the pending flag.
    if (s.battlePhase == kPhasePlayerAttacks) {
        addAction(Action::AttackOk);
    } else if (s.battlePhase == kPhaseComputerAttacks) {
        addAction(Action::DefenceOk);
    } else if (s.battlePhase == kPhaseMove) {
        moveStepClose();
    }
}

void Battle::computerPlay() { comPlay_->setEnabled(true); }

void Battle::damageDone() {
    if (state_.battlePhase == kPhasePlayerAttacks) fightEndEvents(kPlayer);
    else if (state_.battlePhase == kPhaseComputerAttacks) fightEndEvents(kComputer);
}

void Battle::moveSecondPass() {
    state_.flow[kMovePass] = 1;
    moveInit_->setEnabled(true);
}

void Battle::commandDiceWait() {
    // The wait polls by queuing itself again, so other second-queue codes can run between passes.
    if (dice_.rolling()) addAction2(Action2::CommandDiceWait);
    else eachHook([](BattleHooks& h) { h.commandDiceDone(); });
}

void Battle::fightDiceWait() {
    if (dice_.rolling()) addAction2(Action2::FightDiceWait);
    else dice_.resultCompute();
}

void Battle::revealWait() {
    // The move directions wait until the reveal timer has stopped.
    if (reveal_->isEnabled()) {
        addAction2(Action2::RevealWait);
        return;
    }
    // The strip shows the move directions; once it has, the move cards are collected.
    moveDirectionShowing_ = true;
    const auto& [us, com] = shownMoves_;
    view_.showMoveDirection(us.direction, us.value, com.direction, com.value, current([this] {
        moveDirectionShowing_ = false;
        view_.showOkButton(false, false);
        board_->collectFields([this] { collectStepDone(); });
    }));
}

void Battle::autoPlayEventCard() {
    // The cursor restarts at 1 for each automatic pass.
    state_.flow[kAutoPlayCursor] = 1;
    autoPlayEvent_->setEnabled(true);
}

void Battle::autoPlay() {
    BattleState& s = state_;
    // The fight opened by the side without initiative comes second. With player initiative,
    // kPhaseComputerAttacks is therefore the last fight.
    const bool lastFight = (s.initiative == kPlayer && s.battlePhase == kPhaseComputerAttacks) ||
                           (s.initiative == kComputer && s.battlePhase == kPhasePlayerAttacks);
    // The phase number, 1 to 3, is passed directly as the plan mode, and only the move phase also
    // takes a move choice.
    if (planner_ && s.battlePhase >= 1 && s.battlePhase <= 3) {
        planner_->planCards(*this, kPlayer, static_cast<AIPlanMode>(s.battlePhase), lastFight);
        if (s.battlePhase == kPhaseMove) s.flow[kAutoMoveChoice] = planner_->planMove(*this, kPlayer);
    }
    // Cards the planner wants turned are turned over as the corner button would.
    for (int row = 1; row <= s.cardRowRanges[0]; ++row) {
        // Each turned card is then marked kMarkAutoAsItLies, so a later pass does not turn it
        // again.
        if (s.cards.number(row, kOwner) == kPlayer && s.cards.number(row, kPlace) == kInHand &&
            s.cards.number(row, kMark) == kMarkAutoTurnFirst) {
            cardButtonClickin(row);
            s.cards.setMark(row, kMarkAutoAsItLies);
        }
    }
    s.flow[kAutoPlayCursor] = 1;
    autoPlay_->setEnabled(true);
}

void Battle::cardTurnSkipped() {
    BattleState& s = state_;
    // A skipped or automatic move turn still hands its move to the player's choice before OK is
    // pressed.
    if (s.battlePhase == kPhaseMove) s.playerMoveChoice = s.flow[kAutoMoveChoice];
    view_.showOkButton(true, true);
    // bnokClick acts only while clicks are armed, which openPlayerTurn did before queuing this
    // code.
    bnokClick();
    disableCards(false);
}

void Battle::cardTurn() { cardTurnOpen(static_cast<BattlePhaseCode>(state_.battlePhase)); }

void Battle::dealStepOpen() {
    BattleState& s = state_;
    s.battlePhase = kPhaseDeal;
    view_.showPhase(kPhaseDeal);
    // The mute option is applied anew at every deal step.
    view_.setEffectsMuted(options_.muteEffects);
    s.comActedFlag = 0;
    raise(PhaseEvent::DealStart, kPlayer, RunMode::BothLit);
    board_->startDealStep();
}

void Battle::moveFigures(FigureMove us, FigureMove com) {
    state_.figureMoveModes = {static_cast<int>(us), static_cast<int>(com)};
    // figureMoveEnd then runs for each side whose figure slid in, the player's first.
    view_.moveFigures(us, com, current([this](int side) { figureMoveEnd(side); }));
}

void Battle::moveStepOpen() {
    BattleState& s = state_;
    // A nonzero comActedFlag means the computer has already acted in this move step.
    if (s.comActedFlag != 0) {
        // Second entry, after the computer's event cards: it plans its move.
        if (planner_) {
            planner_->planCards(*this, kComputer, kPlanMove, false);
            s.moveChoice = planner_->planMove(*this, kComputer);
        }
        comPlay_->setEnabled(true);
        return;
    }
    // One figure a side only when neither side fields more than one character.
    view_.showStripFigures(s.teamState[kPlayer].members < 2 && s.teamState[kComputer].members < 2 ? 1 : 3);
    s.moveTotal[1] = 0;
    s.moveValue[1] = 0;
    s.playerMoveChoice = 0;
    s.moveChoice = 0;
    // The automatic player's choice of an earlier move step must not carry over.
    s.flow[kAutoMoveChoice] = 0;
    s.battlePhase = kPhaseMove;
    view_.showPhase(kPhaseMove);
    board_->setFieldCount(kPlayer, s.fieldCounts[0]);
    board_->setFieldCount(kComputer, s.fieldCounts[1]);
    s.flow[kComPlayCursor] = 0;
    // Both hand-align flags start at 1 at the start of each move step.
    s.flow[kComHandAlignFinish] = 1;
    s.flow[kUsHandAlignFinish] = 1;
    totals_.clearSums();
    moveFigures(FigureMove::In, FigureMove::In);
    // The bar is reset and shown here but only starts when openPlayerTurn opens the player's turn.
    timeBar_->reset();
    timeBar_->show();
    playSound(Sound::StepBegins);
}

void Battle::moveStepClose() {
    state_.cardClickArmed = 0;
    playerTurnOpen_ = false;
    // kMovePass goes back to 0; moveSecondPass sets it to 1 for the second pass.
    state_.flow[kMovePass] = 0;
    okWait_->setEnabled(true);
}

void Battle::bnokClick() {
    BattleState& s = state_;
    // A click that finds clicks disarmed does nothing, so a second click or a click after time-up
    // cannot close the turn twice.
    if (s.cardClickArmed != 1) return;
    s.cardClickArmed = 0;
    playerTurnOpen_ = false;
    timeBar_->stop();
    if (s.battlePhase == kPhasePlayerAttacks) addAction(Action::AttackOk);
    else if (s.battlePhase == kPhaseComputerAttacks) addAction(Action::DefenceOk);
    else if (s.battlePhase == kPhaseMove) moveStepClose();
}

void Battle::okWaitTick() {
    // While the board aligns or slides, or a rearm check is pending, the tick returns and tries
    // again in 10 ms.
    if (board_->aligning() || board_->slideRunning() || rearmCheck_->isEnabled()) return;
    okWait_->setEnabled(false);
    state_.cardClickArmed = 0;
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

void Battle::rearmCheckTick() {
    if (board_->aligning() || board_->slideRunning()) return;
    rearmCheck_->setEnabled(false);
    // Clicks come back only while the player's turn is still open.
    if (playerTurnOpen_) state_.cardClickArmed = 1;
}

void Battle::disableCards(bool disabled) {
    // Rows run from 1 to cardRowRanges[0], and the OK button stays visible, enabled only when the
    // cards are.
    for (int row = 1; row <= state_.cardRowRanges[0]; ++row) state_.cardEnabled[row] = !disabled;
    view_.showOkButton(true, !disabled);
}

void Battle::figureMoveEnd(int side) {
    BattleState& s = state_;
    if (side == kPlayer) {
        // The player's move turn opens only once the computer has played (cardTurnOpen of the move step).
        if (s.battlePhase == kPhasePlayerAttacks || s.battlePhase == kPhaseComputerAttacks) openPlayerTurn();
        return;
    }
    // If the computer's side actions are cancelled (index 2), it does not play and the player's
    // card turn follows at once.
    if (s.battlePhase < 1 || s.battlePhase > 3) return;
    if (s.reactions.sideActionsCancelled[2] != 0) addAction2(Action2::CardTurn);
    else comPlay_->setEnabled(true);
}

void Battle::openPlayerTurn() {
    BattleState& s = state_;
    s.cardClickArmed = 1;
    playerTurnOpen_ = true;
    // The time bar runs only while the player chooses: a long computer turn before this one
    // never uses up the player's time.
    timeBar_->start();
    // The time bar starts even when the turn is skipped or played automatically, and the skip
    // takes precedence over auto play.
    if (s.reactions.sideActionsCancelled[1] == 1) {
        disableCards(true);
        addAction2(Action2::CardTurnSkipped);
    } else if (options_.autoPlay) {
        disableCards(true);
        addAction2(Action2::AutoPlayEventCard);
    }
}

void Battle::cardTurnOpen(BattlePhaseCode phase) {
    switch (phase) {
        case kPhasePlayerAttacks:
            // In a player attack, the attack2 timer runs fightStage(kPlayer).
            attack2_->setEnabled(true);
            break;
        case kPhaseComputerAttacks:
            view_.showOkButton(true, true);
            // In the computer's attack, the player's turn opens only once the player's figure has
            // slid in (figureMoveEnd).
            moveFigures(FigureMove::In, FigureMove::Out);
            playSound(Sound::StepBegins);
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

void Battle::collectStepDone() {
    BattleState& s = state_;
    // Only the move step sets a defeat-check stage here; the fight phases check under the stage
    // already set.
    if (s.battlePhase == kPhaseMove) {
        raise(PhaseEvent::MovePhaseEnd, s.initiative, RunMode::BothLit);
        s.defeatCheckStage = kDefeatCheckAfterMove;
        battleDefeatCheck();
    } else if (s.battlePhase == kPhasePlayerAttacks || s.battlePhase == kPhaseComputerAttacks) {
        battleDefeatCheck();
    }
}

void Battle::turnEnd() {
    BattleState& s = state_;
    s.battlePhase = kPhaseTurnEnd;
    view_.showPhase(kPhaseTurnEnd);
    // The three turn-end events are raised in order for the side without initiative.
    const int side = s.initiative == kPlayer ? kComputer : kPlayer;
    for (int i = 0; i < 3; ++i) raise(PhaseEvent::TurnEnd1 + i, side, RunMode::BothLit);
    s.defeatCheckStage = kDefeatCheckAtTurnEnd;
    battleDefeatCheck();
}

void Battle::nextTurnTick() {
    BattleState& s = state_;
    totals_.allowDefenceBase(kPlayer);
    // Example: with 5 cards left and hands of 4 and 3, 5 < 7, so the deck is recycled.
    if (s.deckCardsLeft < s.handSize[0] + s.handSize[1]) board_->battleDeckRecycle();
    const int side = s.initiative == kPlayer ? kComputer : kPlayer;
    for (int i = 0; i < 3; ++i) raise(PhaseEvent::NextTurn1 + i, side, RunMode::BothLit);
    battleMessageShow(std::to_string(s.turnNumber) + "回合結束。");
    nextTurn_->setEnabled(false);
    eachHook([](BattleHooks& h) { h.turnEnded(); });
    // Once the turn limit is reached, the battle ends before the turn number goes up.
    if (battleTurnLimitCheck()) return;
    for (auto& slots : s.skillLamp)
        for (auto& skills : slots)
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

bool Battle::battleTurnLimitCheck() {
    BattleState& s = state_;
    // The limit applies once turnNumber reaches turnLimit. The winner is the side with the larger
    // sum of positive HP over its three positions.
    if (!options_.turnLimitOn || s.turnNumber < options_.turnLimit) return false;
    int sums[3] = {0, 0, 0};
    for (int side = 1; side <= 2; ++side)
        for (int position = 1; position <= 3; ++position) {
            const int hp = s.hp[side][s.slotAt(side, position)];
            if (hp > 0) sums[side] += hp;
        }
    // A tie goes to the computer: 30 against 30 gives kComputer.
    s.battleWinner = sums[1] > sums[2] ? kPlayer : kComputer;
    end_->start();
    return true;
}

void Battle::timeUp() {
    state_.cardClickArmed = 0;
    // The time-up closes the player's turn only when one is open; the code it queues then acts
    // once. Closing it here keeps the clicks from being re-armed by a card still moving.
    timeUpPending_ = playerTurnOpen_;
    playerTurnOpen_ = false;
    // Every hook hears the time-up before the TimeUp code is queued.
    for (BattleHooks* h : hooks_) h->timeUp();
    addAction2(Action2::TimeUp);
}

}  // namespace quorvel::battle
