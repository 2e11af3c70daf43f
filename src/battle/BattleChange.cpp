/*
 * Runs the front-character change step for both sides. personChangeStep either opens the change
 * when a side has asked for one or ends the step by queueing the next action, and
 * personChangeStart enters the change phase once, sending the player to the dialog and the
 * computer to the action queue. The player's answer comes through personChangeChosen and the
 * computer's through personChangeAutoCom; both use personChange, which swaps the front character
 * between two fades and then closes the dialog, and closing calls personChangeStep again until no
 * request is left.
 */
#include "battle/Battle.h"
#include "characters/PersonInfo.h"

namespace quorvel::battle {

// The automatic choice takes the same path as a click, so the same once-per-dialog guard applies
// to it.
void ChangeDialog::acceptAutomatically(Battle& battle, int position) { battle.personChangeChosen(position); }

// With no request pending the step closes: after the move it leads on to the fights, after the
// fights to the end of the turn.
void Battle::personChangeStep(int side) {
    BattleState& s = state_;
    if (s.changeState[kComputerChangeAsked] == 1 || s.changeState[kPlayerChangeAsked] == 1) {
        personChangeStart();
        return;
    }
    s.changeState[kChangeStepOpen] = 0;
    addAction(side == kPlayer ? Action::FightsBegin : Action::ChangeDoneTurnEnd);
}

// The phase, time bar and figures are set up only while the step is not yet open, so a second
// request in the same step reuses them; the player's request is served before the computer's.
void Battle::personChangeStart() {
    BattleState& s = state_;
    if (s.changeState[kChangeStepOpen] == 0 && (s.changeState[kPlayerChangeAsked] == 1 || s.changeState[kComputerChangeAsked] == 1)) {
        s.battlePhase = kPhaseChange;
        view_.showPhase(kPhaseChange);
        timeBar_->reset();
        timeBar_->show();
        timeBar_->start();
        moveFigures(FigureMove::Out, FigureMove::Out);
        s.changeState[kChangeStepOpen] = 1;
        s.playerMoveChoice = 0;
    }
    if (s.changeState[kPlayerChangeAsked] == 1) personChangeDialogOpen();
    else if (s.changeState[kComputerChangeAsked] == 1) personChangeQueue();
}

void Battle::personChangeDialogOpen() {
    // Cleared first, so the personChangeStep that follows closing does not open the dialog again.
    state_.changeState[kPlayerChangeAsked] = 0;
    playerChoicePending_ = true;
    if (changeDialog_) {
        changeDialog_->open(*this);
        // With a dialog and no automatic play the answer waits for the dialog; otherwise the
        // autoChange timer supplies it.
        if (!options_.autoPlay) return;
    }
    // Without a dialog, or with the player's side played automatically, the dialog's automatic
    // choice takes the first living standby character after half a second (the dialog shows
    // meanwhile).
    autoChange_->setEnabled(true);
}

void Battle::personChangeChosen(int position) {
    BattleState& s = state_;
    // One answer per dialog: a second click or a late automatic choice must not change twice
    // or continue the battle twice.
    if (!playerChoicePending_) return;
    // A position counts as living when it lies within teamState[1][1] and the character placed
    // there has HP above 0.
    auto living = [&](int p) { return p <= s.teamState[1][1] && s.hp[1][s.slotAt(1, p)] > 0; };
    if (position == 2 || position == 3) {
        if (!living(position)) return;  // a fallen standby character cannot be chosen
    } else if (s.hp[1][s.frontSlot(1)] < 1) {
        // Closed without a choice while the front character has fallen: one is drawn.
        const int r = random_.choose(2) + 1;
        // r is random_.choose(2) + 1; if standby position r has fallen, 5 - r, the other of 2 and
        // 3, is tried, and with both fallen position becomes 0 and the dialog simply closes.
        position = living(r) ? r : (living(5 - r) ? 5 - r : 0);
    } else {
        position = 0;  // a voluntary change given up
    }
    playerChoicePending_ = false;
    if (position == 0) {
        personChangeDialogClose();
        return;
    }
    personChange(kPlayer, position, [this] { personChangeDialogClose(); });
}

void Battle::personChangeDialogClose() {
    timeBar_->stop();
    if (state_.changeState[kChangeChainAfter] == kChangeAfterMove) personChangeStep(kPlayer);
    else if (state_.changeState[kChangeChainAfter] == kChangeAfterFight) personChangeStep(kComputer);
}

// A pending computer request is cleared and queued as ComputerChangeCheck; with no request
// ComputerChange is queued instead.
void Battle::personChangeQueue() {
    BattleState& s = state_;
    if (s.changeState[kComputerChangeAsked] == 1) {
        s.changeState[kComputerChangeAsked] = 0;
        addAction(Action::ComputerChangeCheck);
    } else if (s.changeState[kComputerChangeAsked] == 0) {
        addAction(Action::ComputerChange);
    }
}

// Takes the first living standby position, 2 before 3; with none living the dialog closes without
// a change.
void Battle::personChangeAutoCom() {
    BattleState& s = state_;
    for (int position = 2; position <= 3; ++position) {
        if (position <= s.teamState[2][1] && s.hp[2][s.slotAt(2, position)] > 0) {
            personChange(kComputer, position, [this] { personChangeDialogClose(); });
            return;
        }
    }
    personChangeDialogClose();
}

void Battle::personChange(int side, int position, std::function<void()> then) {
    // The script event comes first; the swap itself waits until the fade-out completes, and then
    // runs before the fade-in that ends with then.
    raise(PhaseEvent::FrontCharacterChange, side, RunMode::BothLit, {-side, 1, position});
    view_.fadeFigure(side, true, current([this, side, position, then = std::move(then)] {
        BattleState& st = state_;
        const int old = st.frontSlot(side);
        // Example: if position 3 holds slot 2 and slot 1 is in front, the new front is slot 2,
        // slotOrder[side][1] becomes 2 and position 3 now holds slot 1.
        const int fresh = st.slotOrder[side][position];
        st.teamState[side][2] = fresh;
        st.slotOrder[side][1] = fresh;
        st.slotOrder[side][position] = old;
        if (personInfo_) st.battleImage[side] = personInfo_->at(side, fresh, cell::personbig);
        // A computer's new front character is revealed, since hidden opponents blank the standby
        // labels.
        if (side == kComputer) {
            if (personInfo_) view_.showCardBack(side, fresh, personSkillText(*personInfo_, side, fresh));
            st.nameLabel[side][fresh] = st.name[side][fresh];
            st.hpLabel[side][fresh] = st.hp[side][fresh];
            st.cardPanelHp[side][fresh] = st.hp[side][fresh];
            view_.showHp(side, fresh, st.hpLabel[side][fresh], st.cardPanelHp[side][fresh]);
        }
        life_.placeHpBar(side);
        // The distance is set again so the new front character is placed at it, and the hooks hear
        // of the change before the fade-in.
        battleDistanceSet(st.battleDistance, 0);
        eachHook([side](BattleHooks& h) { h.frontChanged(side); });
        view_.fadeFigure(side, false, current(then));
    }));
}

}  // namespace quorvel::battle
