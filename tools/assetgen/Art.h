// Shared drawing kit of the picture generator: one palette, one font, one way to save.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace assetgen {

// The house palette: deep indigo boards, warm gold trim, a red for the computer and a blue
// for the player, so that every picture of the game reads as one set.
namespace ink {
inline const QColor night{14, 16, 34};
inline const QColor board{28, 32, 62};
inline const QColor boardLight{52, 58, 104};
inline const QColor gold{232, 190, 92};
inline const QColor goldDark{150, 108, 40};
inline const QColor paper{244, 238, 222};
inline const QColor player{64, 132, 230};
inline const QColor computer{216, 70, 70};
inline const QColor green{70, 180, 110};
inline const QColor grey{120, 124, 140};
}  // namespace ink

// Writes pictures below one root folder, in the format the file name's suffix asks for.
class Output {
public:
    explicit Output(QString root);
    // relPath uses "/" separators; folders are created as needed. Throws on failure.
    void save(const QImage& image, const QString& relPath);
    int count() const { return count_; }

private:
    QString root_;
    int count_ = 0;
};

// A transparent (ARGB) or opaque canvas of the given size in pixels.
QImage canvas(int w, int h, bool transparent = false);

// The one typeface of the set; Chinese and Latin alike.
QFont font(qreal pixelSize, int weight = QFont::Bold);

// Text centred in a rect with a dark outline, readable on any background.
void outlinedText(QPainter& p, const QRectF& r, const QString& text, const QFont& f,
                  const QColor& fill, const QColor& outline, qreal outlineWidth = 2.0,
                  int flags = Qt::AlignCenter);

// A vertical gradient fill of a rounded rect with a thin border.
void panel(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom,
           const QColor& border, qreal radius = 6, qreal borderWidth = 1.5);

// A starry night backdrop with soft diagonal light bands, used behind every page.
void backdrop(QPainter& p, const QRectF& r, unsigned seed, const QColor& glow);

// A small deterministic generator so that every run draws the same pixels.
class Dice {
public:
    explicit Dice(unsigned seed) : s_(seed ? seed : 1u) {}
    unsigned next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    double unit() { return (next() % 100000u) / 100000.0; }

private:
    unsigned s_;
};

}  // namespace assetgen
