#include "CharacterPictures.h"

#include "FigureArt.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace charactergen {

namespace {

const QColor kGold(232, 190, 92);
const QColor kGoldDark(150, 108, 40);
const QColor kNight(14, 16, 34);

QImage transparentCanvas(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QFont cardFont(int pixels, QFont::Weight weight = QFont::Bold) {
    QFont f("Noto Sans CJK TC");
    f.setPixelSize(pixels);
    f.setWeight(weight);
    return f;
}

// Text with a dark rim, readable on the card's colours.
void rimmedText(QPainter& p, const QRectF& r, const QString& text, const QFont& f, const QColor& fill) {
    QPainterPath path;
    path.addText(0, 0, f, text);
    const QRectF bounds = path.boundingRect();
    path.translate(r.center() - bounds.center());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kNight, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

}  // namespace

QImage cardPicture(const Character& c) {
    QImage image(kCardSize, QImage::Format_RGB32);
    image.fill(kNight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF whole(0, 0, kCardSize.width(), kCardSize.height());

    // Background: the character's colour, lighter behind the figure.
    QLinearGradient bg(whole.topLeft(), whole.bottomLeft());
    bg.setColorAt(0, c.look.theme.lighter(150));
    bg.setColorAt(1, c.look.theme.darker(160));
    p.fillRect(whole, bg);
    QRadialGradient glow(QPointF(84, 110), 80);
    glow.setColorAt(0, QColor(255, 255, 255, 90));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(whole, glow);

    // The figure from head to knee, standing in the middle of the card.
    p.save();
    p.setClipRect(QRectF(6, 34, 157, 166));
    drawFigure(p, QRectF(14, 40, 150, 210), c.look);
    p.restore();

    // Name plate.
    p.setPen(QPen(kGoldDark, 1));
    p.setBrush(QColor(14, 16, 34, 200));
    p.drawRoundedRect(QRectF(8, 6, 153, 28), 5, 5);
    rimmedText(p, QRectF(8, 4, 153, 22), c.name, cardFont(17), kGold);
    rimmedText(p, QRectF(8, 22, 153, 12), c.title, cardFont(9, QFont::Medium), QColor(240, 236, 226));

    // Value band: the game writes HP, ATK and DEF over the three dark boxes (the new card layout:
    // labels at Left 300, 960, 1820 twips, Top 3220). The boxes end above the frame's inner line.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(14, 16, 34, 230));
    p.drawRect(QRectF(0, 197, 169, 44));
    struct Box {
        qreal left;
        qreal width;
        const char* caption;
    } boxes[] = {{20, 25, "HP"}, {64, 33, "ATK"}, {121, 41, "DEF"}};
    for (const Box& b : boxes) {
        p.setPen(QPen(kGoldDark, 1));
        p.setBrush(QColor(40, 44, 80));
        p.drawRoundedRect(QRectF(b.left - 2, 211, b.width + 4, 23), 4, 4);
        rimmedText(p, QRectF(b.left - 8, 199, b.width + 16, 11), b.caption, cardFont(9), kGold);
    }

    // Frame.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kGold, 3));
    p.drawRoundedRect(whole.adjusted(1.5, 1.5, -1.5, -1.5), 7, 7);
    p.setPen(QPen(kGoldDark, 1));
    p.drawRoundedRect(whole.adjusted(4.5, 4.5, -4.5, -4.5), 5, 5);
    return image;
}

QImage portraitPicture(const Character& c) {
    QImage image = transparentCanvas(kPortraitSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A soft halo in the character's colour behind the upper body.
    QRadialGradient halo(QPointF(135, 130), 130);
    QColor inner = c.look.theme.lighter(170);
    inner.setAlpha(170);
    QColor outer = c.look.theme;
    outer.setAlpha(0);
    halo.setColorAt(0, inner);
    halo.setColorAt(1, outer);
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(QPointF(135, 130), 130, 130);
    drawFigure(p, QRectF(0, 14, 270, 378), c.look);
    return image;
}

QImage figurePicture(const Character& c) {
    QImage image = transparentCanvas(kFigureSize);
    QPainter p(&image);
    drawFigure(p, QRectF(0, 0, 200, 280), c.look);
    return image;
}

QImage shadowPicture() {
    QImage image = transparentCanvas(kShadowSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient shade(QPointF(100, 20), 90);
    shade.setColorAt(0, QColor(0, 0, 0, 140));
    shade.setColorAt(0.7, QColor(0, 0, 0, 80));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.scale(1.0, 0.2);
    p.drawEllipse(QPointF(100, 100), 90, 90);
    return image;
}

QImage stripPicture(const Character& c) {
    QImage image = transparentCanvas(kStripSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Head and shoulders in a round badge, facing right (the computer's is mirrored by the strip).
    p.setPen(QPen(kGold, 2));
    p.setBrush(c.look.theme);
    p.drawEllipse(QRectF(22, 2, 76, 76));
    QPainterPath badge;
    badge.addEllipse(QRectF(23, 3, 74, 74));
    p.setClipPath(badge);
    drawFigure(p, QRectF(8, -6, 104, 146), c.look);
    return image;
}

QImage cutInPicture(const Character& c) {
    QImage image(kCutInSize, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF whole(QPointF(0, 0), QSizeF(kCutInSize));
    // A slanted band in the character's colour on the night ground, with speed lines.
    p.fillRect(whole, kNight);
    QLinearGradient band(0, 0, kCutInSize.width(), 0);
    band.setColorAt(0, c.look.theme.lighter(150));
    band.setColorAt(1, c.look.theme.darker(160));
    QPainterPath slant;
    slant.moveTo(0, 18);
    slant.lineTo(kCutInSize.width(), 0);
    slant.lineTo(kCutInSize.width(), kCutInSize.height() - 18);
    slant.lineTo(0, kCutInSize.height());
    slant.closeSubpath();
    p.fillPath(slant, band);
    p.setPen(QPen(QColor(255, 255, 255, 70), 1.5));
    for (int i = 0; i < 14; ++i) {
        const double y = 12 + i * 9.5;
        const double x = 150 + (i * 53) % 170;
        p.drawLine(QPointF(x, y), QPointF(x + 60 + (i * 29) % 90, y - 4));
    }
    // The character's upper body, drawn large and cut by the banner.
    p.save();
    p.setClipPath(slant);
    drawFigure(p, QRectF(-10, 4, 230, 322), c.look);
    p.restore();
    p.setPen(QPen(kGold, 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(slant);
    rimmedText(p, QRectF(190, 40, 200, 56), c.name, cardFont(40, QFont::Black), kGold);
    rimmedText(p, QRectF(190, 96, 200, 26), c.title, cardFont(17), QColor(240, 240, 250));
    return image;
}

}  // namespace charactergen
