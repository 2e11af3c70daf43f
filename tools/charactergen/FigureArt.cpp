/*
 * Draws one stylised figure on a 100 × 140 design grid, which drawFigure maps onto any box by
 * translating and scaling the painter. Layers go from back to front: hair behind the head, legs
 * and boots, arms, the robe with its belt and collar, the skin parts, the face, the front hair and
 * last the prop by the right hand. Each later layer covers the earlier ones. The helpers read only
 * the Look and set the pen and brush they need. Painter state is saved and restored once, around
 * the whole figure.
 */
#include "FigureArt.h"

#include <QPainterPath>
#include <QPolygonF>

namespace charactergen {

namespace {

// QColor::darker divides the colour's value by percent/100, so the default 140 turns a value of
// 210 into 150. The larger factors used below, such as 250 or 300, give near-black outlines and
// eyes.
QColor darker(const QColor& c, int percent = 140) { return c.darker(percent); }

// Props are placed in grid units around the right hand at (78, 84). There is one case for each of
// the six Prop values.
void drawProp(QPainter& p, const Look& look) {
    const QPen metal(look.accent, 2.2, Qt::SolidLine, Qt::RoundCap);
    const QPen wood(QColor(110, 74, 40), 2.6, Qt::SolidLine, Qt::RoundCap);
    switch (look.prop) {
    case Prop::Bow: {
        QPainterPath bow;
        bow.moveTo(84, 46);
        // The control point at x 100 bends the limb to the right, while the string is the straight
        // chord between the same two ends.
        bow.quadTo(100, 72, 84, 98);
        p.setPen(QPen(QColor(120, 84, 50), 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(bow);
        p.setPen(QPen(look.accent, 0.8));
        p.drawLine(QPointF(84, 46), QPointF(84, 98));
        break;
    }
    case Prop::Sword:
        // The blade is a lighter accent line from the hand up to the tip at (96, 36), and a darker
        // guard crosses its foot.
        p.setPen(QPen(look.accent.lighter(130), 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(84, 78), QPointF(96, 36));
        p.setPen(QPen(darker(look.accent), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(79, 76), QPointF(89, 79));
        break;
    case Prop::Spear:
        p.setPen(wood);
        // Spear and staff share the wooden pen. The shaft reaches down into the boots, and the
        // head sits on top.
        p.drawLine(QPointF(86, 128), QPointF(86, 30));
        p.setPen(Qt::NoPen);
        p.setBrush(look.accent);
        p.drawPolygon(QPolygonF({QPointF(86, 18), QPointF(90, 32), QPointF(82, 32)}));
        break;
    case Prop::Staff:
        p.setPen(wood);
        p.drawLine(QPointF(86, 130), QPointF(86, 36));
        p.setPen(QPen(darker(look.accent), 1.2));
        p.setBrush(look.accent);
        p.drawEllipse(QPointF(86, 32), 5, 5);
        break;
    case Prop::Book:
        p.setPen(QPen(darker(look.accent, 200), 1));
        p.setBrush(look.accent);
        p.drawRoundedRect(QRectF(76, 70, 16, 20), 2, 2);
        p.setPen(QPen(QColor(250, 246, 236), 1.2));
        p.drawLine(QPointF(79, 75), QPointF(89, 75));
        p.drawLine(QPointF(79, 79), QPointF(89, 79));
        break;
    case Prop::Bell:
        // Pen and brush are set before the block, so both the bell body and the clapper below it
        // use them; the handle then takes the metal pen.
        p.setPen(QPen(darker(look.accent), 1));
        p.setBrush(look.accent);
        {
            QPainterPath bell;
            bell.moveTo(80, 90);
            bell.quadTo(80, 74, 87, 74);
            bell.quadTo(94, 74, 94, 90);
            bell.closeSubpath();
            p.drawPath(bell);
        }
        p.drawEllipse(QPointF(87, 92), 2, 2);
        p.setPen(metal);
        p.drawLine(QPointF(87, 74), QPointF(84, 68));
        break;
    }
}

// Drawn first, so long hair, the ponytail and the hood sit behind the head and body. Short, Spiky
// and Bun have nothing behind and fall to default.
void drawHairBack(QPainter& p, const Look& look) {
    p.setPen(Qt::NoPen);
    p.setBrush(look.hair);
    switch (look.hair_style) {
    case Hair::Long:
        p.drawRoundedRect(QRectF(32, 22, 36, 46), 12, 12);
        break;
    case Hair::Ponytail: {
        QPainterPath tail;
        tail.moveTo(60, 22);
        tail.quadTo(80, 26, 74, 58);
        tail.quadTo(68, 40, 58, 30);
        tail.closeSubpath();
        p.drawPath(tail);
        break;
    }
    case Hair::Hood:
        // The hood takes the outfit colour. Its 22 × 23 ellipse around the head's centre (50, 32)
        // is larger than the 16 × 17 head, leaving a rim around the face.
        p.setBrush(look.outfit);
        p.drawEllipse(QPointF(50, 32), 22, 23);
        break;
    default:
        break;
    }
}

// Drawn after the face, so the fringe covers the forehead. Every Hair value has a case.
void drawHairFront(QPainter& p, const Look& look) {
    p.setPen(Qt::NoPen);
    p.setBrush(look.hair);
    switch (look.hair_style) {
    case Hair::Short:
    case Hair::Long:
    case Hair::Ponytail: {
        // The lower edge curves back from the temples to about y 25, leaving the eyes at y 34
        // uncovered.
        QPainterPath cap;
        cap.moveTo(33, 32);
        cap.quadTo(34, 12, 50, 13);
        cap.quadTo(66, 12, 67, 32);
        cap.quadTo(58, 22, 48, 25);
        cap.quadTo(40, 27, 33, 32);
        p.drawPath(cap);
        break;
    }
    case Hair::Spiky: {
        QPolygonF spikes({QPointF(32, 32), QPointF(30, 18), QPointF(38, 22), QPointF(40, 9), QPointF(47, 18),
                          QPointF(53, 6), QPointF(57, 18), QPointF(64, 10), QPointF(63, 21), QPointF(71, 18),
                          QPointF(68, 32), QPointF(58, 24), QPointF(44, 26)});
        p.drawPolygon(spikes);
        break;
    }
    case Hair::Hood: {
        // Under a hood only a thin fringe of hair shows, with an accent band across the hood above
        // it.
        p.setBrush(look.hair);
        QPainterPath fringe;
        fringe.moveTo(36, 28);
        fringe.quadTo(50, 18, 64, 28);
        fringe.quadTo(50, 24, 36, 28);
        p.drawPath(fringe);
        p.setBrush(look.accent);
        p.drawRect(QRectF(34, 15, 32, 3));
        break;
    }
    case Hair::Bun:
        // A small bun sits on the crown at y 11, above a cap a little narrower than the shared
        // one.
        p.drawEllipse(QPointF(50, 11), 8, 7);
        {
            QPainterPath cap;
            cap.moveTo(34, 31);
            cap.quadTo(36, 14, 50, 15);
            cap.quadTo(64, 14, 66, 31);
            cap.quadTo(50, 21, 34, 31);
            p.drawPath(cap);
        }
        break;
    }
}

}  // namespace

// The scale maps the grid onto the box. A 200 × 280 box scales by 2 both ways, while the card's
// 150 × 210 box scales by 1.5. Unequal ratios stretch the figure. A clip set by the caller still
// applies, which is how pictures show only part of the figure.
void drawFigure(QPainter& p, const QRectF& box, const Look& look) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(box.topLeft());
    p.scale(box.width() / 100.0, box.height() / 140.0);
    // The outline is derived from the outfit colour, so it stays in tone with each look.
    const QPen outline(darker(look.outfit, 250), 1.1);

    drawHairBack(p, look);

    // Legs and boots.
    p.setPen(outline);
    p.setBrush(darker(look.outfit, 160));
    // The legs span y 96 to 134, and the robe drawn later covers them down to its hem at 104.
    p.drawRoundedRect(QRectF(38, 96, 10, 38), 4, 4);
    p.drawRoundedRect(QRectF(52, 96, 10, 38), 4, 4);
    p.setBrush(darker(look.outfit, 260));
    p.drawRoundedRect(QRectF(36, 126, 13, 9), 3, 3);
    p.drawRoundedRect(QRectF(51, 126, 13, 9), 3, 3);

    // Arms behind the body, hands in front.
    p.setBrush(look.outfit);
    // The left arm ends at the hand at (27, 90), and the shorter right arm ends at the hand at
    // (78, 84), where the props are placed.
    p.drawRoundedRect(QRectF(22, 52, 10, 36), 5, 5);
    p.drawRoundedRect(QRectF(68, 52, 10, 30), 5, 5);

    // Body: a robe that widens to the hem, with a belt and a trim line.
    QPainterPath body;
    body.moveTo(34, 50);
    body.lineTo(66, 50);
    body.lineTo(72, 104);
    body.lineTo(28, 104);
    body.closeSubpath();
    p.setBrush(look.outfit);
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(look.accent);
    // The belt and collar triangle have no outline and lie over the robe.
    p.drawRect(QRectF(31.5, 76, 37, 4));
    p.drawPolygon(QPolygonF({QPointF(44, 50), QPointF(56, 50), QPointF(50, 62)}));

    // Neck, hands and head.
    p.setPen(QPen(darker(look.skin, 150), 1));
    p.setBrush(look.skin);
    p.drawRect(QRectF(46, 44, 8, 7));
    p.drawEllipse(QPointF(27, 90), 4.5, 4.5);
    p.drawEllipse(QPointF(78, 84), 4.5, 4.5);
    // The head comes after the neck, so it covers the neck's top edge.
    p.drawEllipse(QPointF(50, 32), 16, 17);

    // Face: eyes, a little blush and a mouth.
    p.setPen(Qt::NoPen);
    // The eyes take the accent colour darkened by 300, then get white highlight dots offset up and
    // to the right.
    p.setBrush(darker(look.accent, 300));
    p.drawEllipse(QPointF(44, 34), 2.2, 3);
    p.drawEllipse(QPointF(56, 34), 2.2, 3);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawEllipse(QPointF(44.8, 33), 0.8, 0.8);
    p.drawEllipse(QPointF(56.8, 33), 0.8, 0.8);
    p.setBrush(QColor(240, 130, 130, 90));
    p.drawEllipse(QPointF(40, 39), 3, 1.6);
    p.drawEllipse(QPointF(60, 39), 3, 1.6);
    p.setPen(QPen(darker(look.skin, 220), 1, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(48, 42), QPointF(52, 42));

    // Front hair and prop come last, so they lie over the face and the right hand.
    drawHairFront(p, look);
    drawProp(p, look);
    p.restore();
}

}  // namespace charactergen
