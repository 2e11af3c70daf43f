// Pictures the widgets carry with them: the character card's back pages and turn-over
// button, and the speech bubble of the versus intro.
#include "Groups.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace assetgen {
namespace {

constexpr int kCardW = 168;
constexpr int kCardH = 240;

// A back page (168 × 240). The page-switch strip (1260 × 300) is at the upper right on the
// active page and at the upper left on the passive page; the description fills the foot.
QImage backPage(bool active) {
    QImage img = canvas(kCardW, kCardH);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor top = active ? QColor(60, 62, 92) : QColor(64, 84, 100);
    panel(p, QRectF(0, 0, kCardW, kCardH), top, QColor(24, 26, 38), ink::gold, 6, 2);
    // Title tab and switch strip.
    const QRectF own = active ? QRectF(4, 3, 78, 17) : QRectF(86, 3, 78, 17);
    const QRectF other = active ? QRectF(84, 1, 83, 19) : QRectF(1, 1, 83, 19);
    outlinedText(p, own, active ? "主動技能" : "被動技能", font(11, QFont::Bold), ink::gold,
                 Qt::black, 0, Qt::AlignLeft | Qt::AlignVCenter);
    panel(p, other.adjusted(2, 2, -2, -1), QColor(90, 96, 150), QColor(40, 44, 80),
          QColor(150, 156, 200), 4, 1);
    outlinedText(p, other.adjusted(2, 2, -2, -1), active ? "被動 ▶" : "◀ 主動", font(10, QFont::Bold),
                 ink::paper, Qt::black, 0);
    // Row separators.
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    const int rows[] = {21, 52, 83, 114, 145};
    for (int y : rows) p.drawLine(6, y, kCardW - 6, y);
    // Description area at (120, 2280), 2295 × 1215.
    p.setPen(QPen(QColor(232, 190, 92, 120), 1));
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawRoundedRect(QRectF(6, 150, 156, 84), 4, 4);
    return img;
}

// The turn-over button of the character card (104 × 53, with alpha).
QImage flipButton() {
    QImage img = canvas(104, 53, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    panel(p, QRectF(2, 6, 100, 41), QColor(40, 44, 90, 220), QColor(14, 16, 40, 230), ink::gold, 10, 1.5);
    p.setPen(QPen(ink::gold, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(12, 15, 22, 22), 30 * 16, 150 * 16);
    p.drawArc(QRectF(12, 15, 22, 22), 210 * 16, 150 * 16);
    outlinedText(p, QRectF(36, 6, 64, 41), "翻面", font(17, QFont::Black), ink::paper, Qt::black, 1);
    return img;
}

// The speech bubble (5190 × 1680); its text label lies at (600, 480) inside the widget.
QImage speechBubble() {
    QImage img = canvas(346, 112, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(3, 3, 340, 88), 22, 22);
    QPainterPath tail;
    tail.moveTo(60, 84);
    tail.lineTo(40, 110);
    tail.lineTo(95, 86);
    tail.closeSubpath();
    bubble = bubble.united(tail);
    p.setPen(QPen(QColor(30, 30, 50), 3));
    QLinearGradient g(0, 0, 0, 112);
    g.setColorAt(0, QColor(255, 255, 255, 245));
    g.setColorAt(1, QColor(225, 230, 245, 245));
    p.setBrush(g);
    p.drawPath(bubble);
    return img;
}

}  // namespace

void makeWidgetPictures(Output& out) {
    out.save(backPage(true), "gif/system/cardbackactive.png");
    out.save(backPage(false), "gif/system/cardbackpassive.png");
    out.save(flipButton(), "gif/system/cardflip.png");
    out.save(speechBubble(), "gif/system/talkbubble.png");
}

}  // namespace assetgen
