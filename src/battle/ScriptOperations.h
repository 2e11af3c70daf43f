#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "battle/OpResult.h"
#include "battle/OperationChecks.h"
#include "battle/SlideFinish.h"
#include "battle/Verdicts.h"

namespace quorvel::battle {

// What the script commands may ask of the battle. Every operation checks its arguments (side,
// battle position, card row, amounts) before anything happens, so a refused one raises no event
// and changes nothing. The other layers hold parts of their own: the event cards
// EventCardOperations, the screen PlayerInput, the match assembly MatchStartSteps.
class ScriptOperations : private OperationChecks {
public:
    explicit ScriptOperations(Battle& battle) : OperationChecks(battle) {}

    // --- character life (script commands) -----------------------------------------------------
    // Direct damage through the pending-damage event. An amount of 0 or less does nothing at all;
    // a position below 1 is announced and deals nothing; one above 3 is refused.
    OpResult damage(int side, int amount, int position, EventCause cause = {});
    // Damage without the event (a vetoed kill turned into damage by a reacting script).
    OpResult damageWithoutEvent(int side, int amount, int position);
    // A heal is announced whatever its amount; below position 1 it then heals nobody.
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
    // The player's cards as the player's clicks handle them: play or take back, turn over in the
    // hand, turn over on the field.
    OpResult playerClick(int row);
    OpResult playerTurnInHand(int row);
    OpResult playerTurnOnField(int row);
    // The computer's cards: play from the hand, take back from the field, turn over on the field,
    // turn over in the hand.
    OpResult computerPlay(int row);
    OpResult computerUnplay(int row);
    OpResult computerTurnOnField(int row);
    OpResult computerTurnInHand(int row);

    // --- fight values, turn, hands, pictures, lamps (script commands) -------------------------
    // A side's total of the current fight step, which becomes its dice count.
    OpResult setFightTotal(int side, int total);
    // The damage of the current fight (the attacker's successes beyond the defender's).
    OpResult setFightDamage(int amount);
    // The turn counter, also shown on the turn display.
    OpResult setTurn(int turn);
    // The number of cards a side's hand is filled up to at each deal; any 16-bit number.
    OpResult setHandSize(int side, int size);
    // A side's portrait in the dice display (a path relative to the game folder), used the next
    // time the display is shown.
    OpResult setBattleImage(int side, const std::string& path);
    OpResult showSkillLamp(int side, SkillKind kind, int number, bool lit);
    // The fight totals computed again (the scripts are asked again) and shown.
    OpResult recomputeTotals();

    // --- what the commands write between the battle's own steps -------------------------------
    // (the battle reads these where its steps go on)
    // A script's seize arms the player's cards for taking a card back off the field.
    void setCardPickArmed(bool armed);
    // A script's seize: the card goes into `side`'s hand as a steal takes it, but the hand it
    // leaves keeps the leaving order it had, and the player's seized card shows as a hand card;
    // `finishCode` runs when it lands.
    OpResult seize(int side, int row, SlideFinish finishCode);

    // --- script commands' card moves, dice and formulas --------------------------------------
    // Each takes what its step needs as parameters and writes the side's one-step row and
    // hand-align word at the call, as the commands always have: later alignments and hides still
    // read those words, so they stay written when the move itself waits for its timer.
    // The player's hand card to the computer's hand on the one-step timer; `alignWord` is the
    // player's hand's word when it has closed up.
    OpResult stealFromPlayer(int row, HandAlignFinish alignWord, CardMoveAnswer after);
    // The computer's hand card to the player's hand (its one-step row is the earlier reveal's).
    OpResult stealFromComputer(int row, HandAlignFinish alignWord, CardMoveAnswer after);
    // A hand card to the discard point; the player's card is the player's one-step row now, the
    // computer's was made so by the reveal that comes first.
    OpResult discardFromHand(int side, int row, HandAlignFinish alignWord, CardMoveAnswer after);
    // The computer's hand card shown face up on the one-step timer.
    OpResult revealComputerCard(int row, CardMoveAnswer after);
    // A card lying at `expectedPlace` into `side`'s hand on the one-step timer; it becomes the
    // computer's one-step row now, whichever side takes it. `after` hears true once the card has
    // landed.
    OpResult returnToHand(int side, int row, int expectedPlace, SlideFinish finishCode, CardMoveAnswer after);
    // One deck card into `side`'s hand on the one-step timer; `after` hears true once it has landed.
    OpResult drawOneCard(int side, SlideFinish finishCode, CardMoveAnswer after);
    // A seize whose victim's hand reports `victimAlignWord` when it has closed up; `landed` runs
    // once the seized card has landed.
    OpResult seize(int side, int row, SlideFinish finishCode, HandAlignFinish victimAlignWord,
                   std::function<void()> landed);
    // A skill's own dice; `stopped` runs when the display has stopped. Then its result is
    // computed into the skill-dice record.
    void rollSkillDice(std::function<void()> stopped);
    void computeSkillDice();
    // A script's item for `target`'s totals formula, in the list of `issuer`'s `source`.
    OpResult appendTotalsFormula(int issuer, int target, int source, const std::string& item);
    // The figures placed anew where they stand (their pictures changed).
    void placeFiguresAgain();

    // --- reactions to a pending event (script commands) ----------------------------------------
    void vetoDamage();
    // A reacting script answered the pending damage; `amount` replaces it when given.
    OpResult answerPendingDamage(std::optional<int> amount = std::nullopt);
    void vetoHeal();
    OpResult answerPendingHeal(std::optional<int> amount = std::nullopt);
    void vetoMove();
    void vetoResurrect();
    // The innermost pending damage or heal as the reacting scripts left it so far; an empty one
    // when none is pending.
    DamageVerdict pendingDamage() const;
    HealVerdict pendingHeal() const;
    // The side's card play and move choice count for nothing in the current step.
    OpResult cancelSideActions(int side);
    // A side's move points (or ability dice): the change to the total and whether it replaces
    // the total instead.
    OpResult adjustMovePoints(int side, int change, bool replaces);
    OpResult adjustAbilityDice(int side, int change, bool replaces);
    // A side's move choice taken from the script (`overrides`) instead of the cards and the strip.
    OpResult overrideMoveChoice(int side, bool overrides, int choice);
    // The side that attacks first this turn, 0 to leave it to the move values.
    OpResult forceFirstAttacker(int side);
    // One layer of a character's skill lamp: 1 lit, 2 and 3 the switch-off counters.
    OpResult setSkillLampLayer(int side, int slot, int skill, int layer, int value);
};

}  // namespace quorvel::battle
