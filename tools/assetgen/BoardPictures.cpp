// The battle board's fixed pictures: step pictures, deck and turn plates, HP backgrounds,
// the time-bar tip, the hand background, the passive-skill lamps, the intro strips and the
// character-change dialog's OK pictures.
#include "Groups.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace assetgen {
namespace {

// A step plate: "draw1"-style dim plates are 2040 × 240, lit "draw2"-style plates 2280 × 270.
QImage stepPlate(const QString& english, const QString& chinese, bool lit, const QColor& hue) {
    const int w = lit ? 152 : 136;
    const int h = lit ? 18 : 16;
    QImage img = canvas(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Flat fills only: these plates are GIF files, whose palette would band a gradient.
    p.fillRect(img.rect(), lit ? hue : QColor(34, 36, 52));
    p.fillRect(QRect(0, 0, w, h / 2), lit ? hue.lighter(115) : QColor(42, 44, 62));
    p.setPen(lit ? ink::gold : QColor(90, 92, 110));
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    const QColor text = lit ? QColor(255, 250, 235) : QColor(150, 152, 170);
    outlinedText(p, QRectF(6, 0, w * 0.55, h), english, font(h * 0.68, QFont::Black), text,
                 QColor(0, 0, 0, 150), lit ? 1 : 0, Qt::AlignLeft | Qt::AlignVCenter);
    outlinedText(p, QRectF(w * 0.55, 0, w * 0.45 - 6, h), chinese, font(h * 0.66, QFont::Bold),
                 text, QColor(0, 0, 0, 150), lit ? 1 : 0, Qt::AlignRight | Qt::AlignVCenter);
    return img;
}

QImage blackPlate() {
    QImage img = canvas(152, 18);
    img.fill(Qt::black);
    return img;
}

// The deck picture (570 × 465); the count label lies over its right part.
QImage deckPile() {
    QImage img = canvas(38, 31, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 3; i >= 0; --i) {
        const QRectF r(2 + i * 2, 1 + i, 18, 27);
        panel(p, r, QColor(58, 52, 120), QColor(26, 22, 60), ink::gold, 2, 1);
    }
    outlinedText(p, QRectF(2, 1, 18, 27), "Q", font(11, QFont::Black), ink::gold, Qt::black, 0);
    return img;
}

QImage deckStrip() {
    // Under the deck (2280 × 270): a band fading to the right.
    QImage img = canvas(152, 18, true);
    QPainter p(&img);
    QLinearGradient g(0, 0, 152, 0);
    g.setColorAt(0, QColor(20, 22, 50, 230));
    g.setColorAt(1, QColor(20, 22, 50, 0));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(QColor(232, 190, 92, 180), 1));
    p.drawLine(0, 17, 140, 17);
    return img;
}

QImage turnPlate() {
    // Turn picture (1125 × 420); the turn number label covers its left 495 twips.
    QImage img = canvas(75, 28, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    panel(p, QRectF(0, 0, 75, 28), QColor(70, 60, 30), QColor(30, 24, 10), ink::gold, 5, 1.5);
    p.fillRect(QRectF(3, 3, 30, 22), QColor(0, 0, 0, 120));
    outlinedText(p, QRectF(34, 0, 40, 28), "TURN", font(12, QFont::Black), ink::gold, Qt::black, 1);
    return img;
}

QImage hpBack(bool player) {
    // Behind the front characters' HP numbers: 1290 × 690 (player), 1275 × 690 (computer).
    const int w = player ? 86 : 85;
    QImage img = canvas(w, 46, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor side = player ? ink::player : ink::computer;
    QLinearGradient g(0, 0, player ? w : 0, 0);
    g.setColorAt(0, QColor(side.red() / 3, side.green() / 3, side.blue() / 3, 235));
    g.setColorAt(1, QColor(0, 0, 0, 60));
    QPainterPath shape;
    if (player) {
        shape.moveTo(0, 2);
        shape.lineTo(w - 12, 2);
        shape.lineTo(w - 1, 44);
        shape.lineTo(0, 44);
    } else {
        shape.moveTo(w, 2);
        shape.lineTo(12, 2);
        shape.lineTo(1, 44);
        shape.lineTo(w, 44);
    }
    shape.closeSubpath();
    p.setPen(QPen(side, 1.5));
    p.setBrush(g);
    p.drawPath(shape);
    outlinedText(p, QRectF(player ? 4 : w - 26, 3, 22, 12), "HP", font(9, QFont::Black), side.lighter(150),
                 Qt::black, 0, player ? Qt::AlignLeft : Qt::AlignRight);
    return img;
}

QImage timeTip() {
    // The marker between the two time bars, 50 × 7 pixels.
    QImage img = canvas(50, 7, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 50, 0);
    g.setColorAt(0, QColor(255, 255, 255, 0));
    g.setColorAt(0.5, QColor(255, 230, 150));
    g.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0, 1, 50, 5), 2.5, 2.5);
    return img;
}

QImage handBack() {
    // Background of the player's hand, 8910 × 1455.
    QImage img = canvas(594, 97, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 97);
    g.setColorAt(0, QColor(20, 30, 70, 200));
    g.setColorAt(1, QColor(8, 10, 26, 230));
    panel(p, QRectF(0, 0, 594, 97), QColor(20, 30, 70, 200), QColor(8, 10, 26, 230),
          QColor(64, 132, 230, 200), 6, 1.5);
    p.setPen(QPen(QColor(255, 255, 255, 16), 1));
    for (int x = 8; x < 594; x += 58) p.drawLine(x, 6, x, 91);
    return img;
}

QImage passiveLamp(bool lit) {
    // Passive-skill lamp (1740 × 255) as the computer's side shows it: bulb at the right end,
    // the bar fading towards the name on its left. The player's lamps are shown mirrored.
    QImage img = canvas(116, 17, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor hue = lit ? QColor(255, 200, 70) : QColor(90, 96, 120);
    QLinearGradient g(0, 0, 116, 0);
    QColor faint = hue;
    faint.setAlpha(0);
    QColor strong = hue;
    strong.setAlpha(lit ? 150 : 110);
    g.setColorAt(0, faint);
    g.setColorAt(1, strong);
    p.fillRect(QRectF(0, 3, 104, 11), g);
    p.setPen(QPen(lit ? QColor(120, 70, 0) : QColor(40, 40, 50), 1));
    if (lit) {
        QRadialGradient glow(QPointF(108, 8.5), 8);
        glow.setColorAt(0, QColor(255, 255, 220));
        glow.setColorAt(1, hue);
        p.setBrush(glow);
    } else {
        p.setBrush(hue);
    }
    p.drawEllipse(QPointF(108, 8.5), 6.5, 6.5);
    return img;
}

QImage introUp(bool banner) {
    // Upper strip of the versus intro (11415 × 1900); the sliding copy carries the banner.
    QImage img = canvas(761, 127, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 127);
    g.setColorAt(0, QColor(10, 10, 24, 250));
    g.setColorAt(1, QColor(30, 30, 70, 230));
    p.fillRect(QRectF(0, 0, 761, 120), g);
    p.fillRect(QRectF(0, 120, 761, 4), ink::gold);
    if (banner) {
        // The right half: the player's speech bubble comes down over the left half.
        outlinedText(p, QRectF(390, 12, 371, 64), "BATTLE START", font(38, QFont::Black), ink::gold,
                     QColor(40, 20, 0), 2.5);
        outlinedText(p, QRectF(390, 76, 371, 36), "對 戰 開 始", font(22, QFont::Bold), ink::paper,
                     Qt::black, 1.5);
    }
    return img;
}

QImage introDown() {
    // Lower strip of the versus intro (11415 × 1455) under the characters' name rows.
    QImage img = canvas(761, 97, true);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 97);
    g.setColorAt(0, QColor(30, 30, 70, 230));
    g.setColorAt(1, QColor(10, 10, 24, 250));
    p.fillRect(QRectF(0, 4, 761, 93), g);
    p.fillRect(QRectF(0, 0, 761, 4), ink::gold);
    QColor blue = ink::player;
    blue.setAlpha(60);
    QColor red = ink::computer;
    red.setAlpha(60);
    p.fillRect(QRectF(0, 4, 370, 93), blue);
    p.fillRect(QRectF(391, 4, 370, 93), red);
    outlinedText(p, QRectF(0, 4, 761, 93), "VS", font(40, QFont::Black), QColor(255, 255, 255, 90),
                 Qt::black, 0);
    return img;
}

QImage changeOk(bool lit) {
    // OK picture under a standby character in the change dialog, 2250 × 345.
    QImage img = canvas(150, 23);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    img.fill(QColor(240, 240, 240));
    const QColor top = lit ? QColor(255, 226, 140) : QColor(96, 150, 236);
    const QColor bottom = lit ? QColor(190, 130, 40) : QColor(34, 64, 150);
    panel(p, QRectF(0, 0, 150, 23), top, bottom, QColor(20, 20, 40), 4, 1);
    outlinedText(p, QRectF(0, 0, 150, 23), "選擇出戰 OK", font(13, QFont::Black), Qt::white,
                 QColor(0, 0, 0, 180), 1.2);
    return img;
}

}  // namespace

void makeBoardPictures(Output& out) {
    const QColor draw(40, 150, 180), move(50, 160, 80), atk(200, 60, 50), def(50, 100, 200);
    // Dim plates (2040 × 240): the board's own draw1 and move1, and the fight rows.
    out.save(stepPlate("DRAW", "抽牌", false, draw), "gif/system/stepdraw.png");
    out.save(stepPlate("MOVE", "移動", false, move), "gif/system/stepmove.png");
    out.save(stepPlate("BATTLE 1", "戰鬥一", false, atk), "gif/system/move3.gif");
    out.save(stepPlate("BATTLE 2", "戰鬥二", false, atk), "gif/system/move4.gif");
    out.save(stepPlate("ATTACK", "攻擊", false, atk), "gif/system/atk1.gif");
    out.save(stepPlate("DEFENSE", "防禦", false, def), "gif/system/def1.gif");
    // Lit plates (2280 × 270), also shown as the stage picture of the status panel.
    out.save(stepPlate("DRAW", "抽牌", true, draw), "gif/system/draw2.gif");
    out.save(stepPlate("MOVE", "移動", true, move), "gif/system/move1-2.gif");
    out.save(stepPlate("ATTACK", "攻擊", true, atk), "gif/system/atk2.gif");
    out.save(stepPlate("DEFENSE", "防禦", true, def), "gif/system/def2.gif");
    out.save(blackPlate(), "gif/system/stageblack.gif");

    out.save(deckPile(), "gif/system/deckpile.png");
    out.save(deckStrip(), "gif/system/deckstrip.png");
    out.save(turnPlate(), "gif/system/turnplate.png");
    out.save(hpBack(true), "gif/system/hpbackus.png");
    out.save(hpBack(false), "gif/system/hpbackcom.png");
    out.save(timeTip(), "gif/system/timeup.png");
    out.save(handBack(), "gif/system/handback.png");
    out.save(passiveLamp(true), "gif/system/passivelighton.png");
    out.save(passiveLamp(false), "gif/system/passivelightoff.png");
    out.save(introUp(false), "gif/system/introup.png");
    out.save(introUp(true), "gif/system/startupjpg.png");
    out.save(introDown(), "gif/system/introdown.png");
    out.save(changeOk(false), "gif/system/changeok_1.bmp");
    out.save(changeOk(true), "gif/system/changeok_2.bmp");
}

}  // namespace assetgen
