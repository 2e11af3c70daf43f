// Page backgrounds and the pictures of the start-up, mode-select, About, notice and end pages.
// Sizes are the controls' sizes at 15 twips to a pixel.
#include "Groups.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <cmath>

namespace assetgen {
namespace {

constexpr int kPageW = 756;  // 11340 twips
constexpr int kPageH = 661;  // 9915 twips

// The game's name as a gold word mark with a small Chinese subtitle.
void logo(QPainter& p, const QRectF& r, const QString& subtitle) {
    const qreal h = r.height();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(255, 236, 170));
    g.setColorAt(0.55, ink::gold);
    g.setColorAt(1, ink::goldDark);
    const QRectF word(r.left(), r.top(), r.width(), h * 0.68);
    outlinedText(p, word.translated(0, 3), "QUORVEL", font(h * 0.5, QFont::Black),
                 QColor(0, 0, 0, 160), QColor(0, 0, 0, 90), 3);
    QPainterPath path;
    const QFont f = font(h * 0.5, QFont::Black);
    QFontMetricsF fm(f);
    const qreal tw = fm.horizontalAdvance("QUORVEL");
    path.addText(word.center().x() - tw / 2, word.center().y() + fm.capHeight() / 2, f, "QUORVEL");
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 34, 8), 2.5));
    p.setBrush(g);
    p.drawPath(path);
    p.restore();
    const QRectF sub(r.left(), r.top() + h * 0.66, r.width(), h * 0.3);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink::gold, 1));
    const qreal sw = QFontMetricsF(font(h * 0.16)).horizontalAdvance(subtitle) / 2 + 14;
    p.drawLine(QPointF(r.center().x() - sw - 70, sub.center().y()),
               QPointF(r.center().x() - sw, sub.center().y()));
    p.drawLine(QPointF(r.center().x() + sw, sub.center().y()),
               QPointF(r.center().x() + sw + 70, sub.center().y()));
    p.restore();
    outlinedText(p, sub, subtitle, font(h * 0.16, QFont::Medium), ink::paper, ink::night, 1.5);
}

// A faint card outline marking where a slot card will stand.
void slotFrame(QPainter& p, const QRectF& r, const QColor& side) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawRoundedRect(r.translated(4, 5), 6, 6);
    QColor edge = side;
    edge.setAlpha(200);
    p.setPen(QPen(edge, 2));
    p.setBrush(QColor(side.red() / 4, side.green() / 4, side.blue() / 4, 200));
    p.drawRoundedRect(r.adjusted(-3, -3, 3, 3), 7, 7);
    p.restore();
}

// A large faded side emblem ("1P" or "COM") filling an empty corner of the page.
void sideEmblem(QPainter& p, const QRectF& r, const QString& text, const QColor& side) {
    QColor c = side;
    c.setAlpha(70);
    outlinedText(p, r, text, font(r.height() * 0.42, QFont::Black), c, QColor(0, 0, 0, 0), 0);
    QColor line = side;
    line.setAlpha(120);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(line, 2));
    p.drawLine(QPointF(r.left() + 20, r.bottom() - 30), QPointF(r.right() - 20, r.bottom() - 30));
    p.restore();
}

QImage startPage() {
    // The start page is black under a white "Now  Loading..." label at its lower right.
    QImage img = canvas(kPageW, kPageH);
    img.fill(Qt::black);
    QPainter p(&img);
    QRadialGradient halo(QPointF(kPageW / 2.0, 280), 330);
    halo.setColorAt(0, QColor(60, 60, 120, 150));
    halo.setColorAt(1, Qt::transparent);
    p.fillRect(img.rect(), halo);
    logo(p, QRectF(0, 190, kPageW, 180), "卡 片 對 戰");
    outlinedText(p, QRectF(0, 420, kPageW, 30), "Free Battle Card Game", font(15, QFont::Normal),
                 QColor(190, 190, 210), Qt::black, 0);
    return img;
}

QImage modeSelectPage() {
    QImage img = canvas(kPageW, kPageH);
    QPainter p(&img);
    backdrop(p, img.rect(), 7, ink::boardLight);
    // Player slot cards (Top 600) and computer slot cards (Top 6240), 2535 × 3615 each.
    for (int left : {120, 2760, 5400}) slotFrame(p, QRectF(left / 15.0, 40, 169, 241), ink::player);
    for (int left : {3360, 6000, 8640}) slotFrame(p, QRectF(left / 15.0, 416, 169, 241), ink::computer);
    sideEmblem(p, QRectF(540, 60, 210, 200), "1P", ink::player);
    sideEmblem(p, QRectF(6, 436, 210, 200), "COM", ink::computer);
    return img;
}

QImage modeSelectStrip() {
    // Picture3, 11415 × 1815: the band of choice lists between the two rows of slot cards.
    QImage img = canvas(761, 121);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 121);
    g.setColorAt(0, QColor(40, 44, 80));
    g.setColorAt(0.5, QColor(24, 26, 50));
    g.setColorAt(1, QColor(40, 44, 80));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(ink::gold, 2));
    p.drawLine(0, 1, 761, 1);
    p.drawLine(0, 119, 761, 119);
    // A blue wash under the player's lists (top) and a red one under the computer's (bottom).
    QColor blue = ink::player;
    blue.setAlpha(40);
    QColor red = ink::computer;
    red.setAlpha(40);
    p.fillRect(QRect(0, 3, 761, 40), blue);
    p.fillRect(QRect(0, 78, 761, 40), red);
    return img;
}

QImage titleStrip() {
    // Image4, 11400 × 465, behind the labels "GameSetting" and the page's Chinese title.
    QImage img = canvas(760, 31);
    QPainter p(&img);
    QLinearGradient g(0, 0, 760, 0);
    g.setColorAt(0, QColor(90, 60, 20));
    g.setColorAt(0.35, QColor(40, 30, 20));
    g.setColorAt(1, QColor(14, 16, 34));
    p.fillRect(img.rect(), g);
    p.setPen(QPen(ink::gold, 1));
    p.drawLine(0, 30, 760, 30);
    return img;
}

QImage unknownCard() {
    // The card of a character not disclosed, 2535 × 3615. The HP, ATK and DEF figures are
    // labels laid over the bottom band (old layout: Left 555, 1200, 1920, Top 3240).
    QImage img = canvas(169, 241);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    panel(p, QRectF(0, 0, 169, 241), QColor(70, 64, 110), QColor(24, 22, 44), ink::gold, 8, 3);
    // Diagonal pattern of the back of an unknown card.
    p.save();
    p.setClipRect(QRectF(8, 8, 153, 196));
    p.setPen(QPen(QColor(255, 255, 255, 18), 6));
    for (int x = -240; x < 200; x += 18) p.drawLine(x, 0, x + 240, 240);
    p.restore();
    p.setPen(QPen(QColor(232, 190, 92, 160), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(8, 8, 153, 196), 5, 5);
    outlinedText(p, QRectF(0, 36, 169, 110), "?", font(96, QFont::Black), ink::gold, ink::night, 3);
    outlinedText(p, QRectF(0, 150, 169, 30), "《隨機》", font(17, QFont::Bold), ink::paper,
                 ink::night, 2);
    // Bottom band for the three figures, with a small mark before each.
    p.fillRect(QRectF(4, 210, 161, 28), QColor(0, 0, 0, 200));
    const QFont tag = font(8, QFont::Bold);
    outlinedText(p, QRectF(6, 214, 30, 20), "HP", tag, QColor(120, 230, 140), Qt::black, 0);
    outlinedText(p, QRectF(60, 214, 22, 20), "ATK", tag, QColor(250, 130, 110), Qt::black, 0);
    outlinedText(p, QRectF(106, 214, 22, 20), "DEF", tag, QColor(130, 180, 250), Qt::black, 0);
    return img;
}

QImage aboutBanner() {
    // Picture2 of the About box, 7815 × 1575, on a black frame.
    QImage img = canvas(521, 105);
    img.fill(Qt::black);
    QPainter p(&img);
    QRadialGradient halo(QPointF(200, 52), 260);
    halo.setColorAt(0, QColor(60, 60, 130, 200));
    halo.setColorAt(1, Qt::transparent);
    p.fillRect(img.rect(), halo);
    logo(p, QRectF(0, 0, 400, 105), "卡 片 對 戰");
    outlinedText(p, QRectF(390, 20, 125, 40), "Type KM", font(20, QFont::Bold), ink::paper,
                 Qt::black, 0, Qt::AlignLeft | Qt::AlignVCenter);
    outlinedText(p, QRectF(390, 58, 125, 24), "自由戰鬥模式", font(13, QFont::Medium),
                 QColor(190, 190, 215), Qt::black, 0, Qt::AlignLeft | Qt::AlignVCenter);
    return img;
}

// A herald, 1455 × 1455: with a scroll on the notice window, with a gear on the settings
// window's header.
QImage portrait(bool gear) {
    QImage img = canvas(97, 97);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    panel(p, QRectF(0, 0, 97, 97), QColor(60, 66, 120), QColor(20, 22, 44), ink::gold, 8, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 44, 90));
    p.drawEllipse(QPointF(48, 100), 38, 34);  // shoulders
    p.setBrush(QColor(250, 222, 196));
    p.drawEllipse(QPointF(48, 42), 17, 19);  // face
    p.setBrush(QColor(92, 56, 40));
    QPainterPath hair;
    hair.moveTo(29, 44);
    hair.cubicTo(26, 14, 70, 14, 67, 44);
    hair.cubicTo(62, 30, 36, 30, 29, 44);
    p.drawPath(hair);
    p.setBrush(QColor(40, 30, 30));
    p.drawEllipse(QPointF(41, 45), 2, 2.5);
    p.drawEllipse(QPointF(55, 45), 2, 2.5);
    p.setPen(QPen(QColor(160, 70, 70), 1.5));
    p.drawArc(QRectF(43, 49, 10, 6), 200 * 16, 140 * 16);
    if (gear) {
        p.setPen(QPen(QColor(90, 60, 10), 1.2));
        p.setBrush(ink::gold);
        QPainterPath cog;
        const QPointF c(72, 74);
        for (int i = 0; i < 16; ++i) {
            const qreal a = i * M_PI / 8;
            const qreal r = (i % 2 == 0) ? 15 : 11;
            const QPointF at(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
            if (i == 0)
                cog.moveTo(at);
            else
                cog.lineTo(at);
        }
        cog.closeSubpath();
        cog.addEllipse(c, 5, 5);
        cog.setFillRule(Qt::OddEvenFill);
        p.drawPath(cog);
        return img;
    }
    p.setPen(QPen(QColor(120, 90, 40), 1.2));
    p.setBrush(ink::paper);
    p.drawRect(QRectF(58, 62, 28, 22));
    p.setBrush(ink::gold);
    p.drawRoundedRect(QRectF(55, 59, 34, 5), 2, 2);
    p.drawRoundedRect(QRectF(55, 82, 34, 5), 2, 2);
    p.setPen(QPen(QColor(120, 110, 90), 1));
    for (int y = 68; y < 82; y += 4) p.drawLine(62, y, 82, y);
    return img;
}

QImage endPage(bool won) {
    // The win or lose page; the buttons "返回選單" and "結束遊戲" lie at its lower right.
    QImage img = canvas(kPageW, kPageH);
    QPainter p(&img);
    backdrop(p, img.rect(), won ? 21 : 22, won ? ink::gold : QColor(120, 40, 60));
    const QString word = won ? "VICTORY" : "DEFEAT";
    const QString line = won ? "勝利" : "敗北";
    const QColor main = won ? ink::gold : QColor(200, 80, 90);
    outlinedText(p, QRectF(0, 150, kPageW, 150), line, font(120, QFont::Black), main,
                 QColor(20, 10, 10), 4);
    outlinedText(p, QRectF(0, 300, kPageW, 60), word, font(44, QFont::Black), ink::paper,
                 QColor(20, 10, 10), 3);
    outlinedText(p, QRectF(0, 370, kPageW, 30), won ? "你贏得了這場對戰。" : "這場對戰你輸了。",
                 font(18, QFont::Medium), QColor(220, 220, 235), Qt::black, 2);
    return img;
}

}  // namespace

void makePagePictures(Output& out) {
    out.save(startPage(), "gif/system/pagestart.png");
    out.save(modeSelectPage(), "gif/system/pagemodeselect.png");
    out.save(modeSelectStrip(), "gif/system/modeselectstrip.png");
    out.save(titleStrip(), "gif/system/titlestrip.png");
    out.save(unknownCard(), "gif/system/personunknown.jpg");
    out.save(aboutBanner(), "gif/system/aboutbanner.png");
    out.save(portrait(false), "gif/system/noticeportrait.png");
    out.save(portrait(true), "gif/system/settingsportrait.png");
    out.save(endPage(true), "gif/system/gamewin.jpg");
    out.save(endPage(false), "gif/system/gamelose.jpg");
}

}  // namespace assetgen
