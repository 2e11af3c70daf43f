/*
 * Implements the drawing kit. Output writes each picture below its root in the format its suffix
 * names, and reads every GIF back to check it. canvas, font, outlinedText, panel and backdrop are
 * painting helpers; the three that take a painter save and restore its state, so a caller's pen,
 * brush and font survive them. backdrop draws from a Dice seeded by the caller, so the same seed
 * always gives the same pixels.
 */
#include "Art.h"

#include "GifWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <stdexcept>

namespace assetgen {

namespace {

// True when every opaque pixel of want reads back within the colour cube's rounding.
bool sameColours(const QImage& got, const QImage& want) {
    // A GIF that Qt cannot load reads back as a null image, whose size differs from any non-empty
    // picture, so it fails the check.
    if (got.size() != want.size()) return false;
    const QImage a = got.convertToFormat(QImage::Format_ARGB32);
    const QImage b = want.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const QRgb w = b.pixel(x, y);
            const QRgb g = a.pixel(x, y);
            // A pixel counts as opaque at alpha 128 or more; both images must agree on that, and
            // transparent pixels skip the colour test.
            if ((qAlpha(w) >= 128) != (qAlpha(g) >= 128)) return false;
            if (qAlpha(w) < 128) continue;
            // Each channel may be off by up to 30: wanted red 200 passes with 228 read back and
            // fails with 231.
            if (std::abs(qRed(w) - qRed(g)) > 30 || std::abs(qGreen(w) - qGreen(g)) > 30 ||
                std::abs(qBlue(w) - qBlue(g)) > 30)
                return false;
        }
    return true;
}

}  // namespace

Output::Output(QString root) : root_(std::move(root)) {}

void Output::save(const QImage& image, const QString& relPath) {
    // mkpath creates every missing parent folder, so relPath may name folders that do not exist
    // yet.
    const QString path = root_ + "/" + relPath;
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        throw std::runtime_error("cannot create folder " + info.absolutePath().toStdString());
    const QString suffix = info.suffix().toLower();
    bool ok = false;
    if (suffix == "gif") {
        QFile file(path);
        // The file is closed before QImage(path) reads it back, so the check sees all the bytes
        // written.
        ok = file.open(QIODevice::WriteOnly) && file.write(encodeGif(image)) > 0;
        file.close();
        // Our encoder is checked against Qt's reader on every picture it writes.
        if (ok && !sameColours(QImage(path), image))
            throw std::runtime_error("GIF written badly: " + path.toStdString());
    } else if (suffix == "jpg") {
        // JPG and BMP are written from RGB32, which has no alpha channel; JPG uses quality 90.
        ok = image.convertToFormat(QImage::Format_RGB32).save(path, "JPG", 90);
    } else if (suffix == "bmp") {
        ok = image.convertToFormat(QImage::Format_RGB32).save(path, "BMP");
    } else {
        // Any other suffix, or none, gets PNG at compression level 9.
        ok = image.save(path, "PNG", 9);
    }
    if (!ok) throw std::runtime_error("cannot write " + path.toStdString());
    // Every failure throws first, so count_ counts only pictures written.
    ++count_;
}

QImage canvas(int w, int h, bool transparent) {
    QImage image(w, h, transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.fill(transparent ? Qt::transparent : ink::night);
    return image;
}

QFont font(qreal pixelSize, int weight) {
    QFont f("Noto Sans CJK TC");
    // The size is rounded and kept at least 1: 0.4 gives 1, 10.6 gives 11.
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

void outlinedText(QPainter& p, const QRectF& r, const QString& text, const QFont& f,
                  const QColor& fill, const QColor& outline, qreal outlineWidth, int flags) {
    p.save();
    p.setFont(f);
    // A width of zero or less draws the fill text alone.
    if (outlineWidth > 0) {
        // Stamping the text around the centre gives an even outline without path artefacts.
        p.setPen(outline);
        // Twelve copies at 30° steps on a circle of radius outlineWidth; the fill drawn last sits
        // on top.
        const int steps = 12;
        for (int i = 0; i < steps; ++i) {
            const qreal a = 2 * M_PI * i / steps;
            p.drawText(r.translated(outlineWidth * std::cos(a), outlineWidth * std::sin(a)), flags,
                       text);
        }
    }
    p.setPen(fill);
    p.drawText(r, flags, text);
    p.restore();
}

void panel(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom,
           const QColor& border, qreal radius, qreal borderWidth) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    // The stroke straddles the outline, so insetting by half its width keeps the border inside r.
    const qreal inset = borderWidth / 2;
    const QRectF inner = r.adjusted(inset, inset, -inset, -inset);
    p.setBrush(g);
    if (borderWidth > 0)
        p.setPen(QPen(border, borderWidth));
    else
        p.setPen(Qt::NoPen);
    p.drawRoundedRect(inner, radius, radius);
    p.restore();
}

void backdrop(QPainter& p, const QRectF& r, unsigned seed, const QColor& glow) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, ink::night);
    sky.setColorAt(0.6, ink::board);
    sky.setColorAt(1, ink::night);
    p.fillRect(r, sky);
    QRadialGradient light(r.center(), r.width() * 0.6);
    QColor g = glow;
    g.setAlpha(90);
    light.setColorAt(0, g);
    light.setColorAt(1, Qt::transparent);
    p.fillRect(r, light);
    // Bands and then stars take values from one Dice in a fixed order; adding or moving a draw
    // shifts every later value.
    Dice dice(seed);
    // Soft diagonal bands, like light through a tall window.
    for (int i = 0; i < 5; ++i) {
        const qreal x = r.left() + dice.unit() * r.width();
        // Band widths run from 30 to just under 110 pixels.
        const qreal wBand = 30 + dice.unit() * 80;
        QPainterPath band;
        band.moveTo(x, r.top());
        band.lineTo(x + wBand, r.top());
        // Each band leans left by half the rect's height between top and bottom.
        band.lineTo(x + wBand - r.height() * 0.5, r.bottom());
        band.lineTo(x - r.height() * 0.5, r.bottom());
        band.closeSubpath();
        // Band alpha runs from 10 to 19.
        p.fillPath(band, QColor(255, 255, 255, 10 + static_cast<int>(dice.unit() * 10)));
    }
    for (int i = 0; i < 160; ++i) {
        const QPointF at(r.left() + dice.unit() * r.width(), r.top() + dice.unit() * r.height());
        // Star alpha runs from 60 to 219, and star radius from 0.5 to just under 1.8.
        const int a = 60 + static_cast<int>(dice.unit() * 160);
        const qreal s = 0.5 + dice.unit() * 1.3;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 250, 230, a));
        p.drawEllipse(at, s, s);
    }
    p.restore();
}

}  // namespace assetgen
