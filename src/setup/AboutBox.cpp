/*
 * Builds the fixed-size About dialog from twip-measured geometry: a black band holding a stretched
 * banner, three lines of text, and an OK picture with a clickable caption over it. Both the
 * picture and the caption hide the dialog rather than close it, and every picture is loaded from
 * the given app folder.
 */
#include "setup/AboutBox.h"

#include <QLabel>

#include "presentation/GameFonts.h"
#include "presentation/PictureButton.h"
#include "presentation/Twips.h"
#include "presentation/ClickableLabel.h"
#include "setup/PictureFiles.h"
#include "setup/SetupPictures.h"

namespace quorvel {

AboutBox::AboutBox(const AppFolder& folder, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("關於QuorvelZRT-KM"));
    setFixedSize(twipsToPixels(8400), twipsToPixels(5535));
    setFont(GameFonts::font(GameFonts::kJhengHei, 12));

    auto* okText = new ClickableLabel(QStringLiteral("確定"), this);
    okText->setGeometry(twipsRect(6960, 4920, 975, 375));
    okText->setFont(GameFonts::font(GameFonts::kJhengHei, 12));
    okText->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    okText->setAlignment(Qt::AlignCenter);
    // Kept as okLabel so it can be raised above the OK picture, which is made after it.
    okLabel = okText;

    auto line = [this](const QString& text, QRect place, bool bold) {
        auto* l = new QLabel(text, this);
        l->setGeometry(place);
        l->setFont(GameFonts::font(GameFonts::kJhengHei, 12, bold));
        return l;
    };
    line(QStringLiteral("QuorvelZRT Type KM"), twipsRect(240, 2280, 3615, 375), true);
    line(QStringLiteral("Free Battle Edition"), twipsRect(240, 2760, 3615, 375), false);
    line(QStringLiteral("Bulid 0968"), twipsRect(240, 3240, 3375, 375), false);

    // Created after the caption, so as a later sibling it stacks above it until the caption is
    // raised.
    okPicture = new PictureButton(QString(), this);
    okPicture->setGeometry(twipsRect(6720, 4800, 1470, 615));
    loadPicture(*okPicture, folder, pictures::kOkButton);

    // WA_StyledBackground is what lets the style sheet paint this plain QWidget's black
    // background.
    auto* band = new QWidget(this);
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(QStringLiteral("background: black;"));
    band->setGeometry(twipsRect(0, 0, 8415, 2055));
    auto* banner = new AlphaImage(band);
    banner->setDisplayMode(AlphaImage::Stretch);
    banner->setGeometry(twipsRect(1200, 360, 7815, 1575));
    loadPicture(*banner, folder, pictures::kAboutBanner);

    okLabel->raise();  // the caption lies over its picture
    connect(okPicture, &AlphaImage::clicked, this, &QDialog::hide);
    connect(okText, &ClickableLabel::clicked, this, &QDialog::hide);
}

}  // namespace quorvel
