/*
 * Routes the screen's input to the battle. Each entry point first checks that the scheduler is not
 * inside an instant, then checks its row or value. It then forwards the input to the battle, the
 * change chain or the time bar. Card input that the screen's rules ignore returns an empty result,
 * not an error.
 */
#include "battle/PlayerInput.h"

#include <stdexcept>

#include "platform/Scheduler.h"
#include "battle/ChangeChain.h"
#include "battle/TurnTimeBar.h"

namespace quorvel::battle {

void PlayerInput::settled() const {
    // The window bars the player's input while scripts work on its thread; one that got past would
    // act on a battle whose command is half done.
    if (battle_.scheduler().inInstant())
        throw std::logic_error("the player's input reached the battle half-way through a script's command");
}

OpResult PlayerInput::setPlayerMoveChoice(int choice) {
    settled();
    if (choice < kMoveNone || choice > kMoveChange) return {"move choice " + std::to_string(choice) + " is not 0 to 4"};
    battle_.setPlayerMoveChoice(choice);
    return {};
}

OpResult PlayerInput::changeChosen(int position) {
    settled();
    if (position != 0 && position != 2 && position != 3)
        return {"change position " + std::to_string(position) + " is not 2, 3 or 0 (no choice)"};
    battle_.changeChain().chosen(position);
    return {};
}

void PlayerInput::pressOk() {
    settled();
    battle_.bnokClick();
}

OpResult PlayerInput::screenClick(int row) {
    settled();
    if (auto r = first(checkRow(row)); !r.ok()) return r;
    // A disabled card swallows the click: the result is success, not an error, so the screen does
    // not report it.
    if (!battle_.state().cardEnabled[row]) return {};
    battle_.cardClick(row);
    return {};
}

OpResult PlayerInput::screenTurnOver(int row) {
    settled();
    if (auto r = first(checkRow(row)); !r.ok()) return r;
    // A disabled card ignores its corner buttons too.
    const BattleState& s = battle_.state();
    // A computer's card, or any press while cardClickArmed is not 1, is ignored in the same way.
    if (!s.cardEnabled[row] || s.cards[row].owner != kPlayer || s.cardClickArmed != 1) return {};
    const int place = s.cards[row].place;
    // Only hand and field cards have turn-over buttons; a card anywhere else does nothing.
    if (place == kInHand)
        battle_.cardButtonClickin(row);
    else if (place == kOnField)
        battle_.cardButtonClickout(row);
    return {};
}

void PlayerInput::stopTurnTime() {
    settled();
    battle_.timeBar().stop();
}

void PlayerInput::startTurnTime() {
    settled();
    battle_.timeBar().start();
}

// Uses the same tests as screenTurnOver's gate plus a row range check of 1 to cardRows.last, and
// answers false where the operations would refuse.
bool cardHoverable(const BattleState& s, int row) {
    if (row < 1 || row > s.cardRows.last || !s.cardEnabled[row] || s.cardClickArmed != 1) return false;
    const int place = s.cards[row].place;
    return s.cards[row].owner == kPlayer && (place == kInHand || place == kOnField);
}

}  // namespace quorvel::battle
