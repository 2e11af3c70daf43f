/*
 * Moves the battle's card rows between the deck, the hands, the fields and the discard point,
 * writing BattleState and telling BattleView what to show and play. Only one slide runs at a time
 * and is known by a token. Landing it places the card, runs its SlideFinish code, then runs
 * whatever afterRunningSlide queued; the codes the board does not handle itself go to the
 * listener. Dealing is a chain of timers: dealCheck chooses whose turn it is, that side's dealer
 * deals one card, and the card's DealNext landing re-enables dealCheck. Counts such as handCount
 * must change before a target is computed, because handTarget reads them.
 */
#include "battle/CardBoard.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "battle/ActionCards.h"
#include "battle/BoardLayout.h"
#include "battle/SlideFinish.h"
#include "battle/SortedHand.h"

namespace quorvel::battle {

CardBoard::CardBoard(BattleState& state, BattleView& view, Random& random, TimerMaker makeTimer, Listener listener)
    : state_(state), view_(view), random_(random), makeTimer_(std::move(makeTimer)), listener_(std::move(listener)) {
    // Each deal timer ticks every 10 ms and only forwards to its handler; the deal moves from one
    // timer to the next by enabling one and disabling another.
    dealCheck_ = makeTimer_(BattleTimer::DealCheck, 10, [this] { dealCheckTick(); });
    dealerUs_ = makeTimer_(BattleTimer::DealerUs, 10, [this] { dealerTick(kPlayer); });
    dealerCom_ = makeTimer_(BattleTimer::DealerComputer, 10, [this] { dealerTick(kComputer); });
}

void CardBoard::reset() {
    // Every completion wrapped by current() before this compares against the old generation and
    // does nothing. Clearing the token makes a late slideLanded mismatch. nextToken_ keeps
    // counting, so an old landing can never match a new slide.
    ++generation_;
    slideToken_ = 0;
    afterSlide_ = nullptr;
    aligning_ = 0;
    collectDone_ = nullptr;
    drawDone_ = nullptr;
}

void CardBoard::clearWords() {
    dealTurn_ = {};
    collectSide_ = 0;
    collectLanded_ = 0;
    oneStepRow_ = {};
    handAlignFinish_ = {};
    leavingOrder_ = {};
}

// startSlide and slideSteps read slideFrom, not cardPos, so this must run before either when the
// slide should start where the card lies.
void CardBoard::markSlideStart(int row) {
    BattleState& s = state_;
    s.cards[row].slideFrom = {s.cardPos[row].left, s.cardPos[row].top};
}

// Each axis becomes a per-tick step of a twelfth of the distance, cut toward zero: 2400 twips
// gives 200, -2400 gives -200, and 100 gives 8.
std::pair<int, int> CardBoard::slideSteps(int row, CardPosition to) const {
    const double x0 = state_.cards[row].slideFrom.left;
    const double y0 = state_.cards[row].slideFrom.top;
    return {slideStep(to.left - x0), slideStep(to.top - y0)};
}


// Faces are indexed 1..kFaceCount, so entry 0 of limitOf is left untouched.
void CardBoard::stageDeckSet(int stageEntry) {
    const StageDeck deck = stageDeck(stageEntry);
    state_.deckTally.size = deck.size;
    for (int f = 1; f <= kFaceCount; ++f) state_.deckTally.limitOf[f] = deck.limits[f];
}

// Two passes: count the rows in the deck, then walk to the pick-th one. The walk treats choose's
// result as 1-based, so with rows 2, 5 and 7 in the deck a pick of 2 returns row 5.
int CardBoard::pickDeckRow() {
    // One draw over the rows that are in the deck, each equally likely.
    const BattleState& s = state_;
    const int deck = s.deckSize();
    int inDeck = 0;
    for (int row = 1; row <= deck; ++row)
        if (s.cards[row].place == kInDeck) ++inDeck;
    if (inDeck == 0) return 0;
    int pick = random_.choose(inDeck);
    for (int row = 1; row <= deck; ++row) {
        if (s.cards[row].place != kInDeck) continue;
        if (--pick == 0) return row;
    }
    return 0;
}

void CardBoard::cardDealFromDeck(int side, int row, SlideFinish finishCode) {
    BattleState& s = state_;
    // Once as many cards have been dealt as the deck holds, nothing more is dealt.
    if (s.dealtCount() >= s.deckSize()) return;
    // Only a card that lies in the deck can be dealt; another row would be counted out twice.
    if (row < 1 || row > s.deckSize() || s.cards[row].place != kInDeck) return;
    // A running slide lands first, with its own finish code, before this deal changes the counts
    // it may read.
    finishRunningSlide();

    // Face draw: one draw, uniform over the faces that still have a copy in the deck.
    int available = 0;
    // The face is drawn apart from the row: the row only supplies a card slot, and the face
    // decides what is printed on it.
    for (int f = 1; f <= kFaceCount; ++f)
        if (s.deckTally.dealtOf[f] < s.deckLimit(f)) ++available;
    if (available == 0) return;  // counts out of step with the limits: nothing to give
    int pick = random_.choose(available);
    int face = 0;
    for (int f = 1; f <= kFaceCount; ++f) {
        if (s.deckTally.dealtOf[f] < s.deckLimit(f) && --pick == 0) {
            face = f;
            break;
        }
    }
    // Both the per-face and the total tallies rise here; battleDeckRecycle lowers both again for
    // each discarded row.
    ++s.deckTally.dealtOf[face];
    ++s.deckTally.dealt;

    const ActionCardFace& card = actionCardFaces()[face];
    CardRecord& dealt = s.cards[row];
    dealt.upper = {card.upperKind, card.upperValue};
    dealt.lower = {card.lowerKind, card.lowerValue};
    dealt.owner = side;
    dealt.picture = card.picture;
    // Rotation 1 shows the faces as printed. A second coin flip swaps upper and lower and marks
    // rotation 2, the same pair that flipFaces toggles.
    s.cardRotation[row] = 1;
    s.cards.setPlace(row, kInHand);
    if (random_.choose(2) == 2) {
        std::swap(dealt.upper, dealt.lower);
        s.cardRotation[row] = 2;
    }
    s.cards.setMark(row, kMarkNone);
    // The hand count rises before handTarget, so the target is the last place of the grown hand.
    --s.deckCardsLeft;
    deckCountShow();
    setHandCount(side, s.handCount[side] + 1);
    const CardPosition to = handTarget(side);
    // Whatever place the row held before, the card shows at the deck point and its slide starts
    // from there.
    dealt.slideFrom = {kDeckPoint.left, kDeckPoint.top};
    s.cardPos[row] = kDeckPoint;
    view_.placeCard(row, kDeckPoint);
    cardShowAsHand(side, row);
    s.cardEnabled[row] = true;
    s.cardVisible[row] = true;
    cardHandOrder(side, row);
    // The slide starts before makeRoomInHand, so this row is the active slide and is left out of
    // the hand's alignment.
    startSlide(row, to, finishCode);
    makeRoomInHand(side, row, false);
    view_.playSound(Sound::CardMove);
}

// Each discarded row goes back to the deck and its tallies drop. A picture with no face (face 0)
// leaves the per-face tallies alone.
void CardBoard::battleDeckRecycle() {
    BattleState& s = state_;
    for (int row = 1; row <= s.deckSize(); ++row) {
        if (s.cards[row].place != kDiscarded) continue;
        --s.deckTally.dealt;
        s.cards.setPlace(row, kInDeck);
        const int face = faceOfPicture(s.cards[row].picture);
        if (face > 0) --s.deckTally.dealtOf[face];
    }
    // The cards left are recounted from the deck size and the dealt tally, not raised one by one.
    s.deckCardsLeft = s.deckSize() - s.dealtCount();
    deckCountShow();
}

// A slide already running is given DealNext, so its landing also re-enables dealCheck.
void CardBoard::startDealStep() {
    dealTurn_ = kDealPlayerNext;
    setRunningSlideFinish(SlideFinish::DealNext);
    dealCheck_->setEnabled(true);
}

// This also covers the gaps between ticks, when every deal timer is off while a dealt card is
// still sliding.
bool CardBoard::dealRunning() const {
    return dealCheck_->isEnabled() || dealerUs_->isEnabled() || dealerCom_->isEnabled() ||
           (slideRunning() && activeSlide_.finishCode == SlideFinish::DealNext);
}

// The deal stops once both hands are at their limits or the deck count is below 1. Any running
// slide then loses DealNext, so its landing does not restart the check.
void CardBoard::dealCheckTick() {
    BattleState& s = state_;
    if ((s.handCount[kPlayer] >= s.handLimit[kPlayer] && s.handCount[kComputer] >= s.handLimit[kComputer]) || s.deckCardsLeft < 1) {
        dealCheck_->setEnabled(false);
        setRunningSlideFinish(SlideFinish::None);
        listener_.dealDone();
        return;
    }
    switch (dealTurn_) {
        case kDealPlayerNext:
            dealerUs_->setEnabled(true);
            dealCheck_->setEnabled(false);
            break;
        case kDealComputerNext:
            dealerCom_->setEnabled(true);
            dealCheck_->setEnabled(false);
            break;
        // After the computer's turn, the check stays enabled and its next tick starts the player's
        // turn.
        case kDealRoundDone:
            dealTurn_ = kDealPlayerNext;
            break;
        default:
            break;
    }
}

// The dealer disables itself first, so each enable deals at most one card. The turn moves on from
// the player to the computer to round done.
void CardBoard::dealerTick(int side) {
    BattleState& s = state_;
    ScopedTimer& dealer = side == kPlayer ? *dealerUs_ : *dealerCom_;
    const DealTurn next = side == kPlayer ? kDealComputerNext : kDealRoundDone;
    dealer.setEnabled(false);
    dealTurn_ = next;
    // A full hand passes the turn by re-enabling the check without dealing.
    if (s.handCount[side] >= s.handLimit[side]) {
        dealCheck_->setEnabled(true);
        return;
    }
    const int row = pickDeckRow();
    if (row == 0) {
        // The count says cards are left but no row lies in the deck: the deck is empty, and the
        // step ends rather than passing the turn back and forth without end.
        setRunningSlideFinish(SlideFinish::None);
        listener_.dealDone();
        return;
    }
    // The DealNext landing of this card is what re-enables dealCheck.
    cardDealFromDeck(side, row, SlideFinish::DealNext);
}

// The timer is made once and reused; each call only rewrites the side, count, tally and callback
// and then arms it.
void CardBoard::drawCards(int side, int count, std::function<void(int)> done) {
    drawSide_ = side;
    drawLeft_ = count;
    drawn_ = 0;
    drawDone_ = std::move(done);
    if (!drawTimer_) {
        drawTimer_ = makeTimer_(BattleTimer::BoardDraw, 200, [this] {
            // The timer disarms on every tick and is re-armed only after the card has landed, so
            // the 200 ms pause counts from each landing.
            drawTimer_->setEnabled(false);
            const int row = drawLeft_ > 0 ? pickDeckRow() : 0;
            if (row == 0) {
                // Nothing left to draw (or the deck ran dry): finish with what was drawn rather
                // than waiting for a card that may never come back.
                drawLeft_ = 0;
                // The callback is moved out before it is called, so done may start a new draw
                // without that draw's callback being cleared afterwards.
                auto finished = std::move(drawDone_);
                drawDone_ = nullptr;
                if (finished) finished(drawn_);
                return;
            }
            // The draw goes on when the card has landed; its landing runs nothing of its own.
            cardDealFromDeck(drawSide_, row, SlideFinish::None);
            // cardDealFromDeck can return without starting a slide, for example when no face has
            // copies left or the whole deck has been dealt.
            if (!slideRunning()) {
                // Nothing could be dealt after all: finish on the next tick with what was drawn.
                drawLeft_ = 0;
                drawTimer_->setEnabled(true);
                return;
            }
            // Only a card that actually started sliding is counted as drawn.
            --drawLeft_;
            ++drawn_;
            afterRunningSlide([this] { drawTimer_->setEnabled(true); });
        });
    }
    drawTimer_->setEnabled(true);
}


void CardBoard::cardControlsCreate() {
    BattleState& s = state_;
    const int deck = s.deckSize();
    // Rows 1..deck are the deck, followed by kEventCardsPerSide event rows for each side. The last
    // row is deck + 2 × kEventCardsPerSide.
    s.cardRows = {deck + 2 * kEventCardsPerSide, deck, deck + kEventCardsPerSide, deck + 2 * kEventCardsPerSide};
    for (int row = 1; row <= s.cardRows.last; ++row) {
        s.cardPos[row] = kDeckPoint;
        s.cardVisible[row] = false;
        s.cardEnabled[row] = true;
        // Every row, event rows included, starts hidden at the deck point.
        view_.showCard(row, CardLook::Hidden, 1);
    }
}

void CardBoard::cardRowsOutOfPlayMark() {
    // Every event-card row is out of play until its card is dealt, however large the deck: a
    // fixed last row would leave the event rows beyond it "in the deck".
    BattleState& s = state_;
    for (int row = s.deckSize() + 1; row <= s.cardRows.last; ++row) s.cards.setPlace(row, kOutOfPlay);
}

// State and label are written together, so the shown count follows every change.
void CardBoard::setHandCount(int side, int value) {
    state_.handCount[side] = value;
    view_.showHandCount(side, value);
}

void CardBoard::setFieldCount(int side, int value) {
    state_.fieldCount[side] = value;
    view_.showFieldCount(side, value);
}

void CardBoard::deckCountShow() { view_.showDeckCount(state_.deckCardsLeft); }


namespace {
constexpr int kUsAlignTicks = 10;
constexpr int kComAlignTicks = 11;  // ten moving ticks, finished on the eleventh
constexpr int kFieldAlignTicks = 10;
constexpr int kCollectStepMs = 500;

// Index into cardSortBuffer: 1 is the player's field, 2 the player's hand, 3 the computer's field
// and 4 the computer's hand. The sorts write it and the aligners read the same entry.
int sortList(int side, bool hand) { return side == kPlayer ? (hand ? 2 : 1) : (hand ? 4 : 3); }
}  // namespace

// The count serves as both slot and size, so callers raise handCount first. With three player
// cards this is handSlot(player, 3, 3) = {2640 + 2 × 900, 6700} = {4440, 6700}.
CardPosition CardBoard::handTarget(int side) const {
    const int k = state_.handCount[side];
    return handSlot(side, k, k);
}

// The max keeps an empty field at slot 1 instead of slot 0. One card gives {5260 + 0 - 0, top}.
CardPosition CardBoard::playTarget(int side) const {
    const int n = std::max(state_.fieldCount[side], 1);
    return fieldSlot(side, n, n);
}

// The side's counter only rises here, so the newest card has the highest order and sorts last. A
// stolen card gets a fresh order at the end of the taker's hand.
void CardBoard::cardHandOrder(int side, int row) {
    int& last = state_.handOrder[side].hand;
    state_.cards[row].order = last + 1;
    ++last;
}

void CardBoard::cardShowAsHand(int side, int row) {
    view_.showCard(row, side == kPlayer ? CardLook::FaceUp : CardLook::FaceDownSmall, state_.cardRotation[row]);
}

// The landing hides whatever row setOneStepRow last stored for this side, then closes up the hand.
void CardBoard::cardDiscard(int side, int row) {
    finishRunningSlide();
    BattleState& s = state_;
    setHandCount(side, s.handCount[side] - 1);
    leavingOrder_[side] = s.cards[row].order;
    s.cards.setPlace(row, kDiscarded);
    slide(row, kDeckPoint, side == kPlayer ? SlideFinish::PlayerDiscardAlign : SlideFinish::ComputerDiscardAlign);
    view_.playSound(Sound::CardMove);
}

void CardBoard::cardStealComToUs(int row, SlideFinish finishCode) {
    finishRunningSlide();
    BattleState& s = state_;
    // Both counts change before handTarget, so the target is the last place of the taker's grown
    // hand.
    setHandCount(kPlayer, s.handCount[kPlayer] + 1);
    setHandCount(kComputer, s.handCount[kComputer] - 1);
    leavingOrder_[kComputer] = s.cards[row].order;
    s.cards[row].owner = kPlayer;
    s.cards.setPlace(row, kInHand);
    const CardPosition to = handTarget(kPlayer);
    markSlideStart(row);
    cardHandOrder(kPlayer, row);
    startSlide(row, to, finishCode);
    makeRoomInHand(kPlayer, row, false);
    view_.playSound(Sound::CardMove);
}

void CardBoard::cardStealUsToCom(int row, SlideFinish finishCode) {
    finishRunningSlide();
    BattleState& s = state_;
    setHandCount(kComputer, s.handCount[kComputer] + 1);
    setHandCount(kPlayer, s.handCount[kPlayer] - 1);
    leavingOrder_[kPlayer] = s.cards[row].order;
    s.cards[row].owner = kComputer;
    s.cards.setPlace(row, kInHand);
    const CardPosition to = handTarget(kComputer);
    markSlideStart(row);
    // The card turns face down and small before it slides, so the player's card is hidden at once.
    cardShowAsHand(kComputer, row);
    cardHandOrder(kComputer, row);
    startSlide(row, to, finishCode);
    makeRoomInHand(kComputer, row, false);
    view_.playSound(Sound::CardMove);
}

void CardBoard::cardReturnToHand(int side, int row, SlideFinish finishCode) {
    finishRunningSlide();
    BattleState& s = state_;
    setHandCount(side, s.handCount[side] + 1);
    s.cards[row].owner = side;
    s.cards.setPlace(row, kInHand);
    const CardPosition to = handTarget(side);
    markSlideStart(row);
    cardShowAsHand(side, row);
    // A discarded row was hidden when its discard landed, so it is made visible again.
    s.cardVisible[row] = true;
    cardHandOrder(side, row);
    startSlide(row, to, finishCode);
    makeRoomInHand(side, row, false);
    view_.playSound(Sound::CardMove);
}

// Only the look changes: the rotation stays, and the card keeps its place and owner.
void CardBoard::cardReveal(int row) {
    state_.cardVisible[row] = true;
    view_.showCard(row, CardLook::FaceUp, state_.cardRotation[row]);
    view_.playSound(Sound::ComputerCardShown);
}

void CardBoard::cardPlaceInHand(int side, int row) {
    BattleState& s = state_;
    setHandCount(side, s.handCount[side] + 1);
    // Rotation 1 shows the faces as they are already written.
    s.cardRotation[row] = 1;
    const CardPosition at = handTarget(side);
    cardShowAsHand(side, row);
    cardHandOrder(side, row);
    // The row makes room first, so that the new card is put in place over it.
    makeRoomInHand(side, row, true);
    // slideFrom is set to the new place, so a later slide of this card starts from here.
    s.cards[row].slideFrom = {at.left, at.top};
    s.cardPos[row] = at;
    view_.placeCard(row, at);
    s.cardEnabled[row] = true;
    s.cardVisible[row] = true;
}

void CardBoard::flipFaces(int row) {
    BattleState& s = state_;
    std::swap(s.cards[row].upper, s.cards[row].lower);
    s.cardRotation[row] = s.cardRotation[row] == 2 ? 1 : 2;
    // A card shows face down only while it sits in the computer's hand; everywhere else it shows
    // face up.
    const bool faceUp = !(s.cards[row].owner == kComputer && s.cards[row].place == kInHand);
    view_.showCard(row, faceUp ? CardLook::FaceUp : CardLook::FaceDownSmall, s.cardRotation[row]);
}

void CardBoard::handSort(int side) {
    auto& list = state_.cardSortBuffer[sortList(side, true)];
    // The list is cleared and then filled from 1. Entries past the hand's count stay zero, and
    // handMoves skips them by their row of 0.
    list = {};
    int c = 0;
    for (const SortedCard& card : sortedHand(state_, side)) list[++c] = {card.order, card.row};
}

void CardBoard::fieldSort(int side) {
    auto& list = state_.cardSortBuffer[sortList(side, false)];
    const CardTable& cards = state_.cards;
    list = {};
    int c = 0;
    const int rows = state_.cardRows.last;
    for (int row = 1; row <= rows; ++row) {
        if (cards[row].place != kOnField || cards[row].owner != side) continue;
        // Only computer field cards marked as played by the computer are counted.
        if (side == kComputer && cards[row].mark != kMarkComputerPlayed) continue;
        list[++c] = {cards[row].order, row};
    }
    // An exchange sort by order, ascending. Each pair is {order, row}.
    for (int i = 1; i < c; ++i)
        for (int j = i + 1; j <= c; ++j)
            if (list[j][0] < list[i][0]) std::swap(list[i], list[j]);
}

void CardBoard::slide(int row, CardPosition to, SlideFinish finishCode) {
    markSlideStart(row);
    startSlide(row, to, finishCode);
}

void CardBoard::startSlide(int row, CardPosition to, SlideFinish finishCode) {
    BattleState& s = state_;
    // From the deck point {240, 960} to {4440, 6700} the steps are 350 and 478. slideTicks finds x
    // within 50 of its target at tick 12 (240 + 4200 = 4440) and y at tick 12 as well, so the
    // slide takes 12 ticks.
    const auto [stepX, stepY] = slideSteps(row, to);
    // One slide at a time: a slide still running is finished first (its card placed and its own
    // finish action run), so that no card is left stranded halfway; a slide that finish action
    // starts in turn is finished the same way.
    while (slideToken_ != 0) finishRunningSlide();
    const CardPosition from{s.cards[row].slideFrom.left, s.cards[row].slideFrom.top};
    const int ticks = slideTicks(from, to, stepX, stepY);
    activeSlide_ = {row, to, finishCode};
    const int token = ++nextToken_;
    slideToken_ = token;
    // The view calls back with this token; a landing whose token no longer matches is ignored.
    view_.slideCard(row, from, to, ticks, [this, token] { slideLanded(token); });
}

void CardBoard::slideLanded(int token) {
    if (token != slideToken_) return;  // a slide that was finished early
    finishRunningSlide();
}

void CardBoard::finishRunningSlide() {
    if (slideToken_ == 0) return;
    // The token is cleared before anything runs, so a finish code that starts a slide or finishes
    // again does not land this one twice.
    slideToken_ = 0;
    // The slide is copied because its finish code may start another slide that overwrites
    // activeSlide_.
    const ActiveSlide landed = activeSlide_;
    state_.cardPos[landed.row] = landed.to;
    view_.placeCard(landed.row, landed.to);
    slideFinish(landed.finishCode);
    // The finish code runs before the queued callbacks. Those are moved out first, so callbacks
    // queued while they run wait for the next slide.
    if (afterSlide_) {
        auto after = std::move(afterSlide_);
        afterSlide_ = nullptr;
        after();
    }
}

void CardBoard::setRunningSlideFinish(SlideFinish finishCode) {
    if (slideToken_ != 0) activeSlide_.finishCode = finishCode;
}

void CardBoard::afterRunningSlide(std::function<void()> then) {
    if (!afterSlide_) {
        afterSlide_ = std::move(then);
        return;
    }
    // Callbacks run in the order they were queued.
    afterSlide_ = [first = std::move(afterSlide_), then = std::move(then)] {
        first();
        then();
    };
}

bool CardBoard::afterSlideOf(int row, std::function<void()> then) {
    if (slideToken_ == 0 || activeSlide_.row != row) return false;
    afterRunningSlide(std::move(then));
    return true;
}

void CardBoard::slideFinish(SlideFinish code) {
    auto hide = [this](int row) {
        state_.cardVisible[row] = false;
        view_.showCard(row, CardLook::Hidden, state_.cardRotation[row]);
    };
    switch (code) {
        // DealNext re-arms the check that deals the next card.
        case SlideFinish::DealNext:
            dealCheck_->setEnabled(true);
            return;
        case SlideFinish::ComputerHandAlign:
            alignHand(kComputer, nullptr);
            return;
        // The discard codes hide the row stored for the side, then close up that side's hand.
        case SlideFinish::PlayerDiscardAlign:
            hide(oneStepRow_[kPlayer]);
            alignHand(kPlayer, nullptr);
            return;
        case SlideFinish::ComputerDiscardAlign:
            hide(oneStepRow_[kComputer]);
            alignHand(kComputer, nullptr);
            return;
        case SlideFinish::PlayerHandAlign:
            alignHand(kPlayer, nullptr);
            return;
        default:
            listener_.slideFinished(code);
            return;
    }
}

std::vector<CardSlide> CardBoard::handMoves(int side, int slidingRow) {
    handSort(side);
    const auto& list = state_.cardSortBuffer[sortList(side, true)];
    const int count = state_.handCount[side];
    std::vector<CardSlide> moves;
    // The i-th card in sort order gets slot i of a hand of the current count. The cap keeps the
    // index within the sort buffer, and the sliding row is left to its own slide.
    for (int i = 1; i <= count && i <= kMaxCardRows; ++i) {
        const int row = list[i][1];
        if (row == 0 || row == slidingRow) continue;
        moves.push_back({row, handSlot(side, i, count)});
    }
    return moves;
}

void CardBoard::makeRoomInHand(int side, int joiningRow, bool atOnce) {
    // Up to handRoom cards (15 for the player: nine plus (7230 - 2640) / 900 + 1 = 6), places do
    // not depend on the count. A 16th card puts seven cards on the second line, spaced 4590 ×
    // index / 6 apart.
    if (state_.handCount[side] <= handRoom(side)) return;
    if (!atOnce) {
        // The cards put in place lie over those put before them: a new card that landed before the
        // row had made room is put in place again, over the row it joined.
        alignHand(
            side,
            [this, side, joiningRow] {
                const CardRecord& card = state_.cards[joiningRow];
                const bool sliding = slideRunning() && activeSlide_.row == joiningRow;
                if (!sliding && card.place == kInHand && card.owner == side)
                    view_.placeCard(joiningRow, state_.cardPos[joiningRow]);
            },
            joiningRow);
        return;
    }
    for (const CardSlide& m : handMoves(side, joiningRow)) {
        state_.cardPos[m.row] = m.to;
        view_.placeCard(m.row, m.to);
    }
}

void CardBoard::alignHand(int side, std::function<void()> finish, int slidingRow) {
    const std::vector<CardSlide> moves = handMoves(side, slidingRow);
    // aligning() stays true until the completion runs; after reset() the wrapped completion does
    // nothing and the counter is not lowered.
    ++aligning_;
    view_.alignCards(moves, side == kPlayer ? kUsAlignTicks : kComAlignTicks,
                     current([this, side, moves, finish = std::move(finish)] {
                         for (const auto& m : moves) {
                             state_.cardPos[m.row] = m.to;
                             view_.placeCard(m.row, m.to);
                         }
                         --aligning_;
                         if (finish) {
                             finish();
                             return;
                         }
                         // Without finish, the listener hears the word setHandAlignFinish last
                         // stored for this side.
                         listener_.handAligned(side, handAlignFinish_[side]);
                     }));
}

void CardBoard::alignField(int side, std::function<void()> finish, int slidingRow) {
    BattleState& s = state_;
    fieldSort(side);
    const auto& list = s.cardSortBuffer[sortList(side, false)];
    const int count = s.fieldCount[side];
    std::vector<CardSlide> moves;
    for (int i = 1; i <= count && i <= kMaxCardRows; ++i) {
        const int row = list[i][1];
        if (row == 0 || row == slidingRow) continue;
        moves.push_back({row, fieldSlot(side, i, count)});
    }
    // Like alignHand, but the field calls no listener when there is no finish.
    ++aligning_;
    view_.alignCards(moves, kFieldAlignTicks, current([this, moves, finish = std::move(finish)] {
        for (const auto& m : moves) {
            state_.cardPos[m.row] = m.to;
            view_.placeCard(m.row, m.to);
        }
        --aligning_;
        if (finish) finish();
    }));
}

void CardBoard::collectFields(std::function<void()> done) {
    // Sides are swept in turn, 1 then 2, with a 500 ms pause before each. When collectSide_
    // reaches 3, the next tick runs done.
    collectSide_ = 1;
    collectDone_ = std::move(done);
    if (!collectStep_) {
        collectStep_ = makeTimer_(BattleTimer::BoardCollect, kCollectStepMs, [this] {
            collectStep_->setEnabled(false);
            const int side = collectSide_;
            if (side == 1 || side == 2) {
                collectSide(side);
                return;
            }
            auto finished = std::move(collectDone_);
            collectDone_ = nullptr;
            if (finished) finished();
        });
    }
    collectStep_->setEnabled(true);
}

void CardBoard::collectSide(int side) {
    BattleState& s = state_;
    // FieldCollectUs / FieldCollectCom: the slide steps of every field card to the deck point.
    fieldSort(side);
    const auto& list = s.cardSortBuffer[sortList(side, false)];
    const int n = s.fieldCount[side];
    struct Moving {
        int row;
        int x, y, dx, dy;
        bool landed = false;
    };
    std::vector<Moving> cards;
    for (int i = 1; i <= n; ++i) {
        const int row = list[i][1];
        markSlideStart(row);
        const auto [stepX, stepY] = slideSteps(row, kDeckPoint);
        cards.push_back({row, s.cardPos[row].left, s.cardPos[row].top, stepX, stepY});
    }
    collectLanded_ = 0;

    // The collect slide lets the cards leave one after another, each landed card letting one
    // more join; its length is worked out here and shown as one animation.
    int ticks = 0;
    int landed = 0;
    // Cards are let go one per tick. With three cards, the first tick moves only card 1, the
    // second cards 1 and 2, and the third all three. The cap of 1000 ticks bounds the count.
    int heldBack = n - 1;
    while (landed < n && ticks < 1000) {
        ++ticks;
        const int last = n - std::max(heldBack, 0);
        for (int i = landed + 1; i <= last; ++i) {
            Moving& c = cards[i - 1];
            if (c.landed) continue;
            // A card lands within 10 twips on either axis, against 50 in slideTicks.
            const bool near = std::abs(kDeckPoint.left - c.x) <= 10 || std::abs(kDeckPoint.top - c.y) <= 10;
            // A step that would carry the card past the point lands it too, so no card circles.
            const bool passing = std::abs(kDeckPoint.left - c.x) < std::abs(c.dx) &&
                                 std::abs(kDeckPoint.top - c.y) < std::abs(c.dy);
            if (near || passing || (c.dx == 0 && c.dy == 0)) {
                c.landed = true;
                ++landed;
            } else {
                c.x += c.dx;
                c.y += c.dy;
            }
            if (heldBack > 0) --heldBack;
        }
    }
    ++ticks;  // the tick that finds every card landed ends the slide

    std::vector<CardSlide> moves;
    // The view moves every card straight to the deck point over the computed number of ticks; the
    // staggered order only sets how long that takes.
    for (const auto& c : cards) moves.push_back({c.row, kDeckPoint});
    ++aligning_;
    view_.alignCards(moves, ticks, current([this, moves] {
        BattleState& st = state_;
        for (const auto& m : moves) {
            st.cardPos[m.row] = kDeckPoint;
            st.cardVisible[m.row] = false;
            st.cards.setPlace(m.row, kDiscarded);
            view_.showCard(m.row, CardLook::Hidden, st.cardRotation[m.row]);
        }
        // fieldCountLower reads collectLanded_ and collectSide_, so it has to run after this is
        // set and before the side advances.
        collectLanded_ = static_cast<int>(moves.size());
        --aligning_;
        fieldCountLower();
        ++collectSide_;
        collectStep_->setEnabled(true);
    }));
}

// Only sides 1 and 2 are lowered; when collectSide_ is 3, nothing changes.
void CardBoard::fieldCountLower() {
    BattleState& s = state_;
    const int side = collectSide_;
    if (side != 1 && side != 2) return;
    setFieldCount(side, s.fieldCount[side] - collectLanded_);
}

}  // namespace quorvel::battle
