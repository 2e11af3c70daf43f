/*
 * Implements the script commands. Each checks its arguments through OperationChecks, combined with
 * first(), and returns the failed result before touching anything. Only then does it call the
 * battle, its board, life, totals, dice or one-step mover, or write a state field that later
 * battle steps read. The one-step card moves write the board's one-step row and hand-align word
 * before starting their timed move, so the words are in place when the move runs. The reactions
 * write into the innermost pending verdict that pendingVerdicts exposes and do nothing when none
 * is set.
 */
#include "battle/ScriptOperations.h"

#include <utility>

#include "battle/BoardLayout.h"
#include "battle/CardBoard.h"
#include "battle/CardOneSteps.h"
#include "battle/Dice.h"
#include "battle/DistanceHook.h"
#include "battle/Life.h"
#include "battle/Totals.h"

namespace quorvel::battle {

OpResult ScriptOperations::damage(int side, int amount, int position, EventCause cause) {
    // An amount of 0 or less returns success before any check, so even a bad side or position is
    // not reported.
    if (amount <= 0) return {};  // no damage: nothing happens, whatever else was asked
    // Uses checkAnnouncedPosition, not the checkPosition that kill and resurrect use, so the
    // accepted positions differ.
    if (auto r = first(checkSide(side), checkAnnouncedPosition(position), checkAmount("damage", amount)); !r.ok())
        return r;
    // Announce::Yes puts the damage through the pending-damage event, where scripts can veto it or
    // change it through vetoDamage and answerPendingDamage.
    battle_.life().damage(side, amount, position, Life::Announce::Yes, cause);
    return {};
}

OpResult ScriptOperations::damageWithoutEvent(int side, int amount, int position) {
    if (amount <= 0) return {};
    if (auto r = first(checkSide(side), checkAnnouncedPosition(position), checkAmount("damage", amount)); !r.ok())
        return r;
    // Announce::No passes no cause and keeps the pending-damage scripts from being asked.
    battle_.life().damage(side, amount, position, Life::Announce::No);
    return {};
}

OpResult ScriptOperations::heal(int side, int amount, int position, EventCause cause) {
    // Unlike damage, a heal of 0 or less is not skipped here; checkAmount alone decides whether it
    // is accepted.
    if (auto r = first(checkSide(side), checkAnnouncedPosition(position), checkAmount("heal", amount)); !r.ok())
        return r;
    battle_.life().heal(side, amount, position, cause);
    return {};
}

OpResult ScriptOperations::kill(int side, int position, EventCause cause) {
    if (auto r = first(checkSide(side), checkPosition(position)); !r.ok()) return r;
    battle_.life().kill(side, position, cause);
    return {};
}

OpResult ScriptOperations::resurrect(int side, int position) {
    if (auto r = first(checkSide(side), checkPosition(position)); !r.ok()) return r;
    // A position that passes checkPosition but lies beyond the team's members returns success and
    // revives nobody, e.g. position 3 with members 2.
    if (position > battle_.state().teamState[side].members) return {};
    battle_.life().resurrect(side, position);
    return {};
}

OpResult ScriptOperations::moveTo(int distance) {
    // The range is checked here rather than by OperationChecks. AskScripts sends the change
    // through the pending-distance event, unlike placeFiguresAgain's Quiet.
    if (distance < 1 || distance > 3) return {"distance " + std::to_string(distance) + " is not 1 to 3"};
    battle_.battleDistanceSet(distance, DistanceHook::AskScripts);
    return {};
}

OpResult ScriptOperations::message(const std::string& text) {
    battle_.battleMessageShow(text);
    return {};
}

OpResult ScriptOperations::recycleDeck() {
    battle_.board().battleDeckRecycle();
    return {};
}

OpResult ScriptOperations::drawCards(int side, int count, std::function<void(int)> done) {
    if (auto r = first(checkSide(side), checkAmount("card count", count)); !r.ok()) return r;
    // This explicit test refuses negative counts; a count of 0 passes and is handed on to
    // drawCards.
    if (count < 0) return {"card count " + std::to_string(count) + " is below 0"};
    battle_.board().drawCards(side, count, std::move(done));
    return {};
}

OpResult ScriptOperations::discard(int side, int row) {
    if (auto r = first(checkSide(side)); !r.ok()) return r;
    if (auto r = first(checkCard(row, side, kInHand)); !r.ok()) return r;
    battle_.board().cardDiscard(side, row);
    return {};
}

OpResult ScriptOperations::steal(int side, int row) {
    if (auto r = first(checkSide(side)); !r.ok()) return r;
    // The card must lie in the other side's hand. The taker picks the board call: the player takes
    // from the computer, or the reverse.
    if (auto r = first(checkCard(row, otherSide(side), kInHand)); !r.ok()) return r;
    if (side == kPlayer)
        battle_.board().cardStealComToUs(row);
    else
        battle_.board().cardStealUsToCom(row);
    return {};
}

OpResult ScriptOperations::returnToHand(int side, int row, SlideFinish finishCode) {
    if (auto r = first(checkSide(side), checkRow(row)); !r.ok()) return r;
    const int place = battle_.state().cards[row].place;
    // Only a discarded or out-of-play card can return; any other place is refused with its place
    // name.
    if (place != kDiscarded && place != kOutOfPlay)
        return {"card row " + std::to_string(row) + " is " + placeName(place) + ", not discarded or out of play"};
    battle_.board().cardReturnToHand(side, row, finishCode);
    return {};
}

OpResult ScriptOperations::playerClick(int row) {
    // Only the row is checked. Unlike PlayerInput::screenClick, there is no settled test and a
    // disabled card is not skipped.
    if (auto r = first(checkRow(row)); !r.ok()) return r;
    battle_.cardClick(row);
    return {};
}

OpResult ScriptOperations::playerTurnInHand(int row) {
    // Makes the same battle call as the player's hand turn-over button, without its enabled and
    // armed tests.
    if (auto r = first(checkCard(row, kPlayer, kInHand)); !r.ok()) return r;
    battle_.cardButtonClickin(row);
    return {};
}

OpResult ScriptOperations::playerTurnOnField(int row) {
    if (auto r = first(checkCard(row, kPlayer, kOnField)); !r.ok()) return r;
    battle_.cardButtonClickout(row);
    return {};
}

OpResult ScriptOperations::computerPlay(int row) {
    if (auto r = first(checkCard(row, kComputer, kInHand)); !r.ok()) return r;
    battle_.cardPlayCom(row);
    return {};
}

OpResult ScriptOperations::computerUnplay(int row) {
    if (auto r = first(checkCard(row, kComputer, kOnField)); !r.ok()) return r;
    battle_.cardUnplayCom(row);
    return {};
}

OpResult ScriptOperations::computerTurnOnField(int row) {
    if (auto r = first(checkCard(row, kComputer, kOnField)); !r.ok()) return r;
    // A field card is turned with cardFlip, while a hand card uses the board's flipFaces, as
    // markForPlay does too.
    battle_.cardFlip(row);
    return {};
}

OpResult ScriptOperations::computerTurnInHand(int row) {
    if (auto r = first(checkCard(row, kComputer, kInHand)); !r.ok()) return r;
    battle_.board().flipFaces(row);
    return {};
}

OpResult ScriptOperations::setFightTotal(int side, int total) {
    if (auto r = first(checkSide(side), checkAmount("total", total)); !r.ok()) return r;
    battle_.totals().setTotal(side, total);
    return {};
}

OpResult ScriptOperations::setFightDamage(int amount) {
    if (auto r = first(checkAmount("damage", amount)); !r.ok()) return r;
    // Written straight into the fight record, with no event and no redisplay.
    battle_.state().fightRecord.damage = amount;
    return {};
}

OpResult ScriptOperations::setTurn(int turn) {
    if (auto r = first(checkAmount("turn", turn)); !r.ok()) return r;
    // The value passes checkAmount and then a floor of 1, so turn 0 or below is refused. The new
    // number is shown at once.
    if (turn < 1) return {"turn " + std::to_string(turn) + " is below 1"};
    battle_.state().turnNumber = turn;
    battle_.view().showTurn(turn);
    return {};
}

OpResult ScriptOperations::setHandSize(int side, int size) {
    // A size below the cards in hand (even below 0) deals nothing; nothing else reads it.
    if (auto r = first(checkSide(side), checkAmount("hand size", size)); !r.ok()) return r;
    battle_.state().handLimit[side] = size;
    return {};
}

OpResult ScriptOperations::setBattleImage(int side, const std::string& path) {
    if (auto r = first(checkSide(side)); !r.ok()) return r;
    battle_.state().battleImage[side] = path;
    return {};
}

OpResult ScriptOperations::showSkillLamp(int side, SkillKind kind, int number, bool lit) {
    if (auto r = first(checkSide(side)); !r.ok()) return r;
    if (number < 1 || number > 4) return {"skill lamp " + std::to_string(number) + " is not 1 to 4"};
    // The computer's active-skill lamp returns success with nothing shown; every other kind is
    // shown for either side.
    if (kind == SkillKind::Active && side != kPlayer) return {};  // the computer's active skills have no lamp
    battle_.view().showSkillLamp(side, kind, number, lit);
    return {};
}

OpResult ScriptOperations::recomputeTotals() {
    // Computes before it shows, so the display holds the totals the scripts just produced.
    battle_.battleTotalsCompute();
    battle_.showTotals();
    return {};
}

// Stored as 1 or 0 in the state's integer flag.
void ScriptOperations::setCardPickArmed(bool armed) { battle_.state().cardPickArmed = armed ? 1 : 0; }

OpResult ScriptOperations::seize(int side, int row, SlideFinish finishCode) {
    if (auto r = first(checkSide(side)); !r.ok()) return r;
    if (auto r = first(checkCard(row, otherSide(side), kInHand)); !r.ok()) return r;
    // The side the card was taken from keeps the order word it had.
    const int victim = otherSide(side);
    // The victim's leaving order is read before the board's steal and written back after it, so
    // whatever the steal sets there is undone.
    const int order = battle_.board().leavingOrder(victim);
    if (side == kPlayer) {
        battle_.board().cardStealComToUs(row, finishCode);
        // Only the player's branch redraws the seized card as a hand card; the computer's branch
        // has no such call.
        battle_.board().cardShowAsHand(kPlayer, row);
    } else {
        battle_.board().cardStealUsToCom(row, finishCode);
    }
    battle_.board().setLeavingOrder(victim, order);
    return {};
}

OpResult ScriptOperations::stealFromPlayer(int row, HandAlignFinish alignWord, CardMoveAnswer after) {
    if (auto r = first(checkRow(row)); !r.ok()) return r;
    // The row and align word are written before the timed steal starts, so the later move and
    // alignments find them.
    battle_.board().setOneStepRow(kPlayer, row);
    battle_.board().setHandAlignFinish(kPlayer, alignWord);
    battle_.oneSteps().playerSteal(row, std::move(after));
    return {};
}

OpResult ScriptOperations::stealFromComputer(int row, HandAlignFinish alignWord, CardMoveAnswer after) {
    if (auto r = first(checkRow(row)); !r.ok()) return r;
    battle_.board().setHandAlignFinish(kComputer, alignWord);
    battle_.oneSteps().computerSteal(row, std::move(after));
    return {};
}

OpResult ScriptOperations::discardFromHand(int side, int row, HandAlignFinish alignWord, CardMoveAnswer after) {
    if (auto r = first(checkSide(side), checkRow(row)); !r.ok()) return r;
    if (side == kPlayer) {
        battle_.board().setOneStepRow(kPlayer, row);
        battle_.board().setHandAlignFinish(kPlayer, alignWord);
        battle_.oneSteps().playerDiscard(row, std::move(after));
    } else {
        battle_.board().setHandAlignFinish(kComputer, alignWord);
        battle_.oneSteps().computerDiscard(row, std::move(after));
    }
    return {};
}

OpResult ScriptOperations::revealComputerCard(int row, CardMoveAnswer after) {
    if (auto r = first(checkRow(row)); !r.ok()) return r;
    battle_.board().setOneStepRow(kComputer, row);
    battle_.oneSteps().reveal(row, std::move(after));
    return {};
}

OpResult ScriptOperations::returnToHand(int side, int row, int expectedPlace, SlideFinish finishCode,
                                        CardMoveAnswer after) {
    if (auto r = first(checkSide(side), checkRow(row)); !r.ok()) return r;
    // expectedPlace goes on to the one-step mover unchecked; only side and row are checked here.
    battle_.board().setOneStepRow(kComputer, row);
    battle_.oneSteps().returnToHand(side, row, expectedPlace, finishCode, std::move(after));
    return {};
}

OpResult ScriptOperations::drawOneCard(int side, SlideFinish finishCode, CardMoveAnswer after) {
    if (auto r = first(checkSide(side)); !r.ok()) return r;
    battle_.oneSteps().drawFromDeck(side, finishCode, std::move(after));
    return {};
}

OpResult ScriptOperations::seize(int side, int row, SlideFinish finishCode, HandAlignFinish victimAlignWord,
                                 std::function<void()> landed) {
    if (auto r = first(checkSide(side)); !r.ok()) return r;
    if (auto r = first(checkCard(row, otherSide(side), kInHand)); !r.ok()) return r;
    // The victim's align word is written before the inner seize starts the slide.
    battle_.board().setHandAlignFinish(otherSide(side), victimAlignWord);
    // Calls the three-argument seize, which runs the side and card checks again.
    const OpResult seized = seize(side, row, finishCode);
    // If afterSlideOf does not take the callback (it returns false), landed runs at once. Nothing
    // runs when the seize failed or landed is empty.
    if (seized.ok() && landed && !battle_.board().afterSlideOf(row, landed)) landed();
    return seized;
}

void ScriptOperations::rollSkillDice(std::function<void()> stopped) {
    // The skill rolls the totals as they stand, which a script of the same fight may have changed
    // since the strip showed them.
    battle_.totals().showChanged();
    battle_.dice().startCommandDice(std::move(stopped));
}

void ScriptOperations::computeSkillDice() { battle_.dice().commandResultCompute(); }

OpResult ScriptOperations::appendTotalsFormula(int issuer, int target, int source, const std::string& item) {
    if (auto r = first(checkSide(issuer), checkSide(target), checkSlot("formula source", source, 4)); !r.ok()) return r;
    battle_.totals().appendFormula(issuer, target, source, item);
    return {};
}

void ScriptOperations::placeFiguresAgain() {
    // Sets the distance to its current value with Quiet, so the figures are laid out again without
    // asking the scripts.
    battle_.battleDistanceSet(battle_.state().battleDistance, DistanceHook::Quiet);
}

// With nothing of their kind pending, the reactions have nothing to answer and do nothing.

void ScriptOperations::vetoDamage() {
    if (DamageVerdict* v = battle_.pendingVerdicts().damage) v->cancelled = true;
}

OpResult ScriptOperations::answerPendingDamage(std::optional<int> amount) {
    if (amount) {
        if (auto r = first(checkAmount("damage", *amount)); !r.ok()) return r;
    }
    if (DamageVerdict* v = battle_.pendingVerdicts().damage) {
        // The amount is checked only when given. Changed is set even without an amount, so the
        // answer counts as a change with the old amount kept.
        v->changed = true;
        if (amount) v->amount = *amount;
    }
    return {};
}

void ScriptOperations::vetoHeal() {
    if (HealVerdict* v = battle_.pendingVerdicts().heal) v->cancelled = true;
}

OpResult ScriptOperations::answerPendingHeal(std::optional<int> amount) {
    if (amount) {
        if (auto r = first(checkAmount("heal", *amount)); !r.ok()) return r;
    }
    if (HealVerdict* v = battle_.pendingVerdicts().heal) {
        v->changed = true;
        // As with damage: changed is always set, and the amount is replaced only when one was
        // given.
        if (amount) v->amount = *amount;
    }
    return {};
}

void ScriptOperations::vetoMove() {
    if (Veto* v = battle_.pendingVerdicts().distance) v->cancelled = true;
}

void ScriptOperations::vetoResurrect() {
    if (Veto* v = battle_.pendingVerdicts().resurrect) v->cancelled = true;
}

DamageVerdict ScriptOperations::pendingDamage() const {
    const DamageVerdict* v = battle_.pendingVerdicts().damage;
    // Returns a copy, so the caller's edits never reach the pending verdict; with none pending it
    // is default-constructed.
    return v ? *v : DamageVerdict{};
}

HealVerdict ScriptOperations::pendingHeal() const {
    const HealVerdict* v = battle_.pendingVerdicts().heal;
    return v ? *v : HealVerdict{};
}

OpResult ScriptOperations::cancelSideActions(int side) {
    if (auto r = first(checkSide(side)); !r.ok()) return r;
    // Only raises the side's flag; the battle's step reads it later.
    battle_.state().adjustments.actionsCancelled[side] = true;
    return {};
}

OpResult ScriptOperations::adjustMovePoints(int side, int change, bool replaces) {
    if (auto r = first(checkSide(side), checkAmount("move points", change)); !r.ok()) return r;
    // Each call replaces the side's earlier adjustment rather than adding to it: two calls of +1
    // leave {1, false}, not 2.
    battle_.state().adjustments.movePoints[side] = {change, replaces};
    return {};
}

OpResult ScriptOperations::adjustAbilityDice(int side, int change, bool replaces) {
    if (auto r = first(checkSide(side), checkAmount("ability dice", change)); !r.ok()) return r;
    battle_.state().adjustments.abilityDice[side] = {change, replaces};
    return {};
}

OpResult ScriptOperations::overrideMoveChoice(int side, bool overrides, int choice) {
    // The choice is checked only as an amount here, not against the 0 to 4 move-choice range that
    // PlayerInput enforces.
    if (auto r = first(checkSide(side), checkAmount("move choice", choice)); !r.ok()) return r;
    battle_.state().adjustments.moveOverride[side] = {overrides, choice};
    return {};
}

OpResult ScriptOperations::forceFirstAttacker(int side) {
    // Side 0 skips the side check because it means no forced attacker; any other value must pass
    // as a side.
    if (side != 0) {
        if (auto r = first(checkSide(side)); !r.ok()) return r;
    }
    battle_.state().adjustments.forcedFirstAttacker = side;
    return {};
}

OpResult ScriptOperations::setSkillLampLayer(int side, int slot, int skill, int layer, int value) {
    // Each index is checked with its own bound (slot 3, skill 8, layer 3) before the four-level
    // array is written.
    if (auto r = first(checkSide(side), checkSlot("slot", slot, 3), checkSlot("skill", skill, 8),
                       checkSlot("lamp layer", layer, 3));
        !r.ok())
        return r;
    battle_.state().skillLamp[side][slot][skill][layer] = value;
    return {};
}

}  // namespace quorvel::battle
