/*
 * Shows one data picture at its own size through an AlphaImage child, and keeps that size in twips
 * for layout.
 */
#include "presentation/PortraitView.h"

#include "presentation/DataPicture.h"
#include "presentation/WidgetPictures.h"
#include "presentation/Twips.h"

namespace quorvel {

PortraitView::PortraitView(const AppFolder& folder, QWidget* parent)
    : QWidget(parent), folder_(folder), image_(new AlphaImage(this)) {
    // Clicks and moves pass through the portrait to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    image_->setLoadOptionA(true);
    image_->setLoadOptionB(true);
    // Until a picture arrives, the view has no size.
    image_->resize(0, 0);
}

void PortraitView::setPicture(const std::string& path, std::function<void(bool shown)> shown) {
    // The size is taken from the image: a picture 100 px tall gives 100 * kTwipsPerPixel twips,
    // and the view itself matches the image in pixels.
    const auto takeSize = [this] {
        height_ = image_->height() * kTwipsPerPixel;
        width_ = image_->width() * kTwipsPerPixel;
        resize(image_->size());
    };
    // An empty path keeps the current picture, only takes its size again, and answers shown with
    // true at once.
    if (path.empty()) {
        takeSize();
        if (shown) shown(true);
        return;
    }
    image_->move(0, 0);
    // The answer may come later, after this call returns, so takeSize and shown are copied into
    // the callback.
    loadDataPicture(*image_, folder_, path, [this, takeSize, shown = std::move(shown)](bool on) {
        // A missing picture leaves an empty place of no size.
        if (!on) image_->resize(0, 0);
        takeSize();
        if (shown) shown(on);
    });
}

void PortraitView::setMirrored(bool on) {
    mirrored_ = on;
    image_->setFlipMode(on ? AlphaImage::Mirrored : AlphaImage::AsDrawn);
}

}  // namespace quorvel
