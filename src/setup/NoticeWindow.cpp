/*
 * Builds a fixed-size notice dialog that shows a caller's text in a scrolling, word-wrapped white
 * box under a tinted heading band with a portrait, and hides itself when either its OK picture or
 * the OK caption over that picture is clicked. The constructor places every control by converting
 * twip rectangles to pixels. `showNotice` replaces the text, scrolls back to the top, hides the
 * unused line edit and then waits on the dialog through `WindowWait::exec`.
 */
#include "setup/NoticeWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "presentation/GameFonts.h"
#include "presentation/PictureButton.h"
#include "presentation/Twips.h"
#include "presentation/ClickableLabel.h"
#include "setup/PictureFiles.h"
#include "setup/SetupPictures.h"
#include "presentation/WindowWait.h"

namespace quorvel {

NoticeWindow::NoticeWindow(const AppFolder& folder, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("QuorvelZRT"));
    setFixedSize(twipsToPixels(9120), twipsToPixels(8370));
    setFont(GameFonts::font(GameFonts::kJhengHei, 12));

    // The caption is created before the picture that lies under it, so it needs the `raise`
    // further down to stay visible.
    auto* okText = new ClickableLabel(QStringLiteral("確定"), this);
    okText->setGeometry(twipsRect(7440, 7800, 1455, 375));
    okText->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    okText->setAlignment(Qt::AlignCenter);
    okLabel = okText;

    okPicture = new PictureButton(QString(), this);
    okPicture->setGeometry(twipsRect(7440, 7680, 1470, 615));
    loadPicture(*okPicture, folder, pictures::kOkButton);

    // A report of many files is longer than the label's box: the box scrolls, so every name and
    // the closing lines can be read.
    messageArea = new QScrollArea(this);
    messageArea->setGeometry(twipsRect(240, 1920, 8655, 5655));
    messageArea->setFrameShape(QFrame::NoFrame);
    // With the label resized to the viewport and sideways scrolling off, long lines wrap to the
    // box's width and only vertical scrolling is left.
    messageArea->setWidgetResizable(true);
    messageArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    messageArea->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
    // Created without a parent. `setWidget` below hands it to the scroll area, which then owns it.
    message = new QLabel;
    message->setAttribute(Qt::WA_StyledBackground);
    message->setStyleSheet(QStringLiteral("background: white; color: black;"));
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text, so a file name or reason containing `<` or `&` is shown as written rather than
    // read as rich text.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    messageArea->setWidget(message);

    // Lies over the top of the message box. `showNotice` hides it before each wait.
    text1 = new QLineEdit(this);
    text1->setGeometry(twipsRect(240, 1920, 8655, 375));

    auto* heading = new QLabel(QStringLiteral("給大小姐的一則通知"), this);
    heading->setGeometry(twipsRect(2040, 720, 6015, 375));
    heading->setFont(GameFonts::font(GameFonts::kJhengHei, 15.75));

    auto* portrait = new AlphaImage(this);
    portrait->setDisplayMode(AlphaImage::Stretch);
    portrait->setGeometry(twipsRect(360, 240, 1455, 1455));
    loadPicture(*portrait, folder, pictures::kNoticePortrait);

    auto* band = new QWidget(this);
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(QStringLiteral("background: #c9d6ea;"));
    band->setGeometry(twipsRect(0, 0, 11295, 1725));
    // The band is created after the heading and portrait, so `lower` is what puts it beneath them.
    band->lower();

    // The picture was created after the caption and would otherwise cover it.
    okText->raise();
    connect(okPicture, &AlphaImage::clicked, this, &QDialog::hide);
    connect(okText, &ClickableLabel::clicked, this, &QDialog::hide);
}

void NoticeWindow::showNotice(const std::string& text) {
    message->setText(QString::fromStdString(text));
    message->show();
    // The dialog keeps its last text and scroll position between notices, so a new text is brought
    // to its first line.
    messageArea->verticalScrollBar()->setValue(0);
    text1->hide();
    WindowWait::exec(*this);
}

}  // namespace quorvel
