#include <memory>

#include "battle/ActionCards.h"
#include "battle/Battle.h"
#include "battle/BoardLayout.h"

namespace quorvel::battle {

namespace {
}  // namespace

void Battle::stageDeckSet(int stageEntry) {
    const StageDeck deck = stageDeck(stageEntry);
    state_.deckCounts[kDeckSizeCount] = deck.size;
    for (int f = 1; f <= kFaceCount; ++f) state_.deckCounts[kDeckSizeCount + f] = deck.limits[f];
}

int Battle::pickDeckRow() {
    // One draw over the rows that are in the deck, each equally likely.
    const BattleState& s = state_;
    const int deck = s.deckSize();
    int inDeck = 0;
    for (int row = 1; row <= deck; ++row)
        if (s.cards.number(row, kPlace) == kInDeck) ++inDeck;
    if (inDeck == 0) return 0;
    int pick = random_.choose(inDeck);
    for (int row = 1; row <= deck; ++row) {
        if (s.cards.number(row, kPlace) != kInDeck) continue;
        if (--pick == 0) return row;
    }
    return 0;
}

void Battle::cardDealFromDeck(int side, int row) {
    BattleState& s = state_;
    if (s.dealtCount() >= s.deckSize()) return;
    // Only a card that lies in the deck can be dealt; another row would be counted out twice.
    if (row < 1 || row > s.deckSize() || s.cards.number(row, kPlace) != kInDeck) return;
    finishRunningSlide();

    // Face draw: one draw, uniform over the faces that still have a copy in the deck.
    int available = 0;
    for (int f = 1; f <= kFaceCount; ++f)
        if (s.deckCounts[f] < s.deckLimit(f)) ++available;
    if (available == 0) return;  // counts out of step with the limits: nothing to give
    int pick = random_.choose(available);
    int face = 0;
    for (int f = 1; f <= kFaceCount; ++f) {
        if (s.deckCounts[f] < s.deckLimit(f) && --pick == 0) {
            face = f;
            break;
        }
    }
    ++s.deckCounts[face];
    ++s.deckCounts[kDealtCount];

    const ActionCardFace& card = actionCardFaces()[face];
    s.cards.cell(row, kUpperKind) = card.upperKind;
    s.cards.set(row, kUpperValue, card.upperValue);
    s.cards.cell(row, kLowerKind) = card.lowerKind;
    s.cards.set(row, kLowerValue, card.lowerValue);
    s.cards.set(row, kOwner, side);
    s.cards.cell(row, kPicture) = card.picture;
    s.cardRotation[row] = 1;
    s.cards.setPlace(row, kInHand);
    if (random_.choose(2) == 2) {
        std::swap(s.cards.cell(row, kUpperKind), s.cards.cell(row, kLowerKind));
        std::swap(s.cards.cell(row, kUpperValue), s.cards.cell(row, kLowerValue));
        s.cardRotation[row] = 2;
    }
    s.cards.setMark(row, kMarkNone);
    --s.deckCardsLeft;
    deckCountShow();
    setHandCount(side, s.handCounts[side - 1] + 1);
    cardHandTarget(side);
    s.cardMoveTarget[2] = row;
    s.cards.set(row, kSlideLeft, kDeckPoint.left);
    s.cards.set(row, kSlideTop, kDeckPoint.top);
    s.cardPos[row] = kDeckPoint;
    view_.placeCard(row, kDeckPoint);
    cardMoveStepCompute();
    cardShowAsHand(side, row);
    s.cardEnabled[row] = true;
    s.cardVisible[row] = true;
    cardHandOrder(side, row);
    startSlide();
    playSound(Sound::CardMove);
}

void Battle::battleDeckRecycle() {
    BattleState& s = state_;
    for (int row = 1; row <= s.deckSize(); ++row) {
        if (s.cards.number(row, kPlace) != kDiscarded) continue;
        --s.deckCounts[kDealtCount];
        s.cards.setPlace(row, kInDeck);
        const int face = faceOfPicture(s.cards.cell(row, kPicture));
        if (face > 0) --s.deckCounts[face];
    }
    s.deckCardsLeft = s.deckSize() - s.dealtCount();
    deckCountShow();
}

void Battle::startDealStep() {
    state_.flow[kDealToggle] = kDealPlayerNext;
    state_.flow[kCardSlideFinish] = code(SlideFinish::DealNext);
    dealCheck_->setEnabled(true);
}

bool Battle::dealRunning() const {
    return dealCheck_->isEnabled() || dealerUs_->isEnabled() || dealerCom_->isEnabled() ||
           (slideRunning() && state_.flow[kCardSlideFinish] == code(SlideFinish::DealNext));
}

void Battle::dealCheckTick() {
    BattleState& s = state_;
    if ((s.handCounts[0] >= s.handSize[0] && s.handCounts[1] >= s.handSize[1]) || s.deckCardsLeft < 1) {
        dealCheck_->setEnabled(false);
        s.flow[kCardSlideFinish] = 0;
        addAction(Action::DealDone);
        return;
    }
    switch (s.flow[kDealToggle]) {
        case kDealPlayerNext:
            dealerUs_->setEnabled(true);
            dealCheck_->setEnabled(false);
            break;
        case kDealComputerNext:
            dealerCom_->setEnabled(true);
            dealCheck_->setEnabled(false);
            break;
        case kDealRoundDone:
            s.flow[kDealToggle] = kDealPlayerNext;
            break;
        default:
            break;
    }
}

void Battle::dealerTick(int side) {
    BattleState& s = state_;
    ScopedTimer& dealer = side == kPlayer ? *dealerUs_ : *dealerCom_;
    const int next = side == kPlayer ? kDealComputerNext : kDealRoundDone;
    dealer.setEnabled(false);
    s.flow[kDealToggle] = next;
    if (s.handCounts[side - 1] >= s.handSize[side - 1]) {
        dealCheck_->setEnabled(true);
        return;
    }
    const int row = pickDeckRow();
    if (row == 0) {
        // The count says cards are left but no row lies in the deck: the deck is empty, and the
        // step ends rather than passing the turn back and forth without end.
        s.flow[kCardSlideFinish] = 0;
        addAction(Action::DealDone);
        return;
    }
    cardDealFromDeck(side, row);
}

void Battle::drawCards(int side, int count, std::function<void(int)> done) {
    drawSide_ = side;
    drawLeft_ = count;
    drawn_ = 0;
    drawDone_ = std::move(done);
    if (!drawTimer_) {
        drawTimer_ = makeTimer(200, [this] {
            drawTimer_->setEnabled(false);
            const int row = drawLeft_ > 0 ? pickDeckRow() : 0;
            if (row == 0) {
                // Nothing left to draw (or the deck ran dry): finish with what was drawn rather
                // than waiting for a card that may never come back.
                drawLeft_ = 0;
                auto finished = std::move(drawDone_);
                drawDone_ = nullptr;
                if (finished) finished(drawn_);
                return;
            }
            const int keep = state_.flow[kCardSlideFinish];
            cardDealFromDeck(drawSide_, row);
            state_.flow[kCardSlideFinish] = keep;
            if (!slideRunning()) {
                // Nothing could be dealt after all: finish on the next tick with what was drawn.
                drawLeft_ = 0;
                drawTimer_->setEnabled(true);
                return;
            }
            --drawLeft_;
            ++drawn_;
            afterRunningSlide([this] { drawTimer_->setEnabled(true); });
        });
    }
    drawTimer_->setEnabled(true);
}

}  // namespace quorvel::battle
