/*
 * Each operation first checks its side and row with first(checkSide, checkRow) and returns the
 * first failure untouched. Otherwise it returns an empty OpResult after writing the battle state's
 * card rows, asking the card board for slides, deals and alignments, or calling the view, the turn
 * flow or a ScriptOperations made on the spot. A curse is split in two: curseTakes stores the
 * side's one-step row, and revealOneStepCard or discardOneStepCard read that row back at a later
 * tick and check it again.
 */
#include "battle/EventCardOperations.h"
#include "battle/BoardLayout.h"
#include "battle/CardBoard.h"
#include "battle/ScriptOperations.h"
#include "battle/TurnFlow.h"

namespace quorvel::battle {

OpResult EventCardOperations::writeEventCard(int side, int row, const std::array<CardFace, 2>& faces,
                                             const std::string& picture) {
    if (auto r = first(checkSide(side), checkRow(row)); !r.ok()) return r;
    BattleState& s = battle_.state();
    CardRecord& card = s.cards[row];
    card.upper = faces[0];
    card.lower = faces[1];
    card.owner = side;
    card.place = kInHand;
    card.picture = picture;
    card.mark = kMarkNone;
    // Rotation 1 is stored with the card, and showFaceUp and hideAsDiscarded later pass the stored
    // rotation on to the view.
    s.cardRotation[row] = 1;
    return {};
}

OpResult EventCardOperations::hideAsDiscarded(int row) {
    if (auto r = first(checkRow(row)); !r.ok()) return r;
    BattleState& s = battle_.state();
    // The card is marked invisible and drawn hidden first, and only then does the board's place
    // for the row change to discarded.
    s.cardVisible[row] = false;
    battle_.view().showCard(row, CardLook::Hidden, s.cardRotation[row]);
    s.cards.setPlace(row, kDiscarded);
    return {};
}

OpResult EventCardOperations::showFaceUp(int row) {
    if (auto r = first(checkRow(row)); !r.ok()) return r;
    BattleState& s = battle_.state();
    s.cardVisible[row] = true;
    battle_.view().showCard(row, CardLook::FaceUp, s.cardRotation[row]);
    return {};
}

OpResult EventCardOperations::consumeEventCard(int side, int row, SlideFinish finishCode) {
    if (auto r = first(checkSide(side), checkRow(row)); !r.ok()) return r;
    BattleState& s = battle_.state();
    CardBoard& board = battle_.board();
    // The side's field count drops by one before the slide starts, so the count already leaves out
    // the card that is moving away.
    board.setFieldCount(side, s.fieldCount[side] - 1);
    // Only the player's field records the leaving card's order and is closed up below; the
    // computer's field is left as it is here.
    if (side == kPlayer) board.setLeavingOrder(kPlayer, s.cards[row].order);
    board.slide(row, kDeckPoint, finishCode);
    // The player's card played last lies last in the row; the others close up without it.
    if (side == kPlayer) board.alignField(kPlayer, nullptr, row);
    return {};
}

OpResult EventCardOperations::armEventCardSlide(int side, SlideFinish finishCode) {
    if (auto r = first(checkSide(side)); !r.ok()) return r;
    battle_.board().setRunningSlideFinish(finishCode);
    // The EventCardWaits word is written for the computer's hand only; the player's hand keeps
    // whatever finish it had.
    if (side == kComputer) battle_.board().setHandAlignFinish(kComputer, HandAlignFinish::EventCardWaits);
    return {};
}

void EventCardOperations::openPlayerEventCard() {
    // Card clicks are switched off before the OK button is shown, so a click cannot start another
    // card while this one runs.
    battle_.turnFlow().armClicks(false);
    battle_.view().showOkButton(true, false);
}

OpResult EventCardOperations::eventCardFinished(int side) {
    if (auto r = first(checkSide(side)); !r.ok()) return r;
    battle_.eventCardFinished(side);
    return {};
}

void EventCardOperations::playSound(Sound effect) { battle_.playSound(effect); }

void EventCardOperations::showTotals() { battle_.showTotals(); }

OpResult EventCardOperations::dealFromDeck(int side, SlideFinish finishCode) {
    if (auto r = first(checkSide(side)); !r.ok()) return r;
    CardBoard& board = battle_.board();
    // Row 0 means no card. With deckCardsLeft at 0 no row is picked, so 0 is used; if the board
    // itself picks 0, nothing is dealt either. Both cases still return success.
    const int row = battle_.state().deckCardsLeft > 0 ? board.pickDeckRow() : 0;
    if (row != 0) board.cardDealFromDeck(side, row, finishCode);
    return {};
}

OpResult EventCardOperations::curseTakes(int side, int row, HandAlignFinish word) {
    if (auto r = first(checkSide(side), checkRow(row)); !r.ok()) return r;
    battle_.board().setHandAlignFinish(side, word);
    battle_.board().setOneStepRow(side, row);
    return {};
}

OpResult EventCardOperations::revealOneStepCard(int side) {
    if (auto r = first(checkSide(side)); !r.ok()) return r;
    // The row is read only at tick time and checked again, because the stored row may have been
    // rewritten since curseTakes ran.
    const int row = battle_.board().oneStepRow(side);
    if (auto r = first(checkRow(row)); !r.ok()) return r;
    battle_.board().cardReveal(row);
    return {};
}

OpResult EventCardOperations::discardOneStepCard(int side) {
    if (auto r = first(checkSide(side)); !r.ok()) return r;
    const int row = battle_.board().oneStepRow(side);
    if (auto r = first(checkRow(row)); !r.ok()) return r;
    battle_.board().cardDiscard(side, row);
    return {};
}

// A temporary ScriptOperations on the same battle does the work, and its result is returned
// unchanged.
OpResult EventCardOperations::recycleDeck() { return ScriptOperations(battle_).recycleDeck(); }

OpResult EventCardOperations::heal(int side, int amount, int position) {
    return ScriptOperations(battle_).heal(side, amount, position);
}

OpResult EventCardOperations::placeInHand(int side, int row) {
    if (auto r = first(checkSide(side), checkRow(row)); !r.ok()) return r;
    battle_.board().cardPlaceInHand(side, row);
    return {};
}

}  // namespace quorvel::battle
