#include "presentation/FigureView.h"

#include <algorithm>
#include <utility>

#include "presentation/DataPicture.h"
#include "presentation/WidgetPictures.h"
#include "presentation/Twips.h"

namespace quorvel {

namespace {
void takePictureSize(AlphaImage& image) {
    image.setLoadOptionA(true);
    image.setLoadOptionB(true);
}
}  // namespace

FigureView::FigureView(Scheduler& scheduler, const AppFolder& folder, QWidget* parent)
    : QWidget(parent),
      folder_(folder),
      shadow_(new AlphaImage(this)),
      figure_(new AlphaImage(this)),
      fadeOut_(scheduler, kFadeIntervalMs, [this] { fadeOutTick(); }),
      fadeIn_(scheduler, kFadeIntervalMs, [this] { fadeInTick(); }) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    takePictureSize(*figure_);
    takePictureSize(*shadow_);
    figure_->raise();
}

void FigureView::setPlace(int leftTwips, int topTwips) {
    left_ = leftTwips;
    top_ = topTwips;
    move(twipsToPixels(leftTwips), twipsToPixels(topTwips));
}

void FigureView::setShadowLeft(int twips) {
    shadowLeft_ = twips;
    shadow_->move(twipsToPixels(twips), shadow_->y());
}

void FigureView::setShadowTopOffset(int twips) {
    shadowTop_ = twips;
    shadow_->move(shadow_->x(), figure_->height() + twipsToPixels(twips));
}

bool FigureView::setPicture(const std::string& path) {
    if (path.empty()) return true;
    const bool shown = loadDataPicture(*figure_, folder_, path);
    figure_->move(0, 0);
    height_ = figure_->height() * kTwipsPerPixel;
    width_ = figure_->width() * kTwipsPerPixel;
    vanishing_ = false;
    appearing_ = false;
    return shown;
}

bool FigureView::setShadowPicture(const std::string& path) {
    if (path.empty()) return true;
    const bool shown = loadDataPicture(*shadow_, folder_, path);
    shadow_->move(0, figure_->height());
    shadow_->setOpacity(100);
    return shown;
}

// A fade asked for while the same fade runs goes on; both callers hear when it is done.
static FigureView::Done both(FigureView::Done first, FigureView::Done then) {
    if (!first) return then;
    return [first = std::move(first), then = std::move(then)] {
        first();
        if (then) then();
    };
}

void FigureView::fadeOut(Done done) {
    vanishing_ = true;
    fadeOutDone_ = both(std::move(fadeOutDone_), std::move(done));
    fadeOut_.setEnabled(true);
}

void FigureView::fadeIn(Done done) {
    appearing_ = true;
    fadeInDone_ = both(std::move(fadeInDone_), std::move(done));
    fadeIn_.setEnabled(true);
}

void FigureView::resetLook() {
    figure_->setOpacity(100);
    shadow_->setOpacity(100);
    setMirrored(false);
    vanishing_ = false;
    appearing_ = false;
}

void FigureView::setMirrored(bool on) {
    mirrored_ = on;
    figure_->setFlipMode(on ? AlphaImage::Mirrored : AlphaImage::AsDrawn);
    shadow_->setFlipMode(on ? AlphaImage::Mirrored : AlphaImage::AsDrawn);
}

void FigureView::fadeOutTick() {
    for (AlphaImage* image : {figure_, shadow_})
        if (image->opacity() != 0) image->setOpacity(image->opacity() - 1);
    if (figure_->opacity() != 0 || shadow_->opacity() != 0) return;
    fadeOut_.setEnabled(false);
    vanishing_ = false;
    if (Done done = std::exchange(fadeOutDone_, nullptr)) done();
}

void FigureView::fadeInTick() {
    // A fade-in started part-way through a fade-out may stand at an odd opacity: steps of 2 would
    // pass 100 and never end, so the last step stops at 100.
    for (AlphaImage* image : {figure_, shadow_})
        if (image->opacity() != 100) image->setOpacity(std::min(100, image->opacity() + 2));
    if (figure_->opacity() != 100 || shadow_->opacity() != 100) return;
    fadeIn_.setEnabled(false);
    appearing_ = false;
    if (Done done = std::exchange(fadeInDone_, nullptr)) done();
}

}  // namespace quorvel
