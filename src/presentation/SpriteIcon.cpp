/*
 * Shows one frame of a sprite sheet by moving a child AlphaImage to a negative offset inside this
 * widget, which clips the rest. corner_ keeps that offset in twips and placeSheet turns it into
 * pixels. Both widgets let mouse events pass through.
 */
#include "presentation/SpriteIcon.h"

#include "presentation/Twips.h"

namespace quorvel {

SpriteIcon::SpriteIcon(QWidget* parent) : QWidget(parent), image_(new AlphaImage(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    image_->setAttribute(Qt::WA_TransparentForMouseEvents);
    image_->setLoadOptionA(true);
    image_->setLoadOptionB(true);
}

void SpriteIcon::setSheet(const QString& path) {
    sheet_ = path;
    if (path.isEmpty()) image_->reset();
    else image_->loadFile(path);
    // frame_ is left as it was, so the sheet sits at its origin until setFrame is called again.
    corner_ = QPoint(0, 0);
    placeSheet();
}

void SpriteIcon::setFrame(int n) {
    frame_ = n;
    switch (kind_) {
        // CostRow counts from 0, so frame 2 gives x −630. DistanceRow counts from 1, so frame 3
        // gives x −240.
        case CostRow: corner_ = QPoint(-315 * n, 0); break;
        case DistanceRow: corner_ = QPoint(-120 * (n - 1), 0); break;
        case PhaseColumn: corner_ = QPoint(0, -210 * (n - 1)); break;
        default: break;  // another kind leaves the sheet where it is
    }
    placeSheet();
}

void SpriteIcon::placeSheet() { image_->move(twipsToPixels(corner_.x()), twipsToPixels(corner_.y())); }

}  // namespace quorvel
