#include <string>

#include "battle/Battle.h"

namespace quorvel::battle {

namespace {
constexpr int kTurnSound = 6;
}  // namespace

void Battle::initFlowTimers() {
    auto make = [this](int ms, std::function<void()> tick) { return std::make_unique<ScopedTimer>(scheduler_, ms, std::move(tick)); };
    okWait_ = make(10, [this] { okWaitTick(); });
    rearmCheck_ = make(10, [this] { rearmCheckTick(); });
    comPlay_ = make(100, [this] { comPlayTick(); });
    reveal_ = make(250, [this] { revealTick(); });
    autoPlayEvent_ = make(10, [this] { autoPlayEventTick(); });
    autoPlay_ = make(10, [this] { autoPlayTick(); });
    moveInit_ = make(10, [this] { moveInitTick(); });
    attackInit_ = make(10, [this] { attackInitTick(); });
    attack1_ = make(10, [this] { attack1Tick(); });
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
    autoChange_ = make(500, [this] {
        // The dialog's automatic choice: the first living standby character.
        for (int position = 2; position <= 3; ++position) {
            if (state_.hp[1][state_.slotAt(1, position)] > 0 && position <= state_.teamState[1][1]) {
                autoChange_->setEnabled(false);
                personChangeChosen(position);
                return;
            }
        }
        autoChange_->setEnabled(false);
        personChangeChosen(0);
    });
}

void Battle::performAction(int code) {
    if (onDispatch) onDispatch(1, code);
    if (onAction) {
        onAction(code);
        return;
    }
    BattleState& s = state_;
    switch (code) {
        case 2:
            addAction(5);
            break;
        case 3:
            addAction(22);
            break;
        case 4:
            battleMessageShow("現在的距離" + std::to_string(s.battleDistance) + "。");
            s.changeState[3] = 1;
            personChangeStep(kPlayer);
            break;
        case 5:
            dealStepOpen();
            break;
        case 6:
            s.reactions.sideActionsCancelled = {0, 0, 0};
            raise(kPlayer, 1, 1);
            moveStepOpen();
            break;
        case 7:
            addAction2(2);
            break;
        case 8:
            addAction2(3);
            break;
        case 9:
            attackOpen();
            timelineShow();
            break;
        case 10:
            s.comActedFlag = 0;
            defenceOpen();
            timelineShow();
            break;
        case 11:
            timelineHide();
            addAction(12);
            break;
        case 12: {
            const int a = attacker();
            raise(a, 13, 2);
            raise(otherSide(a), 33, 2);
            s.fightRecord[8] = s.battleTotals[0];
            s.fightRecord[9] = s.battleTotals[1];
            s.diceForFight = -1;
            diceShow();
            addAction2(25);
            break;
        }
        case 13:
            addAction(9);
            break;
        case 14:
            addAction(10);
            break;
        case 15:
            turnEnd();
            break;
        case 17:
            raise(s.initiative, 9, 1);
            if (s.initiative == kPlayer) {
                attackOpen();
            } else if (s.initiative == kComputer) {
                s.comActedFlag = 0;
                defenceOpen();
            }
            break;
        case 18:
            personChangeQueue();
            break;
        case 19:
            personChangeAutoCom();
            break;
        case 20:
            timelineHide();
            turnEnd();
            break;
        case 21:
            s.changeState[3] = 2;
            personChangeStep(kComputer);
            break;
        case 22:
            // The event cards of the turn belong to the event-card layer; with none the turn
            // goes straight on to the move step.
            if (onEventCardDeal) onEventCardDeal();
            addAction(6);
            break;
        case 36:
            endStarted_ = true;
            startEndSequence();
            break;
        default:
            break;
    }
}

void Battle::performAction2(int code) {
    if (onDispatch) onDispatch(2, code);
    if (onAction2) {
        onAction2(code);
        return;
    }
    BattleState& s = state_;
    switch (code) {
        case 1:
            playSound(kTurnSound);
            addAction(2);
            break;
        case 2:
        case 3:
            // cn22 / cn32: the player's fight turn is closed; wait for its cards to settle.
            view_.showOkButton(false, false);
            okWait_->setEnabled(true);
            break;
        case 4:
            // Time-up acts only on a turn still open for the player, and only once.
            if (!timeUpPending_) break;
            timeUpPending_ = false;
            if (s.battlePhase == kPhasePlayerAttacks) {
                addAction(7);
            } else if (s.battlePhase == kPhaseComputerAttacks) {
                addAction(8);
            } else if (s.battlePhase == kPhaseMove) {
                moveStepClose();
            }
            break;
        case 10:
            comPlay_->setEnabled(true);
            break;
        case 21:
            if (s.battlePhase == kPhasePlayerAttacks) fightEndEvents(kPlayer);
            else if (s.battlePhase == kPhaseComputerAttacks) fightEndEvents(kComputer);
            break;
        case 23:
            s.flow[kMovePass] = 1;
            moveInit_->setEnabled(true);
            break;
        case 24:
        case 25:
            if (!diceStopped_ && s.zeroTotalFlags[0] != -1 && s.zeroTotalFlags[1] != -1) {
                addAction2(code);
                break;
            }
            if (code == 25) diceResultCompute();
            else if (onCommandDiceDone) onCommandDiceDone();
            break;
        case 30:
            if (reveal_->isEnabled()) {
                addAction2(30);
                break;
            }
            // The strip shows the move directions; once it has, the move cards are collected.
            moveDirectionShowing_ = true;
            view_.showMoveDirection(moveDirection_[0], moveDirection_[1], moveDirection_[2], moveDirection_[3], current([this] {
                moveDirectionShowing_ = false;
                view_.showOkButton(false, false);
                collectFields([this] { collectStepDone(); });
            }));
            break;
        case 45:
            s.flow[kAutoPlayCursor] = 1;
            autoPlayEvent_->setEnabled(true);
            break;
        case 46: {
            const bool lastFight = (s.initiative == kPlayer && s.battlePhase == kPhaseComputerAttacks) ||
                                   (s.initiative == kComputer && s.battlePhase == kPhasePlayerAttacks);
            if (planner_ && s.battlePhase >= 1 && s.battlePhase <= 3) {
                planner_->planCards(*this, kPlayer, static_cast<AIPlanMode>(s.battlePhase), lastFight);
                if (s.battlePhase == kPhaseMove) s.flow[kAutoMoveChoice] = planner_->planMove(*this, kPlayer);
            }
            // Cards the planner wants turned are turned over as the corner button would.
            for (int row = 1; row <= s.cardRowRanges[0]; ++row) {
                if (s.cards.number(row, kOwner) == kPlayer && s.cards.number(row, kPlace) == kInHand &&
                    s.cards.number(row, kMark) == 4) {
                    cardButtonClickin(row);
                    s.cards.cell(row, kMark) = "3";
                }
            }
            s.flow[kAutoPlayCursor] = 1;
            autoPlay_->setEnabled(true);
            break;
        }
        case 47:
            if (s.battlePhase == kPhaseMove) s.playerMoveChoice = s.flow[kAutoMoveChoice];
            view_.showOkButton(true, true);
            bnokClick();
            disableCards(false);
            break;
        case 48:
            cardTurnOpen(s.battlePhase);
            break;
        default:
            // Event-card steps and the like belong to other layers.
            if (onOtherAction2) onOtherAction2(code);
            break;
    }
}

void Battle::dealStepOpen() {
    BattleState& s = state_;
    s.battlePhase = kPhaseDeal;
    view_.showPhase(kPhaseDeal);
    view_.setEffectsMuted(options_.muteEffects);
    s.comActedFlag = 0;
    raise(kPlayer, 0, 1);
    startDealStep();
}

void Battle::moveFigures(int usMode, int comMode) {
    state_.figureMoveModes = {usMode, comMode};
    view_.moveFigures(usMode, comMode, current([this](int side) { figureMoveEnd(side); }));
}

void Battle::moveStepOpen() {
    BattleState& s = state_;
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
    view_.showStripFigures(s.teamState[kPlayer][1] < 2 && s.teamState[kComputer][1] < 2 ? 1 : 3);
    s.moveTotal[1] = 0;
    s.moveValue[1] = 0;
    s.playerMoveChoice = 0;
    s.moveChoice = 0;
    // The automatic player's choice of an earlier move step must not carry over.
    s.flow[kAutoMoveChoice] = 0;
    s.battlePhase = kPhaseMove;
    view_.showPhase(kPhaseMove);
    setFieldCount(kPlayer, s.fieldCounts[0]);
    setFieldCount(kComputer, s.fieldCounts[1]);
    s.flow[kComPlayCursor] = 0;
    s.flow[kComHandAlignFinish] = 1;
    s.flow[kUsHandAlignFinish] = 1;
    cardSumsClear();
    moveFigures(1, 1);
    timelineReset();
    timelineShow();
    playSound(kTurnSound);
}

void Battle::moveStepClose() {
    state_.cardClickArmed = 0;
    playerTurnOpen_ = false;
    state_.flow[kMovePass] = 0;
    okWait_->setEnabled(true);
}

void Battle::bnokClick() {
    BattleState& s = state_;
    if (s.cardClickArmed != 1) return;
    s.cardClickArmed = 0;
    playerTurnOpen_ = false;
    timelineStop();
    if (s.battlePhase == kPhasePlayerAttacks) addAction(7);
    else if (s.battlePhase == kPhaseComputerAttacks) addAction(8);
    else if (s.battlePhase == kPhaseMove) moveStepClose();
}

void Battle::okWaitTick() {
    if (aligning() || slideRunning() || rearmCheck_->isEnabled()) return;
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
    if (aligning() || slideRunning()) return;
    rearmCheck_->setEnabled(false);
    // Clicks come back only while the player's turn is still open.
    if (playerTurnOpen_) state_.cardClickArmed = 1;
}

void Battle::disableCards(bool disabled) {
    for (int row = 1; row <= state_.cardRowRanges[0]; ++row) state_.cardEnabled[row] = !disabled;
    view_.showOkButton(true, !disabled);
}

void Battle::figureMoveEnd(int side) {
    BattleState& s = state_;
    if (side == kPlayer) {
        // The player's move turn opens only once the computer has played (cardTurnOpen(3)).
        if (s.battlePhase == kPhasePlayerAttacks || s.battlePhase == kPhaseComputerAttacks) openPlayerTurn();
        return;
    }
    if (s.battlePhase < 1 || s.battlePhase > 3) return;
    if (s.reactions.sideActionsCancelled[2] != 0) addAction2(48);
    else comPlay_->setEnabled(true);
}

void Battle::openPlayerTurn() {
    BattleState& s = state_;
    s.cardClickArmed = 1;
    playerTurnOpen_ = true;
    // The time bar runs only while the player chooses: a long computer turn before this one
    // never uses up the player's time.
    timelineStart();
    if (s.reactions.sideActionsCancelled[1] == 1) {
        disableCards(true);
        addAction2(47);
    } else if (options_.autoPlay) {
        disableCards(true);
        addAction2(45);
    }
}

void Battle::cardTurnOpen(int stage) {
    switch (stage) {
        case 1:
            attack2_->setEnabled(true);
            break;
        case 2:
            view_.showOkButton(true, true);
            moveFigures(1, 2);
            playSound(kTurnSound);
            timelineReset();
            break;
        case 3:
            view_.showOkButton(true, true);
            openPlayerTurn();
            break;
        default:
            break;
    }
}

void Battle::collectStepDone() {
    BattleState& s = state_;
    if (s.battlePhase == kPhaseMove) {
        raise(s.initiative, 8, 1);
        s.defeatCheckStage = 1;
        battleDefeatCheck();
    } else if (s.battlePhase == kPhasePlayerAttacks || s.battlePhase == kPhaseComputerAttacks) {
        battleDefeatCheck();
    }
}

void Battle::turnEnd() {
    BattleState& s = state_;
    s.battlePhase = kPhaseTurnEnd;
    view_.showPhase(kPhaseTurnEnd);
    const int side = s.initiative == kPlayer ? kComputer : kPlayer;
    for (int code : {50, 51, 52}) raise(side, code, 1);
    s.defeatCheckStage = 4;
    battleDefeatCheck();
}

void Battle::nextTurnTick() {
    BattleState& s = state_;
    s.frontDefAdded[0] = 0;
    if (s.deckCardsLeft < s.handSize[0] + s.handSize[1]) battleDeckRecycle();
    const int side = s.initiative == kPlayer ? kComputer : kPlayer;
    for (int code : {53, 54, 55}) raise(side, code, 1);
    battleMessageShow(std::to_string(s.turnNumber) + "回合結束。");
    nextTurn_->setEnabled(false);
    if (onTurnEnd) onTurnEnd();
    if (battleTurnLimitCheck()) return;
    for (auto& slots : s.skillLamp)
        for (auto& skills : slots)
            for (auto& layers : skills) layers[2] = 0;
    ++s.turnNumber;
    view_.showTurn(s.turnNumber);
    s.battleTotals = {0, 0};
    stripTotal_ = {0, 0};
    view_.showTotal(kPlayer, 0);
    view_.showTotal(kComputer, 0);
    moveFigures(2, 2);
    addAction2(1);
}

bool Battle::battleTurnLimitCheck() {
    BattleState& s = state_;
    if (!options_.turnLimitOn || s.turnNumber < options_.turnLimit) return false;
    int sums[3] = {0, 0, 0};
    for (int side = 1; side <= 2; ++side)
        for (int position = 1; position <= 3; ++position) {
            const int hp = s.hp[side][s.slotAt(side, position)];
            if (hp > 0) sums[side] += hp;
        }
    s.battleWinner = sums[1] > sums[2] ? kPlayer : kComputer;
    endStarted_ = true;
    startEndSequence();
    return true;
}

}  // namespace quorvel::battle
