/*
 * Paints the button as its picture, drawn by AlphaImage, when it has one, and otherwise as a
 * rounded dark face with the caption centred.
 */
#include "presentation/PictureButton.h"

#include <QPainter>

namespace quorvel {

PictureButton::PictureButton(const QString& fallbackCaption, QWidget* parent)
    : AlphaImage(parent), caption_(fallbackCaption) {
    setDisplayMode(Stretch);
    setCursor(Qt::PointingHandCursor);
}

void PictureButton::paintEvent(QPaintEvent* event) {
    if (hasPicture()) {
        AlphaImage::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // opacity() is read as a percentage: 100 draws the face fully opaque.
    painter.setOpacity(opacity() / 100.0);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(200, 200, 220));
    painter.setBrush(QColor(40, 48, 72));
    // The half-pixel inset keeps the antialiased outline inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, caption_);
}

}  // namespace quorvel
