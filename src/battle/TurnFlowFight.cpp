/*
 * Runs the two fights of a turn: opening the player's attack and the computer's attack, fixing and
 * announcing both totals, the after-dice events, the damage, and the defeat check that picks where
 * the turn goes next. Steps hand on through one-shot timers (attackInit_, attack1_, afterDice_,
 * damage_, fadeCheck_, nextTurn_) or by appending codes to the queues. state_.defeatCheckStage,
 * set before each check, chooses the step battleDefeatCheck continues with when no front figure
 * has fallen. A fall instead queues a change or the battle's end and starts the fade check.
 */
#include "battle/TurnFlow.h"

#include <string>

#include "battle/CardBoard.h"
#include "battle/TurnTimeBar.h"

namespace quorvel::battle {

void TurnFlow::attackOpen() {
    BattleState& s = state_;
    s.battlePhase = kPhasePlayerAttacks;
    view_.showPhase(kPhasePlayerAttacks);
    view_.showOkButton(true, true);
    totals_.clearSums();
    comPlayCursor_ = 0;
    board_->setHandAlignFinish(kComputer, HandAlignFinish::CardPlayed);
    board_->setHandAlignFinish(kPlayer, HandAlignFinish::CardPlayed);
    // A slide still running keeps its finish code here and in the computer's turn below: an
    // event card, a command or a hand closing up waits for its landing.
    totals_.clearTotals();
    totals_.clearZeroTotals();
    s.diceForFight = 0;
    // The computer defends in this fight, so only its defence base is allowed and added.
    totals_.allowDefenceBase(kComputer);
    fightTotals_.addDefenceBase(kComputer);
    s.adjustments.actionsCancelled = {};
    // The attacker and defender events run before the totals are computed below, so changes the
    // scripts make enter that computation.
    raiser_.raise(PhaseEvent::FightCardStepAttacker, kPlayer, RunMode::OwnLit);
    raiser_.raise(PhaseEvent::FightCardStepDefender, kComputer, RunMode::OwnLit);
    moveFigures(FigureMove::In, FigureMove::Out);
    view_.playSound(Sound::StepBegins);
    timeBar_->reset();
    fightTotals_.compute();
    totals_.show();
}

void TurnFlow::attackInitTick() {
    // One-shot: the timer turns itself off, clears comActedFlag and hands on to attack1_.
    attackInit_->setEnabled(false);
    timeBar_->reset();
    state_.comActedFlag = 0;
    fightTotals_.compute();
    totals_.show();
    attack1_->setEnabled(true);
}

void TurnFlow::attack1Tick() {
    BattleState& s = state_;
    // comActedFlag is cleared in attackInitTick, so this plan runs only if something set it before
    // this tick; the last-fight flag is true when the computer holds the initiative.
    if (s.comActedFlag != 0) planCards(kComputer, kPlanDefence, s.initiative == kComputer);
    attack1_->setEnabled(false);
    // With no computer action the cursor and hand word are reset and the figures swap; otherwise
    // comPlay_ resumes the computer's card play.
    if (s.comActedFlag == 0) {
        comPlayCursor_ = 0;
        board_->setHandAlignFinish(kComputer, HandAlignFinish::CardPlayed);
        moveFigures(FigureMove::Out, FigureMove::In);
    } else {
        comPlay_->setEnabled(true);
    }
}

void TurnFlow::defenceOpen() {
    BattleState& s = state_;
    // -1 marks the second entry: the phase set-up below has already run, so only the attack plan
    // and the card play follow.
    if (s.comActedFlag == -1) {
        // Second entry, after the computer's event cards: it plans its attack.
        planCards(kComputer, kPlanAttack, s.initiative == kPlayer);
        comPlay_->setEnabled(true);
        return;
    }
    s.battlePhase = kPhaseComputerAttacks;
    view_.showPhase(kPhaseComputerAttacks);
    totals_.clearSums();
    totals_.clearTotals();
    totals_.clearZeroTotals();
    s.diceForFight = 0;
    comPlayCursor_ = 0;
    board_->setHandAlignFinish(kPlayer, HandAlignFinish::CardPlayed);
    fightTotals_.addDefenceBase(kPlayer);
    fightTotals_.compute();
    totals_.show();
    s.adjustments.actionsCancelled = {};
    raiser_.raise(PhaseEvent::FightCardStepAttacker, kComputer, RunMode::OwnLit);
    raiser_.raise(PhaseEvent::FightCardStepDefender, kPlayer, RunMode::OwnLit);
    // The figure swap and time-bar reset happen only when the computer has not acted.
    if (s.comActedFlag == 0) {
        comPlayCursor_ = 0;
        board_->setHandAlignFinish(kComputer, HandAlignFinish::CardPlayed);
        moveFigures(FigureMove::Out, FigureMove::In);
        timeBar_->reset();
    }
}

void TurnFlow::fightStage(int a) {
    BattleState& s = state_;
    const int d = otherSide(a);
    // The record is cleared first, so a fight with no damage leaves damagedSide 0 and damageTick
    // skips the hit.
    s.fightRecord.damage = 0;
    s.fightRecord.damagedSide = 0;
    s.fightRecord.sideSuccesses = {};
    fightTotals_.compute();
    totals_.show();
    raiser_.raise(PhaseEvent::FightTotals1Attacker, a, RunMode::OwnLit);
    raiser_.raise(PhaseEvent::FightTotals1Defender, d, RunMode::OwnLit);
    raiser_.raise(PhaseEvent::FightTotals2Attacker, a, RunMode::OwnLit);
    raiser_.raise(PhaseEvent::FightTotals2Defender, d, RunMode::OwnLit);
    // The scripts may have changed the totals at these events; the strip shows what the dice roll.
    totals_.showChanged();
    const int ta = totals_.total(a);
    // Example: an attack total of 5 is announced with that number; 0 or less gets the cancel
    // message naming the attacker and is marked zero.
    if (ta > 0) {
        view_.showMessage("決定攻擊力" + std::to_string(ta) + "點。");
    } else {
        view_.showMessage("沒有攻擊。");
        view_.showMessage(a == kPlayer ? "您取消了攻擊。" : "您的對手取消了攻擊。");
        totals_.markZeroTotal(a);
    }
    // A defender total below 1 is marked zero too, but without a message.
    if (totals_.total(d) < 1) totals_.markZeroTotal(d);
    raiser_.raise(PhaseEvent::FightTotalsShownAttacker, a, RunMode::OwnLit);
    raiser_.raise(PhaseEvent::FightTotalsShownDefender, d, RunMode::OwnLit);
    s.defeatCheckStage = kDefeatCheckAfterFight;
    board_->collectFields([this] { collectStepDone(); });
}

void TurnFlow::afterDiceTick() {
    afterDice_->setEnabled(false);
    const int a = state_.fightRecord.attacker();
    // Attacker 0 means no fight was recorded, and the ten after-dice events are skipped.
    if (a != 0)
        for (int i = 0; i < 10; ++i) raiser_.raise(PhaseEvent::AfterDice1 + i, a, RunMode::BothLit);
    damage_->setEnabled(true);
}

void TurnFlow::damageTick() {
    BattleState& s = state_;
    // Only a damaged side of kPlayer or kComputer takes the damage; DamageDone is queued either
    // way.
    if (s.fightRecord.damagedSide == kPlayer || s.fightRecord.damagedSide == kComputer)
        life_.battleDamage(s.fightRecord.damagedSide, s.fightRecord.damage);
    addAction2(Action2::DamageDone);
    damage_->setEnabled(false);
}

void TurnFlow::fightEndEvents(int a) {
    const int d = otherSide(a);
    // The events interleave: End1 attacker, End1 defender, End2 attacker, and so on.
    for (int i = 0; i < 3; ++i) {
        raiser_.raise(PhaseEvent::FightEnd1Attacker + i, a, RunMode::OwnLit);
        raiser_.raise(PhaseEvent::FightEnd1Defender + i, d, RunMode::OwnLit);
    }
    state_.defeatCheckStage = kDefeatCheckAfterDamage;
    battleDefeatCheck();
}

void TurnFlow::battleDefeatCheck() {
    BattleState& s = state_;
    s.fadingFigures = 0;
    s.fell = {};
    int lost[3] = {0, 0, 0};  // 0 standing, 1 lost, 2 must change
    for (int side : {kComputer, kPlayer}) {
        if (s.hp[side][s.frontSlot(side)] > 0) continue;
        s.fell[side] = true;
        bool standby = false;
        // Only positions within the team's member count are looked at; with 2 members only
        // position 2 can stand by.
        for (int position = 2; position <= 3; ++position)
            if (position <= s.teamState[side].members && s.hp[side][s.slotOrder[side][position]] >= 1) standby = true;
        if (standby) {
            s.changeRequests.asked[side] = true;
            lost[side] = 2;
        } else {
            lost[side] = 1;
        }
    }
    // A change wins over a loss: if one side has lost outright and the other must change,
    // ChangeAfterFight is queued, not BattleOver.
    if (lost[1] == 2 || lost[2] == 2) {
        queue_->append(code(Action::ChangeAfterFight));
        fadeCheckStart();
        return;
    }
    if (lost[1] == 1 || lost[2] == 1) {
        if (lost[2] == 1 && lost[1] == 0) s.battleWinner = kPlayer;
        else if (lost[1] == 1 && lost[2] == 0) s.battleWinner = kComputer;
        else s.battleWinner = random_.choose(2);
        queue_->append(code(Action::BattleOver));
        fadeCheckStart();
        return;
    }
    // No fall: the stage set by the caller picks the next step; an unknown stage stops here.
    switch (s.defeatCheckStage) {
        case kDefeatCheckAfterMove:
            addAction(Action::MoveChecked);
            break;
        case kDefeatCheckAfterFight:
            addAction(Action::FightChecked);
            break;
        case kDefeatCheckAfterDamage:
            attackTurnAdvance();
            break;
        case kDefeatCheckAtTurnEnd:
            nextTurn_->setEnabled(true);
            break;
        default:
            break;
    }
}

void TurnFlow::fadeCheckStart() {
    // The fading count starts from zero before fadeCheck_ is enabled.
    state_.fadingFigures = 0;
    fadeCheck_->setEnabled(true);
}

void TurnFlow::attackTurnAdvance() {
    BattleState& s = state_;
    // After the first fight the second is queued with the other side attacking; after the second,
    // FightsDone.
    if (s.fightRecord.fight == 1) {
        s.fightRecord.fight = 2;
        queue_->append(code(s.fightRecord.firstAttacker == kPlayer ? Action::ComputerAttacksNext : Action::PlayerAttacksNext));
    } else {
        queue_->append(code(Action::FightsDone));
    }
    queue_->switchOn();
}

}  // namespace quorvel::battle
