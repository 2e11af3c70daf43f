/*
 * Shows a figure and its shadow as two image children of a transparent widget, keeping places and
 * sizes in twips. Pictures come through loadDataPicture, whose callback records the figure's size
 * and puts the shadow under its feet. Fades go to a FigureFade that reads and writes the two
 * pictures' opacities, and its ended hook clears whichever of vanishing_ or appearing_ it
 * finished.
 */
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
    // Mouse events pass through the figure to whatever lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    takePictureSize(*figure_);
    takePictureSize(*shadow_);
    // Raising the figure keeps the shadow drawn behind it.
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
    // The shadow's top is the figure's pixel height plus the offset, so it follows later figure
    // pictures too.
    shadow_->move(shadow_->x(), figure_->height() + twipsToPixels(twips));
}

void FigureView::setPicture(const std::string& path, Shown shown) {
    if (path.empty()) return;
    vanishing_ = false;
    appearing_ = false;
    figure_->move(0, 0);
    loadDataPicture(*figure_, folder_, path, [this, shown = std::move(shown)](bool on) {
        height_ = figure_->height() * kTwipsPerPixel;
        width_ = figure_->width() * kTwipsPerPixel;
        // The shadow stands under the feet of the figure as it came.
        shadow_->move(shadow_->x(), figure_->height() + twipsToPixels(shadowTop_));
        if (shown) shown(on);
    });
}

void FigureView::setShadowPicture(const std::string& path, Shown shown) {
    if (path.empty()) return;
    // Placed at the current figure's height at once; setPicture moves it again when a new figure
    // comes.
    shadow_->move(0, figure_->height());
    shadow_->setOpacity(100);
    loadDataPicture(*shadow_, folder_, path, std::move(shown));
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
