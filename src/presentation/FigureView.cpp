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
      fade_(scheduler, {[this](battle::FigureFade::Part part) { return picture(part).opacity(); },
                        [this](battle::FigureFade::Part part, int opacity) { picture(part).setOpacity(opacity); }}) {
    fade_.ended = [this](bool out) { (out ? vanishing_ : appearing_) = false; };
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

void FigureView::fadeOut(Done done) {
    vanishing_ = true;
    fade_.fadeOut(std::move(done));
}

void FigureView::fadeIn(Done done) {
    appearing_ = true;
    fade_.fadeIn(std::move(done));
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

}  // namespace quorvel
