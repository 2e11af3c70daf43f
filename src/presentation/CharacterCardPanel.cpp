/*
 * Builds one character card as a widget: a black face holding the portrait, the HP, ATK and DEF
 * labels, fourteen status icons, a grey "fallen" overlay and a turn-over button, with the two back
 * pages beneath it. The setters store the values and redraw the labels; drawHp picks the HP colour
 * and overlay from the threshold that setHpMax computes. CardFace passes hover and left clicks to
 * the panel: hovering shows the button, and a click opens a back page. The page methods keep
 * shown_ and lastBackPage_ (1 active, 2 passive) in step, so reopening shows the page seen last.
 */
#include "presentation/CharacterCardPanel.h"

#include <QMouseEvent>
#include <cmath>

#include "battle/NumberText.h"
#include "presentation/DataPicture.h"
#include "presentation/WidgetPictures.h"
#include "presentation/GameFonts.h"
#include "presentation/Twips.h"

namespace quorvel {

// The card's face: it takes the mouse for everything drawn on it except the turn-over button.
class CardFace : public QWidget {
public:
    CardFace(CharacterCardPanel* card, QWidget* parent) : QWidget(parent), card_(card) {}

protected:
    void enterEvent(QEnterEvent*) override { card_->faceHovered(true); }
    void leaveEvent(QEvent*) override { card_->faceHovered(false); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A press counts only when it is released inside the face, so dragging off the card
        // cancels it.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) card_->openBackPage();
    }

private:
    CharacterCardPanel* card_;
};

namespace {

// The card's size in twips, converted to pixels in the constructor.
constexpr int kCardWidth = 2535;
constexpr int kCardHeight = 3615;

const QColor kWhite(255, 255, 255);
const QColor kLightYellow(255, 255, 128);
const QColor kRed(255, 0, 0);

// Each figure label is 375 twips high and ignores the mouse, so clicks on it reach the face
// beneath.
QLabel* figureLabel(QWidget* parent, int width) {
    auto* l = new QLabel(parent);
    l->resize(twipsToPixels(width), twipsToPixels(375));
    l->setAlignment(Qt::AlignCenter);
    l->setFont(GameFonts::font(GameFonts::kDisplay, 18));
    l->setStyleSheet(QStringLiteral("background: transparent; color: white;"));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

void setColour(QLabel& label, QColor colour) {
    label.setStyleSheet(QStringLiteral("background: transparent; color: %1;").arg(colour.name()));
}

// kUndisclosed shows as "?", and any other value as its number.
QString figureText(int v) { return v == CharacterCardPanel::kUndisclosed ? QStringLiteral("?") : QString::number(v); }

}  // namespace

// An alpha of 179 out of 255 gives the grey its partial opacity.
QImage CharacterCardPanel::fallenPicture() { return flatPicture(168, 240, QColor(76, 76, 76, 179)); }

CharacterCardPanel::CharacterCardPanel(const AppFolder& folder, QWidget* parent) : QWidget(parent), folder_(folder) {
    resize(twipsToPixels(kCardWidth), twipsToPixels(kCardHeight));
    // Later siblings stack above earlier ones, so the face, created last, covers both back pages
    // until one is raised.
    passive_ = new CardBackPage(CardBackPage::Passive, folder, this);
    active_ = new CardBackPage(CardBackPage::Active, folder, this);
    face_ = new CardFace(this, this);
    face_->setGeometry(rect());
    face_->setAttribute(Qt::WA_Hover);
    QPalette black = face_->palette();
    black.setColor(QPalette::Window, Qt::black);
    face_->setPalette(black);
    face_->setAutoFillBackground(true);

    portraitImage_ = new AlphaImage(face_);
    portraitImage_->setLoadOptionA(true);
    portraitImage_->setLoadOptionB(true);
    portraitImage_->setAttribute(Qt::WA_TransparentForMouseEvents);

    hpLabel_ = figureLabel(face_, 375);
    atkLabel_ = figureLabel(face_, 495);
    defLabel_ = figureLabel(face_, 615);
    // All three labels take the smaller size together, so they stay alike.
    if (!GameFonts::hasDisplayFace(*hpLabel_)) {
        // The stand-in face is wider than the design's: the figures are drawn smaller.
        QFont smaller = hpLabel_->font();
        smaller.setPointSizeF(14);
        for (QLabel* l : {hpLabel_, atkLabel_, defLabel_}) l->setFont(smaller);
    }
    for (int i = 0; i < kStatusIcons; ++i) {
        icons_[i] = new StatusIconView(folder, face_);
        // Icons 0–6 form a column at 360 twips and icons 7–13 one at 1440, with rows 360 apart
        // from 720; for example, icon 9 sits at (1440, 1440).
        icons_[i]->move(twipsToPixels(i < 7 ? 360 : 1440), twipsToPixels(720 + 360 * (i % 7)));
        icons_[i]->hide();
    }
    // Created after the icons, the overlay covers them as well as the portrait, and it passes the
    // mouse through.
    overlay_ = new AlphaImage(face_);
    overlay_->setDisplayMode(AlphaImage::Stretch);
    overlay_->setGeometry(twipsRect(0, 0, 2520, 3600));
    overlay_->setPicture(fallenPicture());
    overlay_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The button is the face's last child, so it lies on top; it stays hidden until the mouse is
    // over the face.
    flip_ = new AlphaImage(face_);
    flip_->setDisplayMode(AlphaImage::Stretch);
    flip_->setGeometry(twipsRect(480, 1320, 1560, 795));
    loadDataPicture(*flip_, folder, widgetPictures::kCardFlip);
    flip_->setCursor(Qt::PointingHandCursor);
    flip_->hide();
    QObject::connect(flip_, &AlphaImage::clicked, this, [this] { openBackPage(); });

    // This sets the labels' first positions; the labels would otherwise stay at the origin.
    setNewStyle(false);
    passive_->hide();
    active_->hide();
    passive_->onSwitchClicked = [this] { switchBackPage(); };
    active_->onSwitchClicked = [this] { switchBackPage(); };
    passive_->onCloseClicked = [this] { closeBackPage(); };
    active_->onCloseClicked = [this] { closeBackPage(); };
}

QWidget& CharacterCardPanel::face() { return *face_; }

void CharacterCardPanel::setPortrait(const std::string& path) {
    portrait_ = path;
    // portrait_ records the path even when it is empty, although the shown picture is then left
    // unchanged.
    if (!path.empty()) showDataPicture(*portraitImage_, folder_, path);
}

void CharacterCardPanel::setHp(int hp) {
    hp_ = battle::clamp16(hp);
    drawHp();
}

void CharacterCardPanel::setHpMax(int hpMax) {
    // A negative maximum becomes 0. For example, hpMax 10 gives 10/3 + 0.9 = 4.23, so the
    // threshold is 4; hpMax 9 gives 3.9, so it is 3; hpMax 0 or 1 gives 0.
    hpMax_ = std::max(0, battle::clamp16(hpMax));
    // The smallest whole number not below a third of the maximum.
    hpRedThreshold_ = hpMax_ <= 1 ? 0 : static_cast<int>(std::floor(hpMax_ / 3.0 + 0.9));
    drawHp();
}

// The cases are checked in order, so equal to the maximum beats the threshold test. With hpMax 10:
// 10 is white, 5 light yellow, 4 or less red. kUndisclosed is caught first, so -99 never turns
// red. At 0 the overlay is made opaque after the branches, even if a branch has just cleared it.
void CharacterCardPanel::drawHp() {
    hpLabel_->setText(figureText(hp_));
    if (hp_ == hpMax_ || hp_ == kUndisclosed) {
        setColour(*hpLabel_, kWhite);
        overlay_->setOpacity(0);
    } else if (hpRedThreshold_ < hp_ && hp_ < hpMax_) {
        setColour(*hpLabel_, kLightYellow);
        overlay_->setOpacity(0);
    } else if (hp_ <= hpRedThreshold_) {
        setColour(*hpLabel_, kRed);
        overlay_->setOpacity(0);
    }
    // Above the maximum the colour and overlay stay until the maximum is written.
    if (hp_ == 0) {
        overlay_->setOpacity(100);
        flip_->hide();
    }
}

void CharacterCardPanel::setAtk(int v) {
    // Only kUndisclosed may stay negative; any other negative ATK becomes 0.
    atk_ = v == kUndisclosed ? v : std::max(0, battle::clamp16(v));
    atkLabel_->setText(figureText(atk_));
}

void CharacterCardPanel::setDef(int v) {
    def_ = v == kUndisclosed ? v : std::max(0, battle::clamp16(v));
    defLabel_->setText(figureText(def_));
}

// Only the three labels move; the rest of the face keeps its place.
void CharacterCardPanel::setNewStyle(bool on) {
    newStyle_ = on;
    if (on) {
        hpLabel_->move(twipsToPixels(300), twipsToPixels(3220));
        atkLabel_->move(twipsToPixels(960), twipsToPixels(3220));
        defLabel_->move(twipsToPixels(1820), twipsToPixels(3220));
    } else {
        hpLabel_->move(twipsToPixels(555), twipsToPixels(3240));
        atkLabel_->move(twipsToPixels(1200), twipsToPixels(3240));
        defLabel_->move(twipsToPixels(1920), twipsToPixels(3240));
    }
}

void CharacterCardPanel::setStatusIcon(int index, const std::string& picture, int num, int turn, bool show,
                                       const std::string& origin) {
    // Indexes run from 1 to 14, so index 1 maps to icons_[0].
    if (index < 1 || index > kStatusIcons) return;
    StatusIconView* icon = icons_[index - 1];
    if (!show) {
        icon->hide();
        return;
    }
    icon->setValue(num);
    icon->setTurns(turn);
    icon->setPicture(picture, origin);
    icon->show();
}

void CharacterCardPanel::resetStatusIcons() {
    for (StatusIconView* icon : icons_) icon->hide();
}

// Place i goes to icon i+1. A place whose visible flag is false hides its icon.
void CharacterCardPanel::showStatuses(const std::array<battle::StatusIcon, battle::kStatusIconPlaces>& places) {
    for (int i = 0; i < kStatusIcons; ++i)
        setStatusIcon(i + 1, places[i].imagePath, places[i].value, places[i].total, places[i].visible,
                      places[i].origin);
}

void CharacterCardPanel::setCardBack(battle::CardBackMember member, const QString& valueAndRow) {
    // A member not listed in the switch is parsed and then dropped.
    const CardBackRowValue v = CardBackRowValue::parse(valueAndRow);
    switch (member) {
        case battle::kActiveName: active_->setName(v.row, v.value); break;
        case battle::kActivePhaseCode: active_->setPhaseCode(v.row, v.value); break;
        case battle::kActiveDistanceCode: active_->setDistanceFlags(v.row, v.value); break;
        case battle::kActiveCardCode: active_->setCardCost(v.row, v.value); break;
        case battle::kActiveDescription: active_->setDescription(v.row, v.value); break;
        case battle::kPassiveName: passive_->setName(v.row, v.value); break;
        case battle::kPassiveDescription: passive_->setDescription(v.row, v.value); break;
        default: break;
    }
}

// Within a row, the string at position m is written as member m.
void CharacterCardPanel::writeCardBack(const battle::CardBackRows& rows) {
    for (const auto& row : rows)
        for (int m = 0; m < battle::kCardBackMembers; ++m)
            setCardBack(static_cast<battle::CardBackMember>(m), QString::fromStdString(row[m]));
}

// Resetting lastBackPage_ to 0 makes the next opening show the active page; shown_ is left
// unchanged.
void CharacterCardPanel::resetCardBack() {
    active_->reset();
    passive_->reset();
    lastBackPage_ = 0;
}

void CharacterCardPanel::faceHovered(bool over) {
    flip_->setVisible(over);
}

// The part is moved to the card's origin and raised above its siblings, so it becomes the visible
// layer.
void CharacterCardPanel::showPart(QWidget* part) {
    part->hide();
    part->move(0, 0);
    part->show();
    part->raise();
}

void CharacterCardPanel::openBackPage() {
    // 0 (never opened) and 1 both open the active page.
    if (lastBackPage_ == 2) {
        showPart(passive_);
        shown_ = Shown::PassivePage;
    } else {
        showPart(active_);
        shown_ = Shown::ActivePage;
    }
    lastBackPage_ = shown_ == Shown::PassivePage ? 2 : 1;
    face_->hide();
    flip_->hide();
}

// On the face this does nothing; it acts only while a back page is shown.
void CharacterCardPanel::switchBackPage() {
    if (shown_ == Shown::ActivePage) {
        showPart(passive_);
        active_->hide();
        shown_ = Shown::PassivePage;
        lastBackPage_ = 2;
    } else if (shown_ == Shown::PassivePage) {
        showPart(active_);
        passive_->hide();
        shown_ = Shown::ActivePage;
        lastBackPage_ = 1;
    }
}

void CharacterCardPanel::closeBackPage() {
    if (shown_ == Shown::Face) return;
    // The page being closed is remembered, so the next opening returns to it.
    lastBackPage_ = shown_ == Shown::ActivePage ? 1 : 2;
    showPart(face_);
    active_->hide();
    passive_->hide();
    shown_ = Shown::Face;
}

}  // namespace quorvel
