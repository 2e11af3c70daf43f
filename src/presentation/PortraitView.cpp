#include "presentation/PortraitView.h"

#include "presentation/DataPicture.h"
#include "presentation/WidgetPictures.h"
#include "presentation/Twips.h"

namespace quorvel {

PortraitView::PortraitView(const AppFolder& folder, QWidget* parent)
    : QWidget(parent), folder_(folder), image_(new AlphaImage(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    image_->setLoadOptionA(true);
    image_->setLoadOptionB(true);
    image_->resize(0, 0);
}

bool PortraitView::setPicture(const std::string& path) {
    bool shown = true;
    if (!path.empty()) {
        // A missing picture leaves an empty place of no size.
        shown = loadDataPicture(*image_, folder_, path);
        if (!shown) image_->resize(0, 0);
        image_->move(0, 0);
    }
    height_ = image_->height() * kTwipsPerPixel;
    width_ = image_->width() * kTwipsPerPixel;
    resize(image_->size());
    return shown;
}

void PortraitView::setMirrored(bool on) {
    mirrored_ = on;
    image_->setFlipMode(on ? AlphaImage::Mirrored : AlphaImage::AsDrawn);
}

}  // namespace quorvel
