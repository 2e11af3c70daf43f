/*
 * Draws a status icon from stacked children: a generated frame at the back, the status picture
 * over its left part, then the value and turn-count labels in front. The value and the turns are
 * clamped with battle::clamp16 before they are shown, and the value label is hidden while the
 * value is zero. Mouse events pass through the whole icon.
 */
#include "presentation/StatusIconView.h"

#include "battle/NumberText.h"
#include "presentation/DataPicture.h"
#include "presentation/WidgetPictures.h"
#include "presentation/GameFonts.h"
#include "presentation/Twips.h"

namespace quorvel {

namespace {
// Makes a centred 9 pt MingLiU label on a transparent background, with `colour` put into the style
// sheet as a colour name.
QLabel* numberLabel(QWidget* parent, QRect place, const char* colour) {
    auto* l = new QLabel(parent);
    l->setGeometry(place);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(GameFonts::font(GameFonts::kMingLiU, 9));
    l->setStyleSheet(QStringLiteral("background: transparent; color: %1;").arg(QLatin1String(colour)));
    return l;
}
}  // namespace

QImage StatusIconView::framePicture() {
    QImage img(65, 20, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 65; ++x) {
            // Column 42 stays fully transparent as a gap between the white part (columns 0–41) and
            // the black part (43–64). The top and bottom rows and the outer columns 41 and 64 get
            // alpha 64, column 43 gets 106, and the inside gets 128.
            if (x == 42) continue;
            const bool white = x < 42;
            int alpha = 128;
            if (y == 0 || y == 19) alpha = 64;
            if (x == 41 || x == 64) alpha = 64;
            if (x == 43) alpha = 106;
            img.setPixelColor(x, y, white ? QColor(255, 255, 255, alpha) : QColor(0, 0, 0, alpha));
        }
    }
    return img;
}

StatusIconView::StatusIconView(const AppFolder& folder, QWidget* parent) : QWidget(parent), folder_(folder) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(twipsToPixels(975), twipsToPixels(375));
    // The frame is stretched over 975 twips, so the white part ends near 630 twips. The black
    // value label (340–625) lies on white, and the white turn label (660–945) lies on black.
    turn_ = numberLabel(this, twipsRect(660, 25, 285, 255), "white");
    num_ = numberLabel(this, twipsRect(340, 25, 285, 255), "black");
    image_ = new AlphaImage(this);
    image_->setDisplayMode(AlphaImage::Stretch);
    image_->setGeometry(twipsRect(0, 0, 450, 300));
    frame_ = new AlphaImage(this);
    frame_->setDisplayMode(AlphaImage::Stretch);
    frame_->setGeometry(twipsRect(0, 0, 975, 300));
    frame_->setPicture(framePicture());
    // Front to back: the count, the value, the picture, the frame.
    for (QWidget* w : std::initializer_list<QWidget*>{frame_, image_, num_, turn_}) w->raise();
    num_->hide();
}

void StatusIconView::setPicture(const std::string& path, const std::string& origin) {
    picture_ = path;
    // picture_ is recorded even when it is empty, though the shown image is then unchanged.
    if (!path.empty()) showDataPicture(*image_, folder_, path, origin);
}

void StatusIconView::setValue(int n) {
    value_ = battle::clamp16(n);
    num_->setText(QString::number(value_));
    // A value that clamps to zero hides the label; its text is still set.
    num_->setVisible(value_ != 0);
}

void StatusIconView::setTurns(int n) {
    turns_ = battle::clamp16(n);
    turn_->setText(QString::number(turns_));
}

}  // namespace quorvel
