#include "presentation/BoardHover.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLabel>

#include "battle/BoardLayout.h"
#include "presentation/BattleBoard.h"
#include "presentation/DataPicture.h"
#include "presentation/Twips.h"

namespace quorvel {

BoardHover::BoardHover(BattleBoard& board) : board_(board) {
    // The empty board is the stage picture, which lies under every control of the page. The page
    // itself only hears the moves its controls pass on, and a control without a handler of its
    // own (a character card, the player's strip, an HP number) does nothing under the mouse: the
    // help stays up on the front card, which skill label 1 touches, as the pointer comes straight
    // on to it.
    board_.background->installEventFilter(this);
    board_.bnok->installEventFilter(this);
    for (int n = 1; n <= 4; ++n) {
        board_.personatk[n]->installEventFilter(this);
        board_.comaiatk[n]->installEventFilter(this);
    }
    for (int i = 1; i <= 3; ++i) {
        board_.uspi1[i]->installEventFilter(this);
        board_.window.uspiin[i]->installEventFilter(this);
        board_.compi1[i]->installEventFilter(this);
        board_.window.compi4[i]->installEventFilter(this);
        board_.window.compiin[i]->installEventFilter(this);
    }
}

bool BoardHover::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Leave && type != QEvent::MouseMove) return false;
    if (settled && !settled()) return false;
    if (type == QEvent::Leave) {
        for (int i = 1; i <= 3; ++i)
            if (watched == board_.window.uspiin[i] || (characterCard && watched == characterCard(1, i))) standbyLeft(i);
        return false;
    }
    if (watched == board_.background) {
        emptyBoardHover();
        return false;
    }
    // A control's own handler takes the move: a label does not accept it, and Qt would pass it on
    // to the board under it, whose empty-board handler puts away what this one brought up.
    if (watched == board_.bnok) {
        okHover();
        return true;
    }
    for (int n = 1; n <= 4; ++n) {
        if (watched == board_.personatk[n]) {
            skillLabelHover(1, n);
            return true;
        }
        if (watched == board_.comaiatk[n]) {
            skillLabelHover(2, n);
            return true;
        }
    }
    for (int i = 1; i <= 3; ++i) {
        if (watched == board_.uspi1[i]) {
            usNameHover(i);
            return true;
        }
        if (watched == board_.compi1[i] || watched == board_.window.compi4[i] || watched == board_.window.compiin[i]) {
            comStripHover(i);
            return true;
        }
    }
    return false;
}

void BoardHover::hideCharacterCard(int side, int slot) {
    if (!characterCard) return;
    if (QWidget* card = characterCard(side, slot)) card->hide();
}

void BoardHover::skillLabelHover(int side, int skill) {
    if (side == 1) {
        if (cardOverlaysOff) cardOverlaysOff();
    } else {
        for (int i = 1; i <= 3; ++i) hideCharacterCard(2, i);
    }
    if (skillHelpOf) {
        const battle::SkillHelp help = skillHelpOf(side, skill);
        board_.help->setTexts(QString::fromStdString(help.phase), QString::fromStdString(help.distance),
                              QString::fromStdString(help.card), QString::fromStdString(help.effect), help.cardFontSize,
                              help.effectFontSize);
    }
    const battle::CardPosition at = battle::skillHelpPos(side, skill);
    board_.help->move(twipsToPixels(at.left), twipsToPixels(at.top));
    board_.help->raise();
    board_.help->show();
}

void BoardHover::emptyBoardHover() {
    if (cardOverlaysOff) cardOverlaysOff();
    const int front = frontSlotUs ? frontSlotUs() : 1;
    for (int i = 1; i <= 3; ++i) {
        hideCharacterCard(2, i);
        if (i != front) hideCharacterCard(1, i);
    }
    board_.help->hide();
    if (clickArmed && clickArmed() == 1) loadDataPicture(*board_.bnok, board_.folder(), BattleBoard::kOkReady);
}

void BoardHover::okHover() {
    if (clickArmed && clickArmed() == 1) loadDataPicture(*board_.bnok, board_.folder(), BattleBoard::kOkHover);
    if (cardOverlaysOff) cardOverlaysOff();
}

void BoardHover::comStripHover(int slot) {
    if (characterCard) {
        if (QWidget* card = characterCard(2, slot)) {
            card->move(board_.window.compiin[slot]->x(), twipsToPixels(480));
            card->raise();
            card->show();
        }
    }
    for (int i = 1; i <= 3; ++i)
        if (i != slot) hideCharacterCard(2, i);
    board_.help->hide();
}

void BoardHover::usNameHover(int slot) {
    const int front = frontSlotUs ? frontSlotUs() : 1;
    if (characterCard) {
        if (QWidget* card = characterCard(1, slot)) {
            card->move(board_.window.uspiin[slot]->x(), twipsToPixels(5760));
            card->raise();
            card->show();
            card->installEventFilter(this);  // to hear the pointer leave it (once, however often)
        }
    }
    // The one card hidden is neither the hovered one nor, when another is hovered, the front one.
    int hidden = 0;
    if (slot == 1) hidden = front == 2 ? 3 : 2;
    if (slot == 2) hidden = front == 1 ? 3 : 1;
    if (slot == 3) hidden = front == 2 ? 1 : 2;
    if (hidden) hideCharacterCard(1, hidden);
    board_.help->hide();
}

void BoardHover::standbyLeft(int slot) {
    // The card over the strip stays while the pointer is on the strip or on the card itself: a
    // pointer going straight on to a control with a hover of its own (the front character's card)
    // never crosses the empty board that would put it away.
    if (!characterCard || slot == (frontSlotUs ? frontSlotUs() : 1)) return;
    QWidget* card = characterCard(1, slot);
    if (!card || !card->isVisible()) return;
    QWidget* under = QApplication::widgetAt(QCursor::pos());
    QWidget* strip = board_.window.uspiin[slot];
    for (QWidget* keep : {strip, card})
        if (under && (under == keep || keep->isAncestorOf(under))) return;
    card->hide();
}

QColor BoardHover::hpColour(int value, int max, int red, QColor current) {
    QColor colour = current;
    if (value == max) colour = QColor(255, 255, 255);
    if (value < max) colour = QColor(255, 255, 128);
    if (value <= red) colour = QColor(255, 0, 0);
    return colour;
}

void BoardHover::hpLabelChanged(int side, int slot) {
    QLabel* label = side == 1 ? board_.window.uspi4[slot] : board_.window.compi4[slot];
    const QString text = label->text();
    bool ok = false;
    const int value = text.toInt(&ok);
    const int max = hpMax ? hpMax(side, slot) : value;
    const int red = redThreshold ? redThreshold(side, slot) : 0;
    QColor colour = label->palette().color(QPalette::WindowText);
    const QString style = label->property("hpColour").toString();
    if (!style.isEmpty()) colour = QColor(style);
    colour = hpColour(ok ? value : 0, max, red, colour);
    QString caption = text;
    if (side == 1) {
        if (value <= 0) caption = QStringLiteral("0");
    } else {
        // A masked computer slot (no name) keeps its emptied label blank and white.
        const bool masked = board_.compi1[slot]->text().isEmpty();
        if (value == 0 && masked) colour = Qt::white;
        if (value <= 0 && !masked) caption = QStringLiteral("0");
    }
    if (caption != text) label->setText(caption);
    label->setProperty("hpColour", colour.name());
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
}

QString BoardHover::frontHpCaption(int hp) { return QString::number(hp < 0 ? 0 : hp); }

}  // namespace quorvel
