#pragma once

#include <functional>
#include <string>

#include "battle/Battle.h"

namespace quorvel::battle {

// The outcome of an operation: empty when it was carried out (or, as the rules say, had nothing
// to do), else why it was refused, in words a script author or a bug report can act on.
struct [[nodiscard]] OpResult {
    std::string error;
    bool ok() const { return error.empty(); }
};

// What a script command, the computer opponent and the screen may ask of the battle. Every
// operation checks its arguments (side, battle position, card row, amounts) before anything
// happens, so a refused one raises no event and changes nothing.
class BattleOperations {
public:
    explicit BattleOperations(Battle& battle) : battle_(battle) {}

    // --- character life (script commands) -----------------------------------------------------
    // Direct damage through the pending-damage event.
    OpResult damage(int side, int amount, int position, EventCause cause = {});
    // Damage without the event (a vetoed kill turned into damage by a reacting script).
    OpResult damageWithoutEvent(int side, int amount, int position);
    OpResult heal(int side, int amount, int position, EventCause cause = {});
    OpResult kill(int side, int position, EventCause cause = {});
    // A position beyond the side's characters has nothing to revive.
    OpResult resurrect(int side, int position);

    // --- distance, messages, deck -------------------------------------------------------------
    // A distance change through the pending-distance event.
    OpResult moveTo(int distance);
    OpResult message(const std::string& text);
    OpResult recycleDeck();
    OpResult drawCards(int side, int count, std::function<void(int drawn)> done = nullptr);

    // --- cards --------------------------------------------------------------------------------
    OpResult discard(int side, int row);
    // Takes a card from the other side's hand into `side`'s.
    OpResult steal(int side, int row);
    // Brings a card (discarded, or an event card ahead of its turn) into `side`'s hand; `finish`
    // is the finish code its landing runs.
    OpResult returnToHand(int side, int row, SlideFinish finish);
    OpResult returnToHand(int side, int row, int finishCode);
    // The player's cards as the player's clicks handle them: play or take back, turn over in the
    // hand, turn over on the field.
    OpResult playerClick(int row);
    OpResult playerTurnInHand(int row);
    OpResult playerTurnOnField(int row);
    // The computer's cards: play from the hand, take back from the field, turn over on the field,
    // turn over in the hand (the computer opponent's plan).
    OpResult computerPlay(int row);
    OpResult computerUnplay(int row);
    OpResult computerTurnOnField(int row);
    OpResult computerTurnInHand(int row);
    // The computer opponent's plan for a hand card of `side`: the computer's card is turned over
    // now if asked and marked to play; the player's is marked for the automatic player to play as
    // it lies or to turn over first.
    OpResult markForPlay(int side, int row, bool turnFirst);

    // --- fight values, turn, hands, pictures, lamps (script commands) -------------------------
    // A side's total of the current fight step, which becomes its dice count.
    OpResult setFightTotal(int side, int total);
    // The damage of the current fight (the attacker's successes beyond the defender's).
    OpResult setFightDamage(int amount);
    // The turn counter, also shown on the turn display.
    OpResult setTurn(int turn);
    // The number of cards a side's hand is filled up to at each deal.
    OpResult setHandSize(int side, int size);
    // A side's portrait in the dice display (a path relative to the game folder), used the next
    // time the display is shown.
    OpResult setBattleImage(int side, const std::string& path);
    OpResult showSkillLamp(int side, SkillKind kind, int number, bool lit);
    // The fight totals computed again (the scripts are asked again) and shown.
    OpResult recomputeTotals();

    // --- the screen -----------------------------------------------------------------------------
    OpResult setPlayerMoveChoice(int choice);
    // The change dialog's answer: position 2 or 3, or 0 when closed without a choice.
    OpResult changeChosen(int position);

private:
    std::string checkSide(int side) const;
    std::string checkPosition(int position) const;
    std::string checkAmount(const char* what, int amount) const;
    std::string checkRow(int row) const;
    std::string checkCard(int row, int owner, int place) const;

    Battle& battle_;
};

}  // namespace quorvel::battle
