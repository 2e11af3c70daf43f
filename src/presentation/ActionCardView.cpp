#include "presentation/ActionCardView.h"

#include "presentation/CardIndexStrip.h"
#include "presentation/DataPicture.h"
#include "presentation/Twips.h"

namespace quorvel {

ActionCardView::ActionCardView(const AppFolder& folder, QWidget* parent) : QWidget(parent), folder_(folder) {
    setAttribute(Qt::WA_TranslucentBackground);
    // Created front to back: each later part is lowered under the earlier ones below.
    cgu_ = part(kTurnButtonLit, 240, 480, 330, 330);
    cqu_ = part(kTurnButtonLit, 240, 480, 330, 330);
    cge_ = part(kTurnButton, 240, 480, 330, 330);
    cqe_ = part(kTurnButton, 240, 480, 330, 330);
    cardup2_ = part(kMarker, 240, 1080, 300, 225);
    cardup1_ = part(kMarker, 240, 0, 300, 225);
    card_ = new AlphaImage(this);
    card_->setDisplayMode(AlphaImage::Stretch);
    card_->show();
    // Over the picture, under the markers and buttons; the pointer goes through it to the card.
    index_ = new AlphaImage(this);
    index_->setAttribute(Qt::WA_TransparentForMouseEvents);
    index_->hide();
    for (AlphaImage* p : {index_, cardup1_, cardup2_, cqe_, cge_, cqu_, cgu_}) p->raise();
    cardup2_->setFlipMode(AlphaImage::Turned);  // it points at the lower face

    connect(card_, &AlphaImage::clicked, this, [this] {
        if (enabledType_) emit cardClick();
    });
    for (AlphaImage* marker : {cardup1_, cardup2_}) {
        connect(marker, &AlphaImage::clicked, this, [this] {
            if (enabledType_) emit cardClick();
        });
        connect(marker, &AlphaImage::mouseMoved, this, [this] { pointerOverCard(); });
    }
    connect(card_, &AlphaImage::mouseMoved, this, [this] { pointerOverCard(); });
    connect(cge_, &AlphaImage::mouseMoved, this, [this] {
        cgu_->show();
        cardup1_->show();
    });
    connect(cqe_, &AlphaImage::mouseMoved, this, [this] {
        cqu_->show();
        cardup2_->show();
    });
    connect(cgu_, &AlphaImage::clicked, this, [this] {
        turnOver();
        if (enabledType_) emit cardButtonClickin();
    });
    connect(cqu_, &AlphaImage::clicked, this, [this] {
        turnOver();
        if (enabledType_) emit cardButtonClickout();
    });
    resize(twipsToPixels(kWidthTwips), twipsToPixels(kHeightTwips));
}

AlphaImage* ActionCardView::part(const char* file, int left, int top, int width, int height) {
    auto* p = new AlphaImage(this);
    p->setDisplayMode(AlphaImage::Stretch);
    loadDataPicture(*p, folder_, file);
    p->setGeometry(twipsRect(left, top, width, height));
    p->hide();
    return p;
}

void ActionCardView::layoutParts() {
    // The card picture keeps its share of the widget (810 × 1260 of 855 × 1335), so a smaller
    // widget shows a smaller card.
    card_->setGeometry(0, 0, width() * 810 / kWidthTwips, height() * 1260 / kHeightTwips);
    showCountingIndex();
}

void ActionCardView::setUncovered(QSize pixels) {
    if (pixels == uncovered_) return;
    uncovered_ = pixels;
    showCountingIndex();
}

void ActionCardView::showCountingIndex() {
    const bool faceUp = locationType_ == FaceUp || locationType_ == Played;
    if (!faceUp || !card_->hasPicture() || !cardValueCovered(uncovered_.width(), card_->width())) {
        index_->hide();
        return;
    }
    const QImage strip = cardIndexStrip(card_->rendered(), uncovered_);
    index_->setGeometry(QRect(QPoint(0, 0), strip.size()));
    index_->setPicture(strip);
    index_->show();
}

void ActionCardView::resizeEvent(QResizeEvent*) { layoutParts(); }

// The pointer leaving the card. Qt tells the card itself only when the pointer leaves it with all
// its parts, so moving onto a marker or a button that lies over the picture is not leaving it.
void ActionCardView::leaveEvent(QEvent*) { cardMouseExit(); }

void ActionCardView::setCardImage(const QString& path) {
    cardImage_ = path;
    card_->reset();
    // The strip of a covered card is drawn from its picture, once that has come.
    card_->loadFile(path, [this](bool) { showCountingIndex(); });
    setLocationType(FaceUp);
    setCardRotationType(AsDealt);
}

void ActionCardView::setLocationType(int location) {
    locationType_ = location;
    if (location == FaceDown) {
        card_->setFlipMode(AlphaImage::AsDrawn);
        loadDataPicture(*card_, folder_, kCardBack);
        layoutParts();
        cardMouseExit();
    } else if (location >= 1) {
        card_->reset();
        if (!cardImage_.isEmpty()) card_->loadFile(cardImage_, [this](bool) { showCountingIndex(); });
        layoutParts();
        setCardRotationType(rotationType_);
    }
}

void ActionCardView::setCardRotationType(int rotation) {
    rotationType_ = rotation;
    if (rotation == AsDealt) card_->setFlipMode(AlphaImage::AsDrawn);
    if (rotation == TurnedOver) card_->setFlipMode(AlphaImage::Turned);
    showCountingIndex();
}

void ActionCardView::setCardEnabledType(bool on) { enabledType_ = on; }

void ActionCardView::cardMouseExit() {
    for (AlphaImage* p : {cardup1_, cardup2_, cge_, cgu_, cqu_, cqe_}) p->hide();
}

void ActionCardView::pointerOverCard() {
    if (enabledType_) emit cardMouseMove();
    if (!eventType_) {
        cardMouseExit();
        return;
    }
    const bool hand = locationType_ == FaceUp;
    const bool played = locationType_ == Played;
    cardup1_->setVisible(hand);
    cge_->setVisible(hand);
    cardup2_->setVisible(played);
    cqe_->setVisible(played);
    cgu_->hide();
    cqu_->hide();
}

void ActionCardView::turnOver() { setCardRotationType(rotationType_ == AsDealt ? TurnedOver : AsDealt); }

}  // namespace quorvel
