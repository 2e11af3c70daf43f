// Small icons: the dice faces of a fight, the status icons of buffs and statuses, and the
// sprite sheets of the character card's back page (phase, distance and card-cost icons).
#include "CardKinds.h"
#include "Groups.h"

#include <QPainterPath>

namespace assetgen {
namespace {

// A die (750 × 750; the small dice show it at 375 × 375). A success shows the side's emblem.
QImage die(bool attacker, bool success) {
    QImage img = canvas(50, 50, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor hue = attacker ? QColor(214, 58, 52) : QColor(52, 112, 214);
    const QColor body = success ? hue : QColor(hue.red() / 3 + 50, hue.green() / 3 + 50, hue.blue() / 3 + 50);
    panel(p, QRectF(2, 2, 46, 46), body.lighter(130), body.darker(130), QColor(20, 20, 30), 9, 2);
    if (!success) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 110));
        for (const QPointF c : {QPointF(15, 15), QPointF(25, 25), QPointF(35, 35)}) p.drawEllipse(c, 4, 4);
        return img;
    }
    p.setPen(QPen(QColor(40, 20, 0), 1.5));
    p.setBrush(QColor(255, 236, 160));
    if (attacker) {
        // A sword pointing up.
        QPainterPath blade;
        blade.moveTo(25, 6);
        blade.lineTo(30, 14);
        blade.lineTo(30, 32);
        blade.lineTo(20, 32);
        blade.lineTo(20, 14);
        blade.closeSubpath();
        p.drawPath(blade);
        p.drawRect(QRectF(13, 32, 24, 5));
        p.drawRect(QRectF(22, 37, 6, 8));
    } else {
        QPainterPath shield;
        shield.moveTo(25, 7);
        shield.lineTo(41, 12);
        shield.cubicTo(41, 28, 35, 38, 25, 44);
        shield.cubicTo(15, 38, 9, 28, 9, 12);
        shield.closeSubpath();
        p.drawPath(shield);
        p.drawLine(QPointF(25, 12), QPointF(25, 38));
    }
    return img;
}

// A status icon (450 × 300): a coloured tag with a short text. The tag keeps to the left 22
// pixels, clear of the value that the status icon writes from 340 twips on.
QImage statusIcon(const QString& text, const QColor& hue) {
    QImage img = canvas(30, 20, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    panel(p, QRectF(0, 1, 22, 18), hue.lighter(120), hue.darker(140), QColor(10, 10, 20), 4, 1);
    outlinedText(p, QRectF(0, 0, 22, 20), text, font(text.size() > 1 ? 10 : 11, QFont::Black), Qt::white,
                 QColor(0, 0, 0, 200), 1);
    return img;
}

// Card-cost sheet: one row of cells 21 px wide, frame n (0..11) showing the number n on the
// kind's colour; style 1 a filled tag (a total of at least n), style 2 an outlined tag
// (exactly n cards).
QImage costSheet(const QString& kind, int style) {
    const KindLook look = kindLook(kind);
    const int cells = 12;
    QImage img = canvas(21 * cells, 17, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int n = 0; n < cells; ++n) {
        const QRectF r(21 * n + 0.5, 0.5, 18, 16);
        if (style == 1) {
            p.setPen(QPen(look.colour.darker(170), 1));
            p.setBrush(look.colour);
        } else {
            p.setPen(QPen(look.colour, 1.5));
            p.setBrush(QColor(15, 15, 25, 220));
        }
        p.drawRoundedRect(r, 3, 3);
        outlinedText(p, QRectF(r.left(), 0, 9, 17), look.glyph, font(8, QFont::Bold), Qt::white,
                     Qt::black, 0);
        outlinedText(p, QRectF(r.left() + 8, 0, 11, 17), n > 0 ? QString::number(n) : "-",
                     font(n >= 10 ? 9 : 12, QFont::Black), Qt::white, Qt::black, 0.8);
    }
    return img;
}

// Phase sheet: one column of cells 14 px high, frames 1..3 attack, defence, move.
QImage phaseSheet() {
    QImage img = canvas(33, 42, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const struct {
        const char* text;
        QColor hue;
    } frames[] = {{"ATK", QColor(214, 58, 52)}, {"DEF", QColor(52, 112, 214)}, {"MOV", QColor(48, 160, 82)}};
    for (int i = 0; i < 3; ++i) {
        const QRectF r(0.5, 14 * i + 0.5, 32, 8);
        p.setPen(Qt::NoPen);
        p.setBrush(frames[i].hue);
        p.drawRoundedRect(r, 3, 3);
        outlinedText(p, r.adjusted(0, -2, 0, 2), frames[i].text, font(8, QFont::Black), Qt::white,
                     Qt::black, 0);
    }
    return img;
}

// Distance sheet: cells 8 px wide, frames 1 usable (short, middle), 2 not usable, 3 usable (long).
QImage distanceSheet() {
    QImage img = canvas(25, 17, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colours[] = {QColor(255, 150, 60), QColor(70, 72, 90), QColor(90, 180, 255)};
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(QColor(10, 10, 20), 1));
        p.setBrush(colours[i]);
        p.drawRoundedRect(QRectF(8 * i + 1, 2, 6, 13), 2, 2);
    }
    return img;
}

}  // namespace

void makeIconPictures(Output& out) {
    out.save(die(true, true), "gif/system/atkshow.png");
    out.save(die(true, false), "gif/system/atknothing.png");
    out.save(die(false, true), "gif/system/defshow.png");
    out.save(die(false, false), "gif/system/defnothing.png");

    const struct {
        const char* name;
        const char* text;
        QColor hue;
    } statuses[] = {
        {"atkup", "攻↑", QColor(214, 58, 52)},  {"atkdown", "攻↓", QColor(120, 50, 50)},
        {"defup", "防↑", QColor(52, 112, 214)}, {"defdown", "防↓", QColor(50, 60, 110)},
        {"movup", "移↑", QColor(48, 160, 82)},  {"movdown", "移↓", QColor(40, 90, 60)},
        {"poison", "毒", QColor(130, 60, 160)}, {"regen", "癒", QColor(220, 80, 140)},
        {"stun", "暈", QColor(200, 170, 40)},   {"seal", "封", QColor(90, 90, 100)},
        {"shield", "盾", QColor(60, 150, 170)}, {"curse", "咒", QColor(70, 30, 80)},
    };
    for (const auto& s : statuses)
        out.save(statusIcon(s.text, s.hue), QString("gif/system/status/%1.png").arg(s.name));

    const struct {
        const char* letter;
        const char* kind;
    } kinds[] = {{"A", "ATK-劍"}, {"G", "ATK-槍"}, {"D", "DEF"}, {"M", "MOV"}, {"S", "SPE"}};
    for (const auto& k : kinds)
        for (int style : {1, 2})
            out.save(costSheet(k.kind, style),
                     QString("gif/system/cardback/CB%1-%2.png").arg(k.letter).arg(style));
    out.save(phaseSheet(), "gif/system/cardback/CBturn.png");
    out.save(distanceSheet(), "gif/system/cardback/CBrge.png");
}

}  // namespace assetgen
