// Buttons of the setup pages and dialogs, and the battle board's OK pictures.
#include "Groups.h"

namespace assetgen {
namespace {

struct ButtonLook {
    QColor top;
    QColor bottom;
    QColor border;
};

const ButtonLook kGold{QColor(250, 214, 120), QColor(168, 112, 34), QColor(90, 56, 12)};
const ButtonLook kBlue{QColor(96, 150, 236), QColor(34, 64, 150), QColor(14, 26, 70)};
const ButtonLook kIndigo{QColor(84, 90, 150), QColor(36, 38, 78), QColor(232, 190, 92)};

QColor shade(const QColor& c, int factor) { return factor >= 100 ? c.lighter(factor) : c.darker(200 - factor); }

// A raised button; pressed draws it sunk, with the light from below.
QImage button(int w, int h, const ButtonLook& look, const QString& text, qreal textPx,
              int brightness = 100, bool pressed = false, bool transparentCorners = true) {
    QImage img = canvas(w, h, transparentCorners);
    if (!transparentCorners) img.fill(ink::night);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, w, h);
    const qreal radius = qMin(w, h) * 0.22;
    const QColor top = shade(look.top, brightness);
    const QColor bottom = shade(look.bottom, brightness);
    panel(p, r, pressed ? bottom : top, pressed ? top : bottom, look.border, radius, 2);
    // Gloss on the upper half.
    if (!pressed) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 45));
        p.drawRoundedRect(QRectF(3, 3, w - 6, h * 0.42), radius * 0.7, radius * 0.7);
    }
    if (!text.isEmpty()) {
        const QRectF tr = pressed ? r.translated(1, 1) : r;
        outlinedText(p, tr, text, font(textPx, QFont::Black), QColor(255, 252, 240),
                     QColor(40, 24, 6, 220), 1.6);
    }
    return img;
}

}  // namespace

void makeButtonPictures(Output& out) {
    // Mode-select page: bnstart 1440 × 510, bnconfig and bnabout 1320 × 390.
    out.save(button(96, 34, kGold, "開始對戰", 16), "gif/system/bnstart.png");
    out.save(button(88, 26, kBlue, "遊戲設定", 13), "gif/system/bnconfig.png");
    out.save(button(88, 26, kBlue, "關於", 13), "gif/system/bnabout.png");
    // OK picture of the About box and the notice window (1470 × 615); the white label
    // "確定" lies over it, so it carries no text of its own.
    out.save(button(98, 41, kIndigo, QString(), 0), "gif/system/okbutton.png");
    // End page buttons (1470 × 990) under the labels "返回選單" and "結束遊戲".
    out.save(button(98, 66, kIndigo, QString(), 0), "gif/system/endbutton.png");
    // Battle board OK picture bnok (1500 × 1050): ready, hover, pressed.
    out.save(button(100, 70, kGold, "OK", 30, 100, false, false), "gif/system/ok_1.jpg");
    out.save(button(100, 70, kGold, "OK", 30, 125, false, false), "gif/system/ok_2.jpg");
    out.save(button(100, 70, kGold, "OK", 30, 80, true, false), "gif/system/ok_3.jpg");
}

}  // namespace assetgen
