#include "presentation/AlphaImage.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "presentation/PictureMemory.h"

namespace quorvel {

AlphaImage::AlphaImage(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

void AlphaImage::readFile(const QString& path, QSize box, QObject* context,
                          std::function<void(const QImage&)> arrived) {
    PictureMemory::ask(path, box, context, [arrived = std::move(arrived)](const PictureMemory::Picture& p) {
        arrived(p.image);
    });
}

void AlphaImage::loadFile(const QString& path, Shown shown) {
    image_ = QImage();
    file_.clear();
    update();
    ask(path, displayMode_ == Stretch ? size() : QSize(), false, std::move(shown));
}

void AlphaImage::ask(const QString& path, QSize box, bool refresh, Shown shown) {
    // A refresh (the same picture at a new size) keeps the picture shown until the new one comes.
    if (!refresh) {
        ++asked_;
        loading_ = true;
    }
    const int asked = asked_;
    PictureMemory::ask(path, box, this, [this, asked, path, refresh, shown = std::move(shown)](const PictureMemory::Picture& p) {
        if (asked != asked_ || (refresh && path != file_)) return;
        if (refresh) {
            if (!p.image.isNull()) image_ = p.image;
            update();
            return;
        }
        loading_ = false;
        image_ = p.image;
        fileSize_ = p.own;
        file_ = image_.isNull() ? QString() : path;
        if (!image_.isNull() && loadOptionA_ && loadOptionB_) resize(image_.size());
        update();
        // The control was resized while its picture was read.
        if (!image_.isNull() && displayMode_ == Stretch && !size().isEmpty() && image_.size() != fileSize_.boundedTo(size()))
            ask(file_, size(), true, {});
        if (shown) shown(!image_.isNull());
    });
}

void AlphaImage::setPicture(const QImage& picture) {
    ++asked_;
    loading_ = false;
    image_ = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    file_.clear();
    if (loadOptionA_ && loadOptionB_) resize(image_.size());
    update();
}

void AlphaImage::reset() {
    ++asked_;
    loading_ = false;
    image_ = QImage();
    file_.clear();
    update();
}

void AlphaImage::resizeEvent(QResizeEvent*) {
    // A picture larger than the control is read again at its new size: read down to fit a
    // smaller box it would be drawn blurred, and read for a larger one it would hold more than
    // is drawn. One no larger than the control is never read again.
    if (displayMode_ != Stretch || file_.isEmpty() || size().isEmpty() || loading_) return;
    if (image_.size() == fileSize_.boundedTo(size())) return;
    ask(file_, size(), true, {});
}

void AlphaImage::setOpacity(int percent) {
    opacity_ = std::clamp(percent, 0, 100);
    update();
}

void AlphaImage::setFlipMode(int mode) {
    flipMode_ = mode;
    update();
}

void AlphaImage::setDisplayMode(int mode) {
    displayMode_ = mode;
    update();
}

void AlphaImage::paintOn(QPainter& painter) const {
    if (image_.isNull() || opacity_ == 0) return;
    QRectF target(QPointF(0, 0), QSizeF(image_.size()));
    if (displayMode_ == Stretch) {
        target = QRectF(rect());
    } else if (displayMode_ == FitHeight && image_.height() > 0) {
        const double w = image_.width() * static_cast<double>(height()) / image_.height();
        target = QRectF((width() - w) / 2.0, 0, w, height());
    }
    painter.setOpacity(opacity_ / 100.0);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, target.size() != QSizeF(image_.size()));
    // Mirroring and turning happen about the picture's own box, so it stays in place.
    const QPointF centre = target.center();
    painter.translate(centre);
    if (flipMode_ == Mirrored) painter.scale(-1, 1);
    if (flipMode_ == Turned) painter.rotate(180);
    painter.translate(-centre);
    painter.drawImage(target, image_);
}

QImage AlphaImage::rendered() const {
    QImage out(size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    paintOn(painter);
    return out;
}

void AlphaImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintOn(painter);
}

void AlphaImage::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void AlphaImage::mouseMoveEvent(QMouseEvent* event) { emit mouseMoved(event->position().toPoint()); }

void AlphaImage::leaveEvent(QEvent*) { emit mouseLeft(); }

}  // namespace quorvel
