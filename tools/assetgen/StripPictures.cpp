// The distance strip (11415 × 1215) and the distance marks over the figures: strip
// backgrounds per step, the move-choice buttons, the move arrows and the distance pictures.
#include "Groups.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace assetgen {
namespace {

constexpr int kStripW = 761;
constexpr int kStripH = 81;

// A strip background: translucent band, each side's end tinted by its role in the step,
// and the step's name low in the middle (the move buttons stand above it).
// A step's strip with its title under the move buttons, or, for a fight, at the top: the dice of the
// computer's side rise from below the strip over its lower part.
enum class TitleAt { Bottom, Top };
QImage stripBack(const QString& title, const QColor& left, const QColor& right, TitleAt at = TitleAt::Bottom) {
    QImage img = canvas(kStripW, kStripH, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, kStripW, 0);
    QColor l = left;
    l.setAlpha(150);
    QColor r = right;
    r.setAlpha(150);
    g.setColorAt(0, l);
    g.setColorAt(0.35, QColor(10, 12, 30, 190));
    g.setColorAt(0.65, QColor(10, 12, 30, 190));
    g.setColorAt(1, r);
    p.fillRect(QRectF(0, 2, kStripW, kStripH - 4), g);
    p.fillRect(QRectF(0, 0, kStripW, 2), ink::gold);
    p.fillRect(QRectF(0, kStripH - 2, kStripW, 2), ink::gold);
    outlinedText(p, QRectF(230, at == TitleAt::Top ? 4 : 60, 300, 19), title, font(13, QFont::Bold), ink::paper,
                 Qt::black, 1.2);
    return img;
}

enum class Glyph { Away, Rest, Closer, Change };

// A move-choice button; the lit form is gold. Buttons stand 840 twips apart.
QImage moveButton(Glyph glyph, const QString& label, bool lit) {
    QImage img = canvas(54, 52, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (lit)
        panel(p, QRectF(0, 0, 54, 52), QColor(255, 226, 140), QColor(190, 130, 40),
              QColor(90, 56, 12), 8, 2);
    else
        panel(p, QRectF(0, 0, 54, 52), QColor(70, 76, 130), QColor(30, 32, 66),
              QColor(150, 156, 200), 8, 1.5);
    const QColor fg = lit ? QColor(60, 30, 0) : QColor(235, 238, 255);
    p.setPen(QPen(fg, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF c(27, 19);
    switch (glyph) {
    case Glyph::Away:
        p.drawLine(QPointF(15, 19), QPointF(39, 19));
        p.drawPolyline(QPolygonF({QPointF(23, 11), QPointF(15, 19), QPointF(23, 27)}));
        break;
    case Glyph::Closer:
        p.drawLine(QPointF(15, 19), QPointF(39, 19));
        p.drawPolyline(QPolygonF({QPointF(31, 11), QPointF(39, 19), QPointF(31, 27)}));
        break;
    case Glyph::Rest:
        p.setPen(QPen(fg, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(18, 12), QPointF(28, 12), QPointF(18, 26), QPointF(28, 26)}));
        p.setPen(QPen(fg, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(31, 9), QPointF(37, 9), QPointF(31, 17), QPointF(37, 17)}));
        break;
    case Glyph::Change:
        p.setPen(QPen(fg, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawArc(QRectF(c.x() - 10, c.y() - 10, 20, 20), 20 * 16, 150 * 16);
        p.drawArc(QRectF(c.x() - 10, c.y() - 10, 20, 20), 200 * 16, 150 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(fg);
        p.drawPolygon(QPolygonF({QPointF(14, 14), QPointF(21, 18), QPointF(13, 22)}));
        p.drawPolygon(QPolygonF({QPointF(40, 24), QPointF(33, 20), QPointF(41, 16)}));
        break;
    }
    outlinedText(p, QRectF(0, 32, 54, 18), label, font(12, QFont::Black), fg,
                 lit ? QColor(255, 240, 200) : QColor(10, 10, 30), 0);
    return img;
}

// A move arrow; "in" points right (from the player towards the computer).
QImage moveArrow(bool pointsRight) {
    QImage img = canvas(18, 40, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath chevron;
    chevron.moveTo(2, 4);
    chevron.lineTo(9, 4);
    chevron.lineTo(17, 20);
    chevron.lineTo(9, 36);
    chevron.lineTo(2, 36);
    chevron.lineTo(10, 20);
    chevron.closeSubpath();
    if (!pointsRight) {
        QTransform mirror;
        mirror.translate(18, 0);
        mirror.scale(-1, 1);
        chevron = mirror.map(chevron);
    }
    p.setPen(QPen(QColor(60, 30, 0), 1.5));
    p.setBrush(pointsRight ? QColor(255, 210, 90) : QColor(120, 200, 255));
    p.drawPath(chevron);
    return img;
}

// The distance picture over the figures: a bracket between the two standing places.
// The mark between the two figures at a distance, `drop` pixels below the picture's top: the
// middle mark's picture stands where the computer's played cards reach down to, and its mark
// below them, at the height of the other two.
QImage distanceMark(int w, const QString& chinese, const QString& english, const QColor& hue, int drop = 0) {
    const int h = 50 + drop;
    QImage img = canvas(w, h, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(0, drop);
    p.setPen(QPen(QColor(0, 0, 0, 150), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 34), QPointF(w - 4, 34));
    p.setPen(QPen(hue, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 34), QPointF(w - 4, 34));
    p.drawLine(QPointF(4, 26), QPointF(4, 46));
    p.drawLine(QPointF(w - 4, 26), QPointF(w - 4, 46));
    const QString text = chinese + "  " + english;
    const QFont f = font(17, QFont::Black);
    const qreal tw = QFontMetricsF(f).horizontalAdvance(text) + 16;
    const QRectF box((w - tw) / 2, 18, tw, 26);
    p.setPen(QPen(hue, 1.5));
    p.setBrush(QColor(10, 12, 30, 220));
    p.drawRoundedRect(box.adjusted(0, -14, 0, -4), 6, 6);
    outlinedText(p, box.adjusted(0, -14, 0, -4), text, f, hue.lighter(130), Qt::black, 0);
    return img;
}

}  // namespace

void makeStripPictures(Output& out) {
    const QColor atk(200, 60, 50), def(50, 100, 200), neutral(60, 64, 110);
    out.save(stripBack("抽牌階段  DRAW", neutral, neutral), "gif/system/DRAW.png");
    out.save(stripBack("移動階段  MOVE", ink::player, ink::computer), "gif/system/linemove.png");
    out.save(stripBack("攻擊  近距離  ATTACK", atk, def, TitleAt::Top), "gif/system/lineusatk1.png");
    out.save(stripBack("攻擊  中遠距離  ATTACK", atk, def, TitleAt::Top), "gif/system/lineusatk2.png");
    out.save(stripBack("防禦  DEFENSE", def, atk, TitleAt::Top), "gif/system/lineusdef.png");
    out.save(stripBack("交換角色  CHANGE", ink::green, ink::green), "gif/system/linechange.png");

    const struct {
        Glyph glyph;
        const char* label;
        const char* name;
    } buttons[] = {{Glyph::Away, "遠離", "left"},
                   {Glyph::Rest, "休息", "rest"},
                   {Glyph::Closer, "接近", "right"},
                   {Glyph::Change, "換人", "change"}};
    for (const auto& b : buttons) {
        out.save(moveButton(b.glyph, b.label, false), QString("gif/system/%1_1.png").arg(b.name));
        out.save(moveButton(b.glyph, b.label, true), QString("gif/system/%1_2.png").arg(b.name));
    }
    out.save(moveArrow(true), "gif/system/movein.gif");
    out.save(moveArrow(false), "gif/system/moveout.gif");

    // Widths span the two figures' standing places at each distance.
    out.save(distanceMark(170, "近", "SHORT", QColor(255, 120, 100)), "gif/system/short.png");
    // 2000 + 26 px: the mark's label clears the computer's played cards, which end at 2380 twips.
    out.save(distanceMark(380, "中", "MIDDLE", QColor(255, 200, 90), 26), "gif/system/middle.png");
    out.save(distanceMark(610, "遠", "LONG", QColor(120, 200, 255)), "gif/system/long.png");
}

}  // namespace assetgen
