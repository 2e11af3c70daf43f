#include "presentation/CardIndexStrip.h"

#include <QPainter>
#include <algorithm>

namespace quorvel {

namespace {
// Where the game's card faces (drawn by tools/assetgen on 54 × 84 pixels) put the upper half's
// kind, its disc over its tag, and its value at the right; the band holding both; and a point of
// bare paper inside the frame.
constexpr double kDesignWidth = 54;
constexpr double kDesignHeight = 84;
constexpr QRectF kKind(2, 4, 26, 35);
constexpr QRectF kValue(24, 1, 28, 36);
constexpr QRectF kBand(2, 1, 50, 38);
constexpr double kValueEnd = 50;  // no digit of a value reaches further right
constexpr QPointF kPaper(3, 42);
constexpr double kFrame = 2;

QRectF scaled(const QRectF& r, double sx, double sy) {
    return {r.left() * sx, r.top() * sy, r.width() * sx, r.height() * sy};
}
}  // namespace

bool cardValueCovered(int uncovered, int faceWidth) { return uncovered < faceWidth * kValueEnd / kDesignWidth; }

QImage cardIndexStrip(const QImage& face, QSize inSight) {
    if (face.isNull()) return {};
    const double sx = face.width() / kDesignWidth;
    const double sy = face.height() / kDesignHeight;
    const int width = std::clamp(inSight.width(), 1, face.width());
    const int height = std::clamp(inSight.height(), 1, face.height());
    QImage strip = face.copy(0, 0, width, face.height()).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&strip);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPoint paper(static_cast<int>(kPaper.x() * sx), static_cast<int>(kPaper.y() * sy));
    p.fillRect(QRectF(kFrame * sx, kFrame * sy, width, face.height() - 2 * kFrame * sy), face.pixelColor(paper));
    const QRectF kind = scaled(kKind, sx, sy);
    const QRectF value = scaled(kValue, sx, sy);
    const QRectF band = scaled(kBand, sx, sy);
    const double across = width - band.left();
    const double down = height - band.top() - kFrame * sy;
    const double sideBySide = std::min({1.0, across / band.width(), down / band.height()});
    const double stacked = std::min({1.0, across / value.width(), down / (kind.height() + value.height())});
    if (sideBySide >= stacked) {
        p.drawImage(QRectF(band.topLeft(), band.size() * sideBySide), face, band);
    } else {
        const QRectF kindAt(QPointF(band.left(), band.top()), kind.size() * stacked);
        p.drawImage(kindAt, face, kind);
        p.drawImage(QRectF(QPointF(band.left(), kindAt.bottom()), value.size() * stacked), face, value);
    }
    return strip;
}

}  // namespace quorvel
