#include "presentation/SlotCardView.h"

#include "presentation/GameFonts.h"
#include "presentation/Twips.h"

namespace quorvel {

namespace {
constexpr int kFigureWidth = 615;
constexpr int kFigureHeight = 435;
}  // namespace

SlotCardView::SlotCardView(QWidget* parent) : AlphaImage(parent) {
    setDisplayMode(Stretch);
    resize(twipsToPixels(2535), twipsToPixels(3615));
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
    for (int i = 0; i < 3; ++i)
        figures_[i]->setGeometry(twipsRect(lefts[i], top, kFigureWidth, kFigureHeight));
}

}  // namespace quorvel
