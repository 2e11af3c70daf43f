/*
 * Moves cards between hand and field for both sides and keeps the fight totals in step with each
 * move. A play or take-back sets the card's place and order, updates the board's hand and field
 * counts, slides the card and adds or removes its upper face through countFace; cardChangeEvents
 * then raises the card-change script events for the phase and recomputes both totals.
 * cardButtonClickout and cardFlip swap a card's faces and move the count from the old upper face
 * to the new one, while cardButtonClickin only swaps them. The player's handlers also show the
 * totals and tell the turn flow whether to rearm clicks.
 */
#include "battle/ActionCards.h"
#include "battle/Battle.h"

namespace quorvel::battle {

namespace {


// A played or taken-back card slides from where it lies to `to`; nothing follows its landing (a
// played event card's steps take the landing over).
void slideTo(Battle& battle, int row, CardPosition to) {
    battle.board().slide(row, to, code(SlideFinish::None));
    // The slide starts before the sound, and no finish step follows the landing.
    battle.playSound(Sound::CardMove);
}
}  // namespace

// sign multiplies the face value, so +1 counts a face into the side's totals and -1 takes it back
// out; the use comes from the side and the current phase, and the current distance is passed
// along.
void Battle::countFace(int side, CardFace face, int sign) {
    totals_.countFace(side, cardKindOf(face.kind), sign * face.value, fightUse(side, state_.battlePhase),
                      state_.battleDistance);
}

// In an attack step each side gets its own attacker or defender event, and in the move step one
// event is raised for the player with both sides on; any other phase raises nothing, yet the
// totals are recomputed in every case.
void Battle::cardChangeEvents() {
    switch (state_.battlePhase) {
        case kPhasePlayerAttacks:
            raise(PhaseEvent::CardChangeAttacker, kPlayer, RunMode::OwnOn);
            raise(PhaseEvent::CardChangeDefender, kComputer, RunMode::OwnOn);
            break;
        case kPhaseComputerAttacks:
            raise(PhaseEvent::CardChangeAttacker, kComputer, RunMode::OwnOn);
            raise(PhaseEvent::CardChangeDefender, kPlayer, RunMode::OwnOn);
            break;
        case kPhaseMove:
            raise(PhaseEvent::CardChangeMove, kPlayer, RunMode::BothOn);
            break;
        default:
            break;
    }
    battleTotalsCompute();
}

// An event card not usable in this phase is refused first; then a click needs either arm flag and
// a player's card. A card in hand is played, a card on the field taken back, and any other place
// does nothing.
void Battle::cardClick(int row) {
    BattleState& s = state_;
    CardTable& t = s.cards;
    const FaceKind upper = t[row].upper.kind;
    const EventCardKind eventKind = eventCardKind(upper);
    if (eventKind != EventCardKind::None && !eventCardUsable(eventKind, s.battlePhase)) return;
    const bool armed = s.cardClickArmed == 1 || s.cardPickArmed == 1;
    if (!armed || t[row].owner != kPlayer) return;
    const int place = t[row].place;
    if (place == kInHand) {
        // Completes any slide still running before this card's place and counts change.
        board_->finishRunningSlide();
        t.setPlace(row, kOnField);
        countFace(kPlayer, {upper, t[row].upper.value}, +1);
        s.cardClickArmed = 0;
        view_.showCard(row, CardLook::FaceUp, s.cardRotation[row]);
        // The board gets the card's old order before the card takes the next field order, so the
        // hand can close the gap it leaves.
        board_->setLeavingOrder(kPlayer, t[row].order);
        board_->setFieldCount(kPlayer, s.fieldCount[kPlayer] + 1);
        board_->setHandCount(kPlayer, s.handCount[kPlayer] - 1);
        t[row].order = ++s.handOrder[kPlayer].field;
        board_->alignField(kPlayer, nullptr, row);
        slideTo(*this, row, board_->playTarget(kPlayer));
        board_->setHandAlignFinish(kPlayer, code(HandAlignFinish::CardPlayed));
        board_->alignHand(kPlayer, nullptr);
        // A played event card skips the card-change events and totals; rearmWhenSettled(false)
        // keeps clicks off while the hooks run its steps.
        if (eventKind != EventCardKind::None) {
            flow_->rearmWhenSettled(false);
            eachHook([row](BattleHooks& h) { h.eventCardPlayed(kPlayer, row); });
            return;
        }
        flow_->rearmWhenSettled(true);
        cardChangeEvents();
        showTotals();
        return;
    }
    if (place == kOnField) {
        board_->finishRunningSlide();
        t.setPlace(row, kInHand);
        countFace(kPlayer, {upper, t[row].upper.value}, -1);
        s.cardClickArmed = 0;
        board_->setLeavingOrder(kPlayer, t[row].order);
        t[row].order = ++s.handOrder[kPlayer].hand;
        board_->setFieldCount(kPlayer, s.fieldCount[kPlayer] - 1);
        board_->setHandCount(kPlayer, s.handCount[kPlayer] + 1);
        // On a take-back the card slides first and the field closes up after; no hand-align finish
        // word is set.
        slideTo(*this, row, board_->handTarget(kPlayer));
        board_->alignField(kPlayer, nullptr, row);
        flow_->rearmWhenSettled(true);
        cardChangeEvents();
        showTotals();
    }
}

void Battle::cardButtonClickin(int row) {
    board_->flipFaces(row);
    playSound(Sound::CardTurn);
}

void Battle::cardButtonClickout(int row) {
    board_->flipFaces(row);
    playSound(Sound::CardTurn);
    const CardTable& t = state_.cards;
    countFace(kPlayer, t[row].upper, +1);
    countFace(kPlayer, t[row].lower, -1);
    cardChangeEvents();
    showTotals();
}

// Checks no arm flag: any computer card in hand is played and counted, and only an event card
// usable in this phase is passed to the hooks. Totals are recomputed but not shown.
void Battle::cardPlayCom(int row) {
    BattleState& s = state_;
    CardTable& t = s.cards;
    if (t[row].place != kInHand || t[row].owner != kComputer) return;
    board_->finishRunningSlide();
    const FaceKind upper = t[row].upper.kind;
    t.setPlace(row, kOnField);
    countFace(kComputer, {upper, t[row].upper.value}, +1);
    board_->setLeavingOrder(kComputer, t[row].order);
    t[row].order = ++s.handOrder[kComputer].field;
    board_->setFieldCount(kComputer, s.fieldCount[kComputer] + 1);
    board_->setHandCount(kComputer, s.handCount[kComputer] - 1);
    t.setMark(row, kMarkComputerPlayed);
    // The field closes up, then the hand closes its gap; its finish word lets the play go on.
    board_->alignField(kComputer, [this] { board_->alignHand(kComputer, nullptr); }, row);
    slideTo(*this, row, board_->playTarget(kComputer));
    board_->setHandAlignFinish(kComputer, code(HandAlignFinish::CardPlayed));
    if (eventCardUsable(eventCardKind(upper), s.battlePhase)) {
        eachHook([row](BattleHooks& h) { h.eventCardPlayed(kComputer, row); });
    }
    cardChangeEvents();
}

void Battle::cardUnplayCom(int row) {
    BattleState& s = state_;
    CardTable& t = s.cards;
    if (t[row].place != kOnField || t[row].owner != kComputer) return;
    board_->finishRunningSlide();
    t.setPlace(row, kInHand);
    // Removes the upper face, which is the one counted while the card lay on the field, since a
    // flip moves the count with the faces.
    countFace(kComputer, t[row].upper, -1);
    board_->setLeavingOrder(kComputer, t[row].order);
    t[row].order = ++s.handOrder[kComputer].hand;
    board_->setFieldCount(kComputer, s.fieldCount[kComputer] - 1);
    board_->setHandCount(kComputer, s.handCount[kComputer] + 1);
    t.setMark(row, kMarkNone);
    const CardPosition to = board_->handTarget(kComputer);
    // The card takes the hand's look before it slides there.
    board_->cardShowAsHand(kComputer, row);
    slideTo(*this, row, to);
    board_->alignField(kComputer, nullptr, row);
    cardChangeEvents();
}

// The computer's flip: like cardButtonClickout it moves the count from the old upper face to the
// new one, but it shows no totals.
void Battle::cardFlip(int row) {
    board_->flipFaces(row);
    playSound(Sound::CardTurn);
    const CardTable& t = state_.cards;
    countFace(kComputer, t[row].upper, +1);
    countFace(kComputer, t[row].lower, -1);
    cardChangeEvents();
}

}  // namespace quorvel::battle
