/*
 * Checks each request against the battle's rules and then hands it to the battle or one of its
 * parts (life, board, one-card steps, totals, dice, time bar, view). Every check returns an empty
 * string when it passes and a readable message when it fails. `first` turns a set of checks into
 * an `OpResult` holding the first message, or an empty result meaning success. Requests that write
 * state directly (hand limit, adjustments, event arguments, lamps) only store values; the reaction
 * answers write into whichever verdict is pending at the moment and do nothing otherwise.
 */
#include "battle/BattleOperations.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

#include "battle/BoardLayout.h"

namespace quorvel::battle {

namespace {
// Names a place code for error messages; any code not listed, including unknown ones, reads "out
// of play".
std::string placeName(int place) {
    switch (place) {
        case kInHand: return "in the hand";
        case kOnField: return "on the field";
        case kDiscarded: return "discarded";
        case kInDeck: return "in the deck";
        default: return "out of play";
    }
}
// Any side other than the player reads as the computer's, so callers check the side before
// building a message with it.
std::string sideName(int side) { return side == kPlayer ? "the player's" : "the computer's"; }

// The first error of several checks.
template <typename... S>
OpResult first(const S&... errors) {
    // All checks are already evaluated as arguments; the first non-empty one in argument order
    // wins, e.g. side 5 with damage 40000 reports only the side.
    for (const std::string* e : {&errors...})
        if (!e->empty()) return {*e};
    // An empty result is success.
    return {};
}
}  // namespace

// Only the two side codes pass.
std::string BattleOperations::checkSide(int side) const {
    if (side == kPlayer || side == kComputer) return {};
    return "side " + std::to_string(side) + " is neither 1 (the player) nor 2 (the computer)";
}

std::string BattleOperations::checkPosition(int position) const {
    if (position >= 1 && position <= 3) return {};
    return "battle position " + std::to_string(position) + " is not 1 to 3";
}

std::string BattleOperations::checkAmount(const char* what, int amount) const {
    // The amount must fit a signed 16-bit value: -32768 passes, 40000 fails.
    if (amount >= std::numeric_limits<std::int16_t>::min() && amount <= std::numeric_limits<std::int16_t>::max()) return {};
    return std::string(what) + " " + std::to_string(amount) + " is outside -32768 to 32767";
}

std::string BattleOperations::checkRow(int row) const {
    // Card rows count from 1 up to `cardRows.last`.
    const int rows = battle_.state().cardRows.last;
    if (row >= 1 && row <= rows) return {};
    return "card row " + std::to_string(row) + " is not a card of this battle (1 to " + std::to_string(rows) + ")";
}

std::string BattleOperations::checkCard(int row, int owner, int place) const {
    // The row is checked first so the table is never indexed outside its rows.
    if (std::string e = checkRow(row); !e.empty()) return e;
    const CardTable& t = battle_.state().cards;
    // Owner and place must both match.
    if (t[row].owner == owner && t[row].place == place) return {};
    return "card row " + std::to_string(row) + " is not " + sideName(owner) + " card " + placeName(place);
}

// Only an upper bound: 0 and negative positions pass here, unlike `checkPosition`, which demands 1
// to 3.
std::string BattleOperations::checkAnnouncedPosition(int position) const {
    if (position <= 3) return {};
    return "battle position " + std::to_string(position) + " is above 3";
}

OpResult BattleOperations::damage(int side, int amount, int position, EventCause cause) {
    // Returns success before any check, so a zero or negative amount passes even with an invalid
    // side or position.
    if (amount <= 0) return {};  // no damage: nothing happens, whatever else was asked
    if (auto r = first(checkSide(side), checkAnnouncedPosition(position), checkAmount("damage", amount)); !r.ok())
        return r;
    // Announces the damage; `damageWithoutEvent` below passes `Announce::No` and takes no cause.
    battle_.life().damage(side, amount, position, Life::Announce::Yes, cause);
    return {};
}

OpResult BattleOperations::damageWithoutEvent(int side, int amount, int position) {
    if (amount <= 0) return {};
    if (auto r = first(checkSide(side), checkAnnouncedPosition(position), checkAmount("damage", amount)); !r.ok())
        return r;
    battle_.life().damage(side, amount, position, Life::Announce::No);
    return {};
}

// Unlike damage, no early return: a zero or negative heal within range is passed on to
// `life().heal`.
OpResult BattleOperations::heal(int side, int amount, int position, EventCause cause) {
    if (auto r = first(checkSide(side), checkAnnouncedPosition(position), checkAmount("heal", amount)); !r.ok())
        return r;
    battle_.life().heal(side, amount, position, cause);
    return {};
}

OpResult BattleOperations::kill(int side, int position, EventCause cause) {
    if (auto r = first(checkSide(side), checkPosition(position)); !r.ok()) return r;
    battle_.life().kill(side, position, cause);
    return {};
}

OpResult BattleOperations::resurrect(int side, int position) {
    if (auto r = first(checkSide(side), checkPosition(position)); !r.ok()) return r;
    // A position beyond the team's member count is not an error; nothing is resurrected and
    // success is returned.
    if (position > battle_.state().teamState[side].members) return {};
    battle_.life().resurrect(side, position);
    return {};
}

OpResult BattleOperations::moveTo(int distance) {
    // The range is checked here so the caller gets a message; a script veto through `AskScripts`
    // still returns success.
    if (distance < 1 || distance > 3) return {"distance " + std::to_string(distance) + " is not 1 to 3"};
    battle_.battleDistanceSet(distance, DistanceHook::AskScripts);
    return {};
}

OpResult BattleOperations::message(const std::string& text) {
    battle_.battleMessageShow(text);
    return {};
}

OpResult BattleOperations::recycleDeck() {
    battle_.board().battleDeckRecycle();
    return {};
}

OpResult BattleOperations::drawCards(int side, int count, std::function<void(int)> done) {
    // The 16-bit check runs before the negative check, so -40000 reports the range and -3 reports
    // "below 0".
    if (auto r = first(checkSide(side), checkAmount("card count", count)); !r.ok()) return r;
    if (count < 0) return {"card count " + std::to_string(count) + " is below 0"};
    battle_.board().drawCards(side, count, std::move(done));
    return {};
}

OpResult BattleOperations::discard(int side, int row) {
    // Separate calls, so the card check is only built once the side has passed.
    if (auto r = first(checkSide(side)); !r.ok()) return r;
    if (auto r = first(checkCard(row, side, kInHand)); !r.ok()) return r;
    battle_.board().cardDiscard(side, row);
    return {};
}

OpResult BattleOperations::steal(int side, int row) {
    if (auto r = first(checkSide(side)); !r.ok()) return r;
    // A side steals from the other side's hand; the player takes from the computer through
    // `cardStealComToUs`.
    if (auto r = first(checkCard(row, otherSide(side), kInHand)); !r.ok()) return r;
    if (side == kPlayer) battle_.board().cardStealComToUs(row);
    else battle_.board().cardStealUsToCom(row);
    return {};
}

OpResult BattleOperations::returnToHand(int side, int row, SlideFinish finishCode) {
    if (auto r = first(checkSide(side), checkRow(row)); !r.ok()) return r;
    const int place = battle_.state().cards[row].place;
    // Only a discarded or out-of-play card may return; a card in hand, on the field or in the deck
    // is refused with its place named.
    if (place != kDiscarded && place != kOutOfPlay)
        return {"card row " + std::to_string(row) + " is " + placeName(place) + ", not discarded or out of play"};
    battle_.board().cardReturnToHand(side, row, finishCode);
    return {};
}

OpResult BattleOperations::playerClick(int row) {
    if (auto r = first(checkRow(row)); !r.ok()) return r;
    // No enabled check here, unlike `screenClick`.
    battle_.cardClick(row);
    return {};
}

OpResult BattleOperations::playerTurnInHand(int row) {
    if (auto r = first(checkCard(row, kPlayer, kInHand)); !r.ok()) return r;
    battle_.cardButtonClickin(row);
    return {};
}

OpResult BattleOperations::playerTurnOnField(int row) {
    if (auto r = first(checkCard(row, kPlayer, kOnField)); !r.ok()) return r;
    battle_.cardButtonClickout(row);
    return {};
}

OpResult BattleOperations::computerPlay(int row) {
    if (auto r = first(checkCard(row, kComputer, kInHand)); !r.ok()) return r;
    battle_.cardPlayCom(row);
    return {};
}

OpResult BattleOperations::computerUnplay(int row) {
    if (auto r = first(checkCard(row, kComputer, kOnField)); !r.ok()) return r;
    battle_.cardUnplayCom(row);
    return {};
}

OpResult BattleOperations::computerTurnOnField(int row) {
    if (auto r = first(checkCard(row, kComputer, kOnField)); !r.ok()) return r;
    battle_.cardFlip(row);
    return {};
}

OpResult BattleOperations::computerTurnInHand(int row) {
    if (auto r = first(checkCard(row, kComputer, kInHand)); !r.ok()) return r;
    // A card in the computer's hand is turned through the board's face flip; on the field
    // `cardFlip` is used instead.
    battle_.board().flipFaces(row);
    return {};
}

OpResult BattleOperations::markForPlay(int side, int row, bool turnFirst) {
    if (auto r = first(checkSide(side)); !r.ok()) return r;
    if (auto r = first(checkCard(row, side, kInHand)); !r.ok()) return r;
    CardTable& t = battle_.state().cards;
    if (side == kComputer) {
        // For the computer the faces are turned now and the card marked as chosen; for the player
        // the wish to turn is only recorded in the mark.
        if (turnFirst) battle_.board().flipFaces(row);
        t.setMark(row, kMarkComputerChosen);
    } else {
        t.setMark(row, turnFirst ? kMarkAutoTurnFirst : kMarkAutoAsItLies);
    }
    return {};
}

OpResult BattleOperations::setPlayerMoveChoice(int choice) {
    if (choice < kMoveNone || choice > kMoveChange) return {"move choice " + std::to_string(choice) + " is not 0 to 4"};
    battle_.setPlayerMoveChoice(choice);
    return {};
}

OpResult BattleOperations::changeChosen(int position) {
    // 0 stands for no choice; position 1 is refused.
    if (position != 0 && position != 2 && position != 3)
        return {"change position " + std::to_string(position) + " is not 2, 3 or 0 (no choice)"};
    battle_.changeChain().chosen(position);
    return {};
}

// No checks: the OK button press is forwarded as is.
void BattleOperations::pressOk() { battle_.bnokClick(); }

OpResult BattleOperations::screenClick(int row) {
    if (auto r = first(checkRow(row)); !r.ok()) return r;
    // A disabled card gives success with no effect.
    if (!battle_.state().cardEnabled[row]) return {};
    battle_.cardClick(row);
    return {};
}

OpResult BattleOperations::screenTurnOver(int row) {
    if (auto r = first(checkRow(row)); !r.ok()) return r;
    // A disabled card ignores its corner buttons too.
    const BattleState& s = battle_.state();
    // Acts only on an enabled player card while `cardClickArmed` is 1; a card in any place other
    // than hand or field is ignored.
    if (!s.cardEnabled[row] || s.cards[row].owner != kPlayer || s.cardClickArmed != 1) return {};
    const int place = s.cards[row].place;
    if (place == kInHand) battle_.cardButtonClickin(row);
    else if (place == kOnField) battle_.cardButtonClickout(row);
    return {};
}

void BattleOperations::stopTurnTime() { battle_.timeBar().stop(); }

void BattleOperations::startTurnTime() { battle_.timeBar().start(); }

// Same conditions as `screenTurnOver`, plus a row bound, returning false instead of an error.
bool cardHoverable(const BattleState& s, int row) {
    if (row < 1 || row > s.cardRows.last || !s.cardEnabled[row] || s.cardClickArmed != 1) return false;
    const int place = s.cards[row].place;
    return s.cards[row].owner == kPlayer && (place == kInHand || place == kOnField);
}

OpResult BattleOperations::setFightTotal(int side, int total) {
    if (auto r = first(checkSide(side), checkAmount("total", total)); !r.ok()) return r;
    battle_.totals().setTotal(side, total);
    return {};
}

OpResult BattleOperations::setFightDamage(int amount) {
    // Written straight into the fight record; negative amounts within range are kept.
    if (auto r = first(checkAmount("damage", amount)); !r.ok()) return r;
    battle_.state().fightRecord.damage = amount;
    return {};
}

OpResult BattleOperations::setTurn(int turn) {
    if (auto r = first(checkAmount("turn", turn)); !r.ok()) return r;
    // A turn must be at least 1; the turn shown on screen is updated with the number.
    if (turn < 1) return {"turn " + std::to_string(turn) + " is below 1"};
    battle_.state().turnNumber = turn;
    battle_.view().showTurn(turn);
    return {};
}

OpResult BattleOperations::setHandSize(int side, int size) {
    // A size below the cards in hand (even below 0) deals nothing; nothing else reads it.
    if (auto r = first(checkSide(side), checkAmount("hand size", size)); !r.ok()) return r;
    // Stored unchecked against the cards already in hand.
    battle_.state().handLimit[side] = size;
    return {};
}

OpResult BattleOperations::setBattleImage(int side, const std::string& path) {
    if (auto r = first(checkSide(side)); !r.ok()) return r;
    battle_.state().battleImage[side] = path;
    return {};
}

OpResult BattleOperations::showSkillLamp(int side, SkillKind kind, int number, bool lit) {
    if (auto r = first(checkSide(side)); !r.ok()) return r;
    if (number < 1 || number > 4) return {"skill lamp " + std::to_string(number) + " is not 1 to 4"};
    // Returns success without showing anything.
    if (kind == SkillKind::Active && side != kPlayer) return {};  // the computer's active skills have no lamp
    battle_.view().showSkillLamp(side, kind, number, lit);
    return {};
}

OpResult BattleOperations::recomputeTotals() {
    battle_.battleTotalsCompute();
    battle_.showTotals();
    return {};
}

// Generic 1-to-`last` check used for formula sources, slots, skills and lamp layers.
std::string BattleOperations::checkSlot(const char* what, int value, int last) const {
    if (value >= 1 && value <= last) return {};
    return std::string(what) + " " + std::to_string(value) + " is not 1 to " + std::to_string(last);
}

void BattleOperations::setCardPickArmed(bool armed) {
    // Stored as 1 or 0.
    battle_.state().cardPickArmed = armed ? 1 : 0;
}

OpResult BattleOperations::seize(int side, int row, SlideFinish finishCode) {
    if (auto r = first(checkSide(side)); !r.ok()) return r;
    if (auto r = first(checkCard(row, otherSide(side), kInHand)); !r.ok()) return r;
    // The side the card was taken from keeps the order word it had.
    const int victim = otherSide(side);
    // The victim's order word is read before the steal and written back after it, so whatever the
    // steal does to it is undone.
    const int order = battle_.board().leavingOrder(victim);
    if (side == kPlayer) {
        battle_.board().cardStealComToUs(row, finishCode);
        // Only the player's new card is shown as a hand card here.
        battle_.board().cardShowAsHand(kPlayer, row);
    } else {
        battle_.board().cardStealUsToCom(row, finishCode);
    }
    battle_.board().setLeavingOrder(victim, order);
    return {};
}

OpResult BattleOperations::stealFromPlayer(int row, HandAlignFinish alignWord, CardOneSteps::After after) {
    if (auto r = first(checkRow(row)); !r.ok()) return r;
    // Only the row is checked, not its owner or place; the one-step row and align word are set
    // before the steps start.
    battle_.board().setOneStepRow(kPlayer, row);
    battle_.board().setHandAlignFinish(kPlayer, alignWord);
    battle_.oneSteps().playerSteal(row, std::move(after));
    return {};
}

OpResult BattleOperations::stealFromComputer(int row, HandAlignFinish alignWord, CardOneSteps::After after) {
    if (auto r = first(checkRow(row)); !r.ok()) return r;
    battle_.board().setHandAlignFinish(kComputer, alignWord);
    battle_.oneSteps().computerSteal(row, std::move(after));
    return {};
}

OpResult BattleOperations::discardFromHand(int side, int row, HandAlignFinish alignWord, CardOneSteps::After after) {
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

OpResult BattleOperations::revealComputerCard(int row, CardOneSteps::After after) {
    if (auto r = first(checkRow(row)); !r.ok()) return r;
    battle_.board().setOneStepRow(kComputer, row);
    battle_.oneSteps().reveal(row, std::move(after));
    return {};
}

// Unlike the first `returnToHand`, the card's place is not checked here; `expectedPlace` is passed
// on to the one-card steps.
OpResult BattleOperations::returnToHand(int side, int row, int expectedPlace, SlideFinish finishCode,
                                        CardOneSteps::After after) {
    if (auto r = first(checkSide(side), checkRow(row)); !r.ok()) return r;
    battle_.board().setOneStepRow(kComputer, row);
    battle_.oneSteps().returnToHand(side, row, expectedPlace, finishCode, std::move(after));
    return {};
}

OpResult BattleOperations::drawOneCard(int side, SlideFinish finishCode, CardOneSteps::After after) {
    if (auto r = first(checkSide(side)); !r.ok()) return r;
    battle_.oneSteps().drawFromDeck(side, finishCode, std::move(after));
    return {};
}

OpResult BattleOperations::seize(int side, int row, SlideFinish finishCode, HandAlignFinish victimAlignWord) {
    if (auto r = first(checkSide(side)); !r.ok()) return r;
    if (auto r = first(checkCard(row, otherSide(side), kInHand)); !r.ok()) return r;
    // The victim's align word is set, then the shorter `seize` runs, which repeats the side and
    // card checks.
    battle_.board().setHandAlignFinish(otherSide(side), victimAlignWord);
    return seize(side, row, finishCode);
}

void BattleOperations::rollSkillDice(std::function<void()> stopped) {
    // No checks; `stopped` is handed on to the dice.
    battle_.dice().startCommandDice(std::move(stopped));
}

void BattleOperations::computeSkillDice() { battle_.dice().commandResultCompute(); }

OpResult BattleOperations::appendTotalsFormula(int issuer, int target, int source, const std::string& item) {
    // Both sides are checked, and the source must be 1 to 4.
    if (auto r = first(checkSide(issuer), checkSide(target), checkSlot("formula source", source, 4)); !r.ok()) return r;
    battle_.totals().appendFormula(issuer, target, source, item);
    return {};
}

void BattleOperations::placeFiguresAgain() {
    // Sets the current distance again with the quiet hook, so no script is asked and the distance
    // is shown anew.
    battle_.battleDistanceSet(battle_.state().battleDistance, DistanceHook::Quiet);
}

// Overwrites the row's record directly: deck, hand and field counts are untouched, the rotation is
// reset to 1 and the mark cleared; `faces[0]` becomes the upper face.
OpResult BattleOperations::writeEventCard(int side, int row, const std::array<CardFace, 2>& faces, const std::string& picture) {
    if (auto r = first(checkSide(side), checkRow(row)); !r.ok()) return r;
    BattleState& s = battle_.state();
    CardRecord& card = s.cards[row];
    card.upper = faces[0];
    card.lower = faces[1];
    card.owner = side;
    card.place = kInHand;
    card.picture = picture;
    card.mark = kMarkNone;
    s.cardRotation[row] = 1;
    return {};
}

OpResult BattleOperations::hideAsDiscarded(int row) {
    if (auto r = first(checkRow(row)); !r.ok()) return r;
    BattleState& s = battle_.state();
    s.cardVisible[row] = false;
    // The card is hidden before its place becomes discarded; nothing slides.
    battle_.view().showCard(row, CardLook::Hidden, s.cardRotation[row]);
    s.cards.setPlace(row, kDiscarded);
    return {};
}

OpResult BattleOperations::showFaceUp(int row) {
    if (auto r = first(checkRow(row)); !r.ok()) return r;
    BattleState& s = battle_.state();
    s.cardVisible[row] = true;
    battle_.view().showCard(row, CardLook::FaceUp, s.cardRotation[row]);
    return {};
}

OpResult BattleOperations::consumeEventCard(int side, int row, SlideFinish finishCode) {
    if (auto r = first(checkSide(side), checkRow(row)); !r.ok()) return r;
    BattleState& s = battle_.state();
    CardBoard& board = battle_.board();
    // The field count drops by one; for the player the leaving order is taken from the card before
    // it slides to the deck point with `finishCode`.
    board.setFieldCount(side, s.fieldCount[side] - 1);
    if (side == kPlayer) board.setLeavingOrder(kPlayer, s.cards[row].order);
    board.slide(row, kDeckPoint, finishCode);
    // The player's card played last lies last in the row; the others close up without it.
    if (side == kPlayer) board.alignField(kPlayer, nullptr, row);
    return {};
}

OpResult BattleOperations::armEventCardSlide(int side, SlideFinish finishCode) {
    if (auto r = first(checkSide(side)); !r.ok()) return r;
    // Only the running slide's finish code is set; for the computer its hand also waits with
    // `EventCardWaits`.
    battle_.board().setRunningSlideFinish(finishCode);
    if (side == kComputer) battle_.board().setHandAlignFinish(kComputer, HandAlignFinish::EventCardWaits);
    return {};
}

void BattleOperations::openPlayerEventCard() {
    // Clearing `cardClickArmed` makes `screenTurnOver` and `cardHoverable` ignore every card until
    // it is armed again.
    battle_.state().cardClickArmed = 0;
    battle_.view().showOkButton(true, false);
}

OpResult BattleOperations::eventCardFinished(int side) {
    if (auto r = first(checkSide(side)); !r.ok()) return r;
    battle_.eventCardFinished(side);
    return {};
}

void BattleOperations::playSound(Sound effect) { battle_.playSound(effect); }

void BattleOperations::showTotals() { battle_.showTotals(); }

OpResult BattleOperations::dealFromDeck(int side, SlideFinish finishCode) {
    if (auto r = first(checkSide(side)); !r.ok()) return r;
    CardBoard& board = battle_.board();
    // When the deck count is zero or no row is picked, nothing is dealt and success is still
    // returned.
    const int row = battle_.state().deckCardsLeft > 0 ? board.pickDeckRow() : 0;
    if (row != 0) board.cardDealFromDeck(side, row, finishCode);
    return {};
}

OpResult BattleOperations::curseTakes(int side, int row, HandAlignFinish word) {
    if (auto r = first(checkSide(side), checkRow(row)); !r.ok()) return r;
    // Only records the align word and the one-step row; no card moves.
    battle_.board().setHandAlignFinish(side, word);
    battle_.board().setOneStepRow(side, row);
    return {};
}

OpResult BattleOperations::revealOneStepCard(int side) {
    if (auto r = first(checkSide(side)); !r.ok()) return r;
    // Uses the row stored earlier through `setOneStepRow`; a stored row outside the card rows
    // gives an error.
    const int row = battle_.board().oneStepRow(side);
    if (auto r = first(checkRow(row)); !r.ok()) return r;
    battle_.board().cardReveal(row);
    return {};
}

OpResult BattleOperations::discardOneStepCard(int side) {
    if (auto r = first(checkSide(side)); !r.ok()) return r;
    const int row = battle_.board().oneStepRow(side);
    if (auto r = first(checkRow(row)); !r.ok()) return r;
    battle_.board().cardDiscard(side, row);
    return {};
}

OpResult BattleOperations::placeInHand(int side, int row) {
    if (auto r = first(checkSide(side), checkRow(row)); !r.ok()) return r;
    battle_.board().cardPlaceInHand(side, row);
    return {};
}

// With nothing of their kind pending, the reactions have nothing to answer and do nothing.
void BattleOperations::vetoDamage() {
    // Only the cancel flag is set; the amount is left as it was.
    if (DamageVerdict* v = battle_.pendingVerdicts().damage) v->cancelled = true;
}

OpResult BattleOperations::answerPendingDamage(std::optional<int> amount) {
    // An amount is checked even when no damage is pending. Without an amount the verdict is marked
    // changed and keeps its own amount.
    if (amount) {
        if (auto r = first(checkAmount("damage", *amount)); !r.ok()) return r;
    }
    if (DamageVerdict* v = battle_.pendingVerdicts().damage) {
        v->changed = true;
        if (amount) v->amount = *amount;
    }
    return {};
}

void BattleOperations::vetoHeal() {
    if (HealVerdict* v = battle_.pendingVerdicts().heal) v->cancelled = true;
}

OpResult BattleOperations::answerPendingHeal(std::optional<int> amount) {
    if (amount) {
        if (auto r = first(checkAmount("heal", *amount)); !r.ok()) return r;
    }
    if (HealVerdict* v = battle_.pendingVerdicts().heal) {
        v->changed = true;
        if (amount) v->amount = *amount;
    }
    return {};
}

void BattleOperations::vetoMove() {
    if (Veto* v = battle_.pendingVerdicts().distance) v->cancelled = true;
}

void BattleOperations::vetoResurrect() {
    if (Veto* v = battle_.pendingVerdicts().resurrect) v->cancelled = true;
}

DamageVerdict BattleOperations::pendingDamage() const {
    const DamageVerdict* v = battle_.pendingVerdicts().damage;
    // Returns a copy, or a default verdict when no damage is pending.
    return v ? *v : DamageVerdict{};
}

HealVerdict BattleOperations::pendingHeal() const {
    const HealVerdict* v = battle_.pendingVerdicts().heal;
    return v ? *v : HealVerdict{};
}

OpResult BattleOperations::cancelSideActions(int side) {
    if (auto r = first(checkSide(side)); !r.ok()) return r;
    // Only the flag is stored.
    battle_.state().adjustments.actionsCancelled[side] = true;
    return {};
}

OpResult BattleOperations::adjustMovePoints(int side, int change, bool replaces) {
    if (auto r = first(checkSide(side), checkAmount("move points", change)); !r.ok()) return r;
    // The change and whether it replaces the value are stored together.
    battle_.state().adjustments.movePoints[side] = {change, replaces};
    return {};
}

OpResult BattleOperations::adjustAbilityDice(int side, int change, bool replaces) {
    if (auto r = first(checkSide(side), checkAmount("ability dice", change)); !r.ok()) return r;
    battle_.state().adjustments.abilityDice[side] = {change, replaces};
    return {};
}

OpResult BattleOperations::overrideMoveChoice(int side, bool overrides, int choice) {
    // The choice is only range-checked as 16 bits, not against the move choice codes as in
    // `setPlayerMoveChoice`.
    if (auto r = first(checkSide(side), checkAmount("move choice", choice)); !r.ok()) return r;
    battle_.state().adjustments.moveOverride[side] = {overrides, choice};
    return {};
}

OpResult BattleOperations::forceFirstAttacker(int side) {
    // 0 skips the side check and is stored as is.
    if (side != 0) {
        if (auto r = first(checkSide(side)); !r.ok()) return r;
    }
    battle_.state().adjustments.forcedFirstAttacker = side;
    return {};
}

void BattleOperations::setEventArguments(std::vector<int> arguments) {
    battle_.state().phaseEventArgs = std::move(arguments);
}

void BattleOperations::clearEventArguments() {
    // Leaves a single 0 argument rather than an empty list.
    battle_.state().phaseEventArgs.assign(1, 0);
}

OpResult BattleOperations::setSkillLampLayer(int side, int slot, int skill, int layer, int value) {
    // Slot must be 1 to 3, skill 1 to 8, lamp layer 1 to 3; the first failing check is reported.
    if (auto r = first(checkSide(side), checkSlot("slot", slot, 3), checkSlot("skill", skill, 8), checkSlot("lamp layer", layer, 3));
        !r.ok())
        return r;
    // The value itself is not checked.
    battle_.state().skillLamp[side][slot][skill][layer] = value;
    return {};
}

}  // namespace quorvel::battle
