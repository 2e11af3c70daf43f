#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "battle/OpResult.h"

namespace quorvel::battle {

// What a script command, the computer opponent and the screen may ask of the battle. Every
// operation checks its arguments (side, battle position, card row, amounts) before anything
// happens, so a refused one raises no event and changes nothing.
class BattleOperations {
public:
    explicit BattleOperations(Battle& battle) : battle_(battle) {}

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
    // The number of cards a side's hand is filled up to at each deal; any 16-bit number.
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

    // --- the player's own input on the screen -------------------------------------------------
    // The screen's rules are its own, not a command's: a disabled card ignores the mouse, and its
    // turn-over buttons answer only while the player's clicks are armed. A row that is no card of
    // this battle is refused.
    // The OK picture.
    void pressOk();
    // A click on a card widget.
    OpResult screenClick(int row);
    // A turn-over button of a card widget (in the hand or on the field).
    OpResult screenTurnOver(int row);
    // The position-tuning window holds the player's turn time while it is open.
    void stopTurnTime();
    void startTurnTime();

    // --- what the layers above write between the battle's own steps -----------------------------
    // (event cards and script commands; the battle reads these where its steps go on)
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
    OpResult stealFromPlayer(int row, HandAlignFinish alignWord, CardOneSteps::After after);
    // The computer's hand card to the player's hand (its one-step row is the earlier reveal's).
    OpResult stealFromComputer(int row, HandAlignFinish alignWord, CardOneSteps::After after);
    // A hand card to the discard point; the player's card is the player's one-step row now, the
    // computer's was made so by the reveal that comes first.
    OpResult discardFromHand(int side, int row, HandAlignFinish alignWord, CardOneSteps::After after);
    // The computer's hand card shown face up on the one-step timer.
    OpResult revealComputerCard(int row, CardOneSteps::After after);
    // A card lying at `expectedPlace` into `side`'s hand on the one-step timer; it becomes the
    // computer's one-step row now, whichever side takes it.
    OpResult returnToHand(int side, int row, int expectedPlace, SlideFinish finishCode, CardOneSteps::After after);
    // One deck card into `side`'s hand on the one-step timer.
    OpResult drawOneCard(int side, SlideFinish finishCode, CardOneSteps::After after);
    // A seize whose victim's hand reports `victimAlignWord` when it has closed up.
    OpResult seize(int side, int row, SlideFinish finishCode, HandAlignFinish victimAlignWord);
    // A skill's own dice; `stopped` runs when the display has stopped. Then its result is
    // computed into the skill-dice record.
    void rollSkillDice(std::function<void()> stopped);
    void computeSkillDice();
    // A script's item for `target`'s totals formula, in the list of `issuer`'s `source`.
    OpResult appendTotalsFormula(int issuer, int target, int source, const std::string& item);
    // The figures placed anew where they stand (their pictures changed).
    void placeFiguresAgain();
    // An event card of `side` written into its card row: its four faces, owner, hand place and
    // picture, unmarked and upright.
    OpResult writeEventCard(int side, int row, const std::array<CardFace, 2>& faces, const std::string& picture);
    // An event card has done its work: hidden and discarded where it lies.
    OpResult hideAsDiscarded(int row);
    // An event card is shown face up where it lies.
    OpResult showFaceUp(int row);
    // A played event card of `side` slides from the field to the discard point; `finishCode` runs
    // when it lands.
    OpResult consumeEventCard(int side, int row, SlideFinish finishCode);

    // --- the event cards' steps (they reach the battle only through these) ---------------------
    // A played event card takes over its slide onto the field: it lands with `finishCode`, and
    // the computer's hand, closing up behind it, waits for the card's steps.
    OpResult armEventCardSlide(int side, SlideFinish finishCode);
    // The player's event card has started its steps: the card clicks are off and the OK button
    // shows, so that the player can end the turn meanwhile.
    void openPlayerEventCard();
    // An event card of `side` has run its steps.
    OpResult eventCardFinished(int side);
    // An event card's sound, and the totals shown again after a holy water changed them.
    void playSound(Sound effect);
    void showTotals();
    // A draw card deals one deck card into `side`'s hand (a random row, then its face and
    // orientation, as every deal draws them); `finishCode` runs when it lands. Nothing is dealt
    // when the deck is empty.
    OpResult dealFromDeck(int side, SlideFinish finishCode);
    // A curse takes `side`'s hand card `row`: the side's one-step row and the word its hand
    // reports once closed up are written now; the taking itself comes at the curse's next tick.
    OpResult curseTakes(int side, int row, HandAlignFinish word);
    // The curse's tick on the card its one-step row holds at that moment (a card move in between
    // may have written another): the computer's card is shown, the side's card is discarded.
    // The discard checks the row, not where the card lies.
    OpResult revealOneStepCard(int side);
    OpResult discardOneStepCard(int side);
    // A turn's event card, already written into `row`, joins `side`'s hand at once.
    OpResult placeInHand(int side, int row);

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

    // --- scripted events raised by the script layer itself -------------------------------------
    // The arguments the next event's scripts see; cleared when they have run.
    void setEventArguments(std::vector<int> arguments);
    void clearEventArguments();
    // One layer of a character's skill lamp: 1 lit, 2 and 3 the switch-off counters.
    OpResult setSkillLampLayer(int side, int slot, int skill, int layer, int value);

private:
    std::string checkSide(int side) const;
    std::string checkPosition(int position) const;
    std::string checkAnnouncedPosition(int position) const;
    std::string checkAmount(const char* what, int amount) const;
    std::string checkRow(int row) const;
    std::string checkCard(int row, int owner, int place) const;
    std::string checkSlot(const char* what, int value, int last) const;

    Battle& battle_;
};

// Whether the pointer over a card shows its face marker and turn-over button: only the player's
// own enabled hand and field cards, while the player's clicks are armed.
bool cardHoverable(const BattleState& state, int row);

}  // namespace quorvel::battle
