/*
 * Runs the change step of a turn: when either side has been asked to change its front character,
 * it opens the change phase and its time bar, lets the player pick a standby character through the
 * dialog (or an automatic choice after 500 ms), and queues the computer's own check and choice.
 * step and start route each request in turn, the player's first. chosen and computerChooses both
 * end in change, whose two figure fades swap the slot order and then call dialogClose, which stops
 * the time bar and re-enters step for the side named by the request's `after` value. A generation
 * counter, raised by reset, makes fade callbacks that finish after a new match do nothing.
 */
#include "battle/ChangeChain.h"

#include "battle/Battle.h"
#include "battle/PlayerInput.h"
#include "characters/PersonInfo.h"

namespace quorvel::battle {

// Default used when a dialog has no handling of its own; the battle is not consulted and the
// result of changeChosen is ignored.
void ChangeDialog::acceptAutomatically(const Battle&, PlayerInput input, int position) {
    // The automatic choice is always position 2 or 3, which the answer takes.
    (void)input.changeChosen(position);
}

ChangeChain::ChangeChain(BattleState& state, BattleView& view, const GameOptions& options, Random& random,
                         TurnTimeBar& timeBar, Life& life, EventRaiser& raiser, BattleDistance& distance,
                         const TimerMaker& makeTimer, Listener listener)
    : state_(state),
      view_(view),
      options_(options),
      random_(random),
      timeBar_(timeBar),
      life_(life),
      raiser_(raiser),
      distance_(distance),
      listener_(std::move(listener)) {
    // dialogOpen switches this timer on; every tick switches it off again before it answers.
    autoChoice_ = makeTimer(BattleTimer::ChangeAutoChoice, 500, [this] { automaticChoiceTick(); });
}

void ChangeChain::reset() {
    choicePending_ = false;
    // Any fade still running from change compares its captured generation with this one and
    // returns without touching the state.
    ++generation_;
}

void ChangeChain::automaticChoiceTick() {
    // The dialog's automatic choice: the first living standby character.
    const BattleState& s = state_;
    for (int position = 2; position <= 3; ++position) {
        // Positions count from 1 within the team, so a position above the member count is skipped
        // even when its hp entry is positive.
        if (s.hp[1][s.slotAt(1, position)] > 0 && position <= s.teamState[1].members) {
            autoChoice_->setEnabled(false);
            if (dialog_.acceptAutomatically)
                dialog_.acceptAutomatically(position);
            else
                chosen(position);
            return;
        }
    }
    autoChoice_->setEnabled(false);
    // No living standby character: answering 0 leaves the choice to chosen, which only draws a
    // position when the front character has fallen.
    chosen(0);
}

void ChangeChain::step(int side) {
    BattleState& s = state_;
    if (s.changeRequests.asked[kComputer] || s.changeRequests.asked[kPlayer]) {
        start();
        return;
    }
    // Nothing left asked: the step is closed so the next request sets the phase up anew.
    s.changeRequests.stepOpen = false;
    listener_.queueStep(side == kPlayer ? Action::FightsBegin : Action::ChangeDoneTurnEnd);
}

void ChangeChain::start() {
    BattleState& s = state_;
    // The phase set-up runs once per change step; stepOpen stays true while both sides' requests
    // are served one after the other.
    if (!s.changeRequests.stepOpen && (s.changeRequests.asked[kPlayer] || s.changeRequests.asked[kComputer])) {
        s.battlePhase = kPhaseChange;
        view_.showPhase(kPhaseChange);
        TurnTimeBar& bar = timeBar_;
        bar.reset();
        bar.show();
        bar.start();
        listener_.figuresOut();
        s.changeRequests.stepOpen = true;
        s.playerMoveChoice = 0;
    }
    // The computer's request is served once the player's dialog closes and step is called again.
    if (s.changeRequests.asked[kPlayer])
        dialogOpen();
    else if (s.changeRequests.asked[kComputer])
        computerCheck();
}

void ChangeChain::dialogOpen() {
    // The request is cleared first so that re-entering start cannot open the dialog twice.
    state_.changeRequests.asked[kPlayer] = false;
    choicePending_ = true;
    if (dialog_.open) {
        dialog_.open();
        // With a dialog and no automatic play, the chain waits for the dialog's answer.
        if (!options_.autoPlay) return;
    }
    // Without a dialog, or with the player's side played automatically, the dialog's automatic
    // choice takes the first living standby character after half a second (the dialog shows
    // meanwhile).
    autoChoice_->setEnabled(true);
}

void ChangeChain::chosen(int position) {
    BattleState& s = state_;
    // One answer per dialog: a second click or a late automatic choice must not change twice
    // or continue the battle twice.
    if (!choicePending_) return;
    auto living = [&](int p) { return p <= s.teamState[1].members && s.hp[1][s.slotAt(1, p)] > 0; };
    if (position == 2 || position == 3) {
        if (!living(position)) return;  // a fallen standby character cannot be chosen
    } else if (s.hp[1][s.frontSlot(1)] < 1) {
        // Closed without a choice while the front character has fallen: one is drawn.
        const int r = random_.choose(2) + 1;
        // 5 - r is the other standby position; for example r = 3 with position 3 fallen tries 2,
        // and if both have fallen the answer becomes 0 and the dialog only closes.
        position = living(r) ? r : (living(5 - r) ? 5 - r : 0);
    } else {
        position = 0;  // a voluntary change given up
    }
    // Cleared only once an answer is accepted, so a click on a fallen standby character keeps the
    // dialog waiting.
    choicePending_ = false;
    if (position == 0) {
        dialogClose();
        return;
    }
    change(kPlayer, position, [this] { dialogClose(); });
}

void ChangeChain::dialogClose() {
    timeBar_.stop();
    // An `after` value other than these two leaves the chain stopped here.
    const int after = state_.changeRequests.after;
    if (after == kChangeAfterMove)
        step(kPlayer);
    else if (after == kChangeAfterFight)
        step(kComputer);
}

void ChangeChain::computerCheck() {
    BattleState& s = state_;
    // The first call queues the computer's check and clears its request; a later call, with no
    // request left, queues the computer's change itself.
    if (s.changeRequests.asked[kComputer]) {
        s.changeRequests.asked[kComputer] = false;
        listener_.queueStep(Action::ComputerChangeCheck);
    } else {
        listener_.queueStep(Action::ComputerChange);
    }
}

void ChangeChain::computerChooses() {
    const BattleState& s = state_;
    for (int position = 2; position <= 3; ++position) {
        // The computer takes its first living standby character; with none it closes without a
        // change.
        if (position <= s.teamState[2].members && s.hp[2][s.slotAt(2, position)] > 0) {
            change(kComputer, position, [this] { dialogClose(); });
            return;
        }
    }
    dialogClose();
}

void ChangeChain::change(int side, int position, std::function<void()> then) {
    // The scripts hear of the change before the figure fades out.
    raiser_.raise(PhaseEvent::FrontCharacterChange, side, RunMode::BothLit, {-side, 1, position});
    BattleView& view = view_;
    view.fadeFigure(side, true, [this, generation = generation_, side, position, then = std::move(then)] {
        if (generation != generation_) return;
        BattleState& st = state_;
        BattleView& v = view_;
        const PersonInfo* info = personInfo_;
        // The front slot and the chosen standby slot trade places in the slot order, and the
        // team's front slot follows.
        const int old = st.frontSlot(side);
        const int fresh = st.slotOrder[side][position];
        st.teamState[side].frontSlot = fresh;
        st.slotOrder[side][1] = fresh;
        st.slotOrder[side][position] = old;
        if (info) st.battleImage[side] = info->at(side, fresh, cell::personbig);
        // Only the computer's card back and labels are refreshed, both hp labels copied from its
        // current hp.
        if (side == kComputer) {
            if (info) v.showCardBack(side, fresh, personSkillText(*info, side, fresh));
            st.nameLabel[side][fresh] = st.name[side][fresh];
            st.hpLabel[side][fresh] = st.hp[side][fresh];
            st.cardPanelHp[side][fresh] = st.hp[side][fresh];
            v.showHp(side, fresh, st.hpLabel[side][fresh], st.cardPanelHp[side][fresh]);
        }
        life_.placeHpBar(side);
        // Setting the current distance quietly places the figures again for the new front
        // character.
        distance_.set(st.battleDistance, DistanceHook::Quiet);
        listener_.frontChanged(side);
        // Checked again because a reset may come between the fade-out and the fade-in.
        v.fadeFigure(side, false, [this, generation, then] {
            if (generation == generation_) then();
        });
    });
}

}  // namespace quorvel::battle
