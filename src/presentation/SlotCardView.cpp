#include "presentation/SlotCardView.h"

#include <algorithm>

#include "presentation/GameFonts.h"
#include "presentation/Twips.h"

namespace quorvel {

namespace {
constexpr int kCardWidth = 2535;
constexpr int kCardHeight = 3615;
constexpr int kFigureWidth = 615;
// The card art's value boxes end this far above the card's lower edge, clear of its frame; a
// figure never reaches into the frame or past the card, whichever row it stands on.
constexpr int kFrameMargin = 60;
constexpr int kFigureHeight = 375;
}  // namespace

SlotCardView::SlotCardView(QWidget* parent) : AlphaImage(parent) {
    setDisplayMode(Stretch);
    resize(twipsToPixels(kCardWidth), twipsToPixels(kCardHeight));
    for (auto& label : figures_) {
        label = new QLabel(this);
        label->setFont(GameFonts::font(GameFonts::kDisplay, 18));
        label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::PlainText);  // the figures come from character files
    }
    placeFigures({555, 1200, 1920}, 3240);
}

void SlotCardView::placeFigures(const std::array<int, 3>& lefts, int top) {
    const int bottom = std::min(top + kFigureHeight, kCardHeight - kFrameMargin);
    for (int i = 0; i < 3; ++i) {
        const int width = std::min(kFigureWidth, kCardWidth - lefts[i]);
        figures_[i]->setGeometry(twipsRect(lefts[i], top, width, std::max(0, bottom - top)));
    }
}

}  // namespace quorvel
