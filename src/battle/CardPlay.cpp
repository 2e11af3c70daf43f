/*
 * Moves cards between hand and field for both sides and keeps the side totals in step with each
 * move. A move finishes any running slide, changes the card's place, and counts its upper face
 * into Totals with sign +1 or -1. It records the leaving order, gives the card the next hand or
 * field number, updates both counts, slides it, and closes up hand and field. cardChangeEvents
 * then raises the phase's card-change scripts and recomputes the fight totals. The player's moves
 * also gate clicks through the Listener and show the totals.
 */
#include "battle/CardPlay.h"

#include <utility>

#include "battle/ActionCards.h"

namespace quorvel::battle {

CardPlay::CardPlay(BattleState& state, BattleView& view, CardBoard& board, Totals& totals, FightTotals& fightTotals,
                   EventRaiser& raiser, Listener listener, LayerHooks& hooks)
    : state_(state),
      view_(view),
      board_(board),
      totals_(totals),
      fightTotals_(fightTotals),
      raiser_(raiser),
      listener_(std::move(listener)),
      hooks_(hooks) {}

// A played or taken-back card slides from where it lies to `to`; nothing follows its landing (a
// played event card's steps take the landing over).
void CardPlay::slideTo(int row, CardPosition to) {
    board_.slide(row, to, SlideFinish::None);
    view_.playSound(Sound::CardMove);
}

// The face value takes the sign, so taking back a face of value 3 counts -3; what the side counts
// is judged from the phase's use and the battle distance.
void CardPlay::countFace(int side, CardFace face, int sign) {
    totals_.countFace(side, cardKindOf(face.kind), sign * face.value, fightUse(side, state_.battlePhase),
                      state_.battleDistance);
}

void CardPlay::cardChangeEvents() {
    // The attack phases raise one event for the attacker and one for the defender, the move phase
    // a single event with both sides on, any other phase none.
    switch (state_.battlePhase) {
        case kPhasePlayerAttacks:
            raiser_.raise(PhaseEvent::CardChangeAttacker, kPlayer, RunMode::OwnOn);
            raiser_.raise(PhaseEvent::CardChangeDefender, kComputer, RunMode::OwnOn);
            break;
        case kPhaseComputerAttacks:
            raiser_.raise(PhaseEvent::CardChangeAttacker, kComputer, RunMode::OwnOn);
            raiser_.raise(PhaseEvent::CardChangeDefender, kPlayer, RunMode::OwnOn);
            break;
        case kPhaseMove:
            raiser_.raise(PhaseEvent::CardChangeMove, kPlayer, RunMode::BothOn);
            break;
        default:
            break;
    }
    // Fight totals are recomputed after the events whatever the phase, so they include anything
    // the scripts changed.
    fightTotals_.compute();
}

void CardPlay::cardClick(int row) {
    BattleState& s = state_;
    CardTable& t = s.cards;
    const FaceKind upper = t[row].upper.kind;
    const EventCardKind eventKind = eventCardKind(upper);
    // An event card that cannot be used in this phase ignores the click, before the arming check
    // is even made.
    if (eventKind != EventCardKind::None && !eventCardUsable(eventKind, s.battlePhase)) return;
    const bool armed = s.cardClickArmed == 1 || s.cardPickArmed == 1;
    if (!armed || t[row].owner != kPlayer) return;
    const int place = t[row].place;
    if (place == kInHand) {
        // The slide still running is finished before this card's place and order numbers change.
        board_.finishRunningSlide();
        t.setPlace(row, kOnField);
        countFace(kPlayer, {upper, t[row].upper.value}, +1);
        listener_.armClicks(false);
        view_.showCard(row, CardLook::FaceUp, s.cardRotation[row]);
        // The leaving order takes the card's old hand number before it is renumbered; the next
        // field number puts it last on the field.
        board_.setLeavingOrder(kPlayer, t[row].order);
        board_.setFieldCount(kPlayer, s.fieldCount[kPlayer] + 1);
        board_.setHandCount(kPlayer, s.handCount[kPlayer] - 1);
        t[row].order = ++s.handOrder[kPlayer].field;
        board_.alignField(kPlayer, nullptr, row);
        slideTo(row, board_.playTarget(kPlayer));
        board_.setHandAlignFinish(kPlayer, HandAlignFinish::CardPlayed);
        board_.alignHand(kPlayer, nullptr);
        // A played event card stops here. Clicks are not rearmed on settling, and neither the
        // card-change events nor the totals run, leaving the event's hooks to carry on.
        if (eventKind != EventCardKind::None) {
            listener_.rearmWhenSettled(false);
            hooks_.each([row](BattleHooks& h) { h.eventCardPlayed(kPlayer, row); });
            return;
        }
        listener_.rearmWhenSettled(true);
        cardChangeEvents();
        totals_.show();
        return;
    }
    if (place == kOnField) {
        board_.finishRunningSlide();
        t.setPlace(row, kInHand);
        countFace(kPlayer, {upper, t[row].upper.value}, -1);
        listener_.armClicks(false);
        // As in playing, the old field number is recorded as leaving before the card takes the
        // next hand number and becomes last in the hand.
        board_.setLeavingOrder(kPlayer, t[row].order);
        t[row].order = ++s.handOrder[kPlayer].hand;
        board_.setFieldCount(kPlayer, s.fieldCount[kPlayer] - 1);
        board_.setHandCount(kPlayer, s.handCount[kPlayer] + 1);
        slideTo(row, board_.handTarget(kPlayer));
        board_.makeRoomInHand(kPlayer, row, false);
        board_.alignField(kPlayer, nullptr, row);
        listener_.rearmWhenSettled(true);
        cardChangeEvents();
        totals_.show();
    }
}

void CardPlay::cardButtonClickin(int row) {
    // Turning over on the press only swaps the faces and plays the sound; the counts change on the
    // release, in cardButtonClickout.
    board_.flipFaces(row);
    view_.playSound(Sound::CardTurn);
}

void CardPlay::cardButtonClickout(int row) {
    flipCounted(kPlayer, row);
    totals_.show();
}

void CardPlay::cardPlayCom(int row) {
    BattleState& s = state_;
    CardTable& t = s.cards;
    // Only a computer card in its hand can be played; any other row is ignored.
    if (t[row].place != kInHand || t[row].owner != kComputer) return;
    board_.finishRunningSlide();
    const FaceKind upper = t[row].upper.kind;
    t.setPlace(row, kOnField);
    countFace(kComputer, {upper, t[row].upper.value}, +1);
    board_.setLeavingOrder(kComputer, t[row].order);
    t[row].order = ++s.handOrder[kComputer].field;
    board_.setFieldCount(kComputer, s.fieldCount[kComputer] + 1);
    board_.setHandCount(kComputer, s.handCount[kComputer] - 1);
    t.setMark(row, kMarkComputerPlayed);
    // The field closes up, then the hand closes its gap; its finish word lets the play go on.
    board_.alignField(
        kComputer, [this] { board_.alignHand(kComputer, nullptr); }, row);
    slideTo(row, board_.playTarget(kComputer));
    board_.setHandAlignFinish(kComputer, HandAlignFinish::CardPlayed);
    // Unlike the player's play, a usable event card still lets the card-change events run after
    // its hooks, and no totals are shown here.
    if (eventCardUsable(eventCardKind(upper), s.battlePhase)) {
        hooks_.each([row](BattleHooks& h) { h.eventCardPlayed(kComputer, row); });
    }
    cardChangeEvents();
}

void CardPlay::cardUnplayCom(int row) {
    BattleState& s = state_;
    CardTable& t = s.cards;
    if (t[row].place != kOnField || t[row].owner != kComputer) return;
    board_.finishRunningSlide();
    t.setPlace(row, kInHand);
    // The stored upper face is passed whole, where cardClick rebuilds it from the kind read before
    // the move.
    countFace(kComputer, t[row].upper, -1);
    board_.setLeavingOrder(kComputer, t[row].order);
    t[row].order = ++s.handOrder[kComputer].hand;
    board_.setFieldCount(kComputer, s.fieldCount[kComputer] - 1);
    board_.setHandCount(kComputer, s.handCount[kComputer] + 1);
    t.setMark(row, kMarkNone);
    const CardPosition to = board_.handTarget(kComputer);
    board_.cardShowAsHand(kComputer, row);
    slideTo(row, to);
    board_.makeRoomInHand(kComputer, row, false);
    board_.alignField(kComputer, nullptr, row);
    cardChangeEvents();
}

// The computer's flip counts like the player's but shows no totals.
void CardPlay::cardFlip(int row) { flipCounted(kComputer, row); }

void CardPlay::flipCounted(int side, int row) {
    board_.flipFaces(row);
    view_.playSound(Sound::CardTurn);
    const CardTable& t = state_.cards;
    // After the swap the new upper face is counted in and the old one, now below, counted out: a
    // Sword 3 over a Defence 2 adds Defence 2 and removes Sword 3.
    countFace(side, t[row].upper, +1);
    countFace(side, t[row].lower, -1);
    cardChangeEvents();
}

}  // namespace quorvel::battle
