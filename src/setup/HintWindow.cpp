/*
 * Builds the hint as a fixed-size dialog: a coloured band across the top, a stretched portrait
 * picture, the hint text, and a picture button with a caption label laid over it. Clicking either
 * the button or the caption accepts the dialog, so the caller's modal exec returns in the same way
 * for both, and the caller then does what the button stands for.
 */
#include "setup/HintWindow.h"

#include "presentation/ClickableLabel.h"
#include "presentation/DesignLabel.h"
#include "presentation/GameFonts.h"
#include "presentation/PictureButton.h"
#include "presentation/Twips.h"
#include "setup/PictureFiles.h"
#include "setup/SetupPictures.h"

namespace quorvel {

HintWindow::HintWindow(const AppFolder& folder, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString());
    // The size and every geometry below are given in twips and converted to pixels, so the layout
    // follows the screen's pixel density.
    setFixedSize(twipsToPixels(9120), twipsToPixels(2805));

    auto* band = new QWidget(this);
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(QStringLiteral("background: #c9d6ea;"));
    band->setGeometry(twipsRect(0, 0, 9120, 1935));

    auto* picture = new AlphaImage(this);
    picture->setDisplayMode(AlphaImage::Stretch);
    picture->setGeometry(twipsRect(360, 360, 1455, 1455));
    loadPicture(*picture, folder, pictures::kNoticePortrait);

    label1 = designLabel(this, QString::fromUtf8(kText), twipsRect(2040, 720, 6900, 420),
                         GameFonts::font(GameFonts::kJhengHei, 15.75), QStringLiteral("background: transparent;"));

    bne = new PictureButton(QString(), this);
    bne->setGeometry(twipsRect(7440, 2040, 1470, 615));
    loadPicture(*bne, folder, pictures::kOkButton);
    auto* caption = new ClickableLabel(QStringLiteral("返回"), this);
    caption->setGeometry(twipsRect(7440, 2160, 1455, 375));
    caption->setAlignment(Qt::AlignCenter);
    caption->setFont(GameFonts::font(GameFonts::kJhengHei, 12));
    caption->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // The caption overlaps the button picture; raising it keeps the text in front, so a click on
    // the text reaches the caption rather than the picture beneath it.
    caption->raise();
    bnet = caption;

    // Whichever way it closes, the caller's exec() returns and the caller does what the button does.
    connect(bne, &AlphaImage::clicked, this, &QDialog::accept);
    connect(caption, &ClickableLabel::clicked, this, &QDialog::accept);
}

}  // namespace quorvel
