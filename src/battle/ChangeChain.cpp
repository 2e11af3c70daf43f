#include "battle/ChangeChain.h"

#include "battle/Battle.h"
#include "characters/PersonInfo.h"

namespace quorvel::battle {

void ChangeDialog::acceptAutomatically(Battle& battle, int position) { battle.changeChain().chosen(position); }

ChangeChain::ChangeChain(Battle& battle, const TimerMaker& makeTimer, Listener listener)
    : battle_(battle), listener_(std::move(listener)) {
    autoChoice_ = makeTimer(500, [this] { automaticChoiceTick(); });
}

void ChangeChain::reset() {
    choicePending_ = false;
    ++generation_;
}

void ChangeChain::automaticChoiceTick() {
    // The dialog's automatic choice: the first living standby character.
    const BattleState& s = battle_.state();
    for (int position = 2; position <= 3; ++position) {
        if (s.hp[1][s.slotAt(1, position)] > 0 && position <= s.teamState[1].members) {
            autoChoice_->setEnabled(false);
            if (dialog_) dialog_->acceptAutomatically(battle_, position);
            else chosen(position);
            return;
        }
    }
    autoChoice_->setEnabled(false);
    chosen(0);
}

void ChangeChain::step(int side) {
    BattleState& s = battle_.state();
    if (s.changeRequests.asked[kComputer] || s.changeRequests.asked[kPlayer]) {
        start();
        return;
    }
    s.changeRequests.stepOpen = false;
    battle_.addAction(side == kPlayer ? Action::FightsBegin : Action::ChangeDoneTurnEnd);
}

void ChangeChain::start() {
    BattleState& s = battle_.state();
    if (!s.changeRequests.stepOpen && (s.changeRequests.asked[kPlayer] || s.changeRequests.asked[kComputer])) {
        s.battlePhase = kPhaseChange;
        battle_.view().showPhase(kPhaseChange);
        TurnTimeBar& bar = battle_.timeBar();
        bar.reset();
        bar.show();
        bar.start();
        listener_.figuresOut();
        s.changeRequests.stepOpen = true;
        s.playerMoveChoice = 0;
    }
    if (s.changeRequests.asked[kPlayer]) dialogOpen();
    else if (s.changeRequests.asked[kComputer]) computerCheck();
}

void ChangeChain::dialogOpen() {
    battle_.state().changeRequests.asked[kPlayer] = false;
    choicePending_ = true;
    if (dialog_) {
        dialog_->open(battle_);
        if (!battle_.options().autoPlay) return;
    }
    // Without a dialog, or with the player's side played automatically, the dialog's automatic
    // choice takes the first living standby character after half a second (the dialog shows
    // meanwhile).
    autoChoice_->setEnabled(true);
}

void ChangeChain::chosen(int position) {
    BattleState& s = battle_.state();
    // One answer per dialog: a second click or a late automatic choice must not change twice
    // or continue the battle twice.
    if (!choicePending_) return;
    auto living = [&](int p) { return p <= s.teamState[1].members && s.hp[1][s.slotAt(1, p)] > 0; };
    if (position == 2 || position == 3) {
        if (!living(position)) return;  // a fallen standby character cannot be chosen
    } else if (s.hp[1][s.frontSlot(1)] < 1) {
        // Closed without a choice while the front character has fallen: one is drawn.
        const int r = battle_.random().choose(2) + 1;
        position = living(r) ? r : (living(5 - r) ? 5 - r : 0);
    } else {
        position = 0;  // a voluntary change given up
    }
    choicePending_ = false;
    if (position == 0) {
        dialogClose();
        return;
    }
    change(kPlayer, position, [this] { dialogClose(); });
}

void ChangeChain::dialogClose() {
    battle_.timeBar().stop();
    const int after = battle_.state().changeRequests.after;
    if (after == kChangeAfterMove) step(kPlayer);
    else if (after == kChangeAfterFight) step(kComputer);
}

void ChangeChain::computerCheck() {
    BattleState& s = battle_.state();
    if (s.changeRequests.asked[kComputer]) {
        s.changeRequests.asked[kComputer] = false;
        battle_.addAction(Action::ComputerChangeCheck);
    } else {
        battle_.addAction(Action::ComputerChange);
    }
}

void ChangeChain::computerChooses() {
    const BattleState& s = battle_.state();
    for (int position = 2; position <= 3; ++position) {
        if (position <= s.teamState[2].members && s.hp[2][s.slotAt(2, position)] > 0) {
            change(kComputer, position, [this] { dialogClose(); });
            return;
        }
    }
    dialogClose();
}

void ChangeChain::change(int side, int position, std::function<void()> then) {
    battle_.raise(PhaseEvent::FrontCharacterChange, side, RunMode::BothLit, {-side, 1, position});
    BattleView& view = battle_.view();
    view.fadeFigure(side, true, [this, generation = generation_, side, position, then = std::move(then)] {
        if (generation != generation_) return;
        BattleState& st = battle_.state();
        BattleView& v = battle_.view();
        const PersonInfo* info = battle_.personInfo();
        const int old = st.frontSlot(side);
        const int fresh = st.slotOrder[side][position];
        st.teamState[side].frontSlot = fresh;
        st.slotOrder[side][1] = fresh;
        st.slotOrder[side][position] = old;
        if (info) st.battleImage[side] = info->at(side, fresh, cell::personbig);
        if (side == kComputer) {
            if (info) v.showCardBack(side, fresh, personSkillText(*info, side, fresh));
            st.nameLabel[side][fresh] = st.name[side][fresh];
            st.hpLabel[side][fresh] = st.hp[side][fresh];
            st.cardPanelHp[side][fresh] = st.hp[side][fresh];
            v.showHp(side, fresh, st.hpLabel[side][fresh], st.cardPanelHp[side][fresh]);
        }
        battle_.life().placeHpBar(side);
        battle_.battleDistanceSet(st.battleDistance, 0);
        listener_.frontChanged(side);
        v.fadeFigure(side, false, [this, generation, then] {
            if (generation == generation_) then();
        });
    });
}

}  // namespace quorvel::battle
