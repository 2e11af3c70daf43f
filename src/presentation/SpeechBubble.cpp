/*
 * Builds a fixed-size bubble from a stretched bubble picture and a word-wrapped plain-text label
 * over its inner area, all placed in twips. setText then shrinks the label's font until the
 * wrapped text fits the label's height.
 */
#include "presentation/SpeechBubble.h"

#include "presentation/DataPicture.h"
#include "presentation/WidgetPictures.h"
#include "presentation/GameFonts.h"
#include "presentation/Twips.h"

namespace quorvel {

SpeechBubble::SpeechBubble(const AppFolder& folder, QWidget* parent) : QWidget(parent) {
    resize(twipsToPixels(5775), twipsToPixels(1935));
    bubble_ = new AlphaImage(this);
    bubble_->setDisplayMode(AlphaImage::Stretch);
    bubble_->setGeometry(twipsRect(240, 240, 5190, 1680));
    loadDataPicture(*bubble_, folder, widgetPictures::kTalkBubble);
    text_ = new QLabel(this);
    text_->setGeometry(twipsRect(600, 480, 4560, 900));
    text_->setFont(GameFonts::font(GameFonts::kSansBold, 15.75, true));
    text_->setStyleSheet(QStringLiteral("background: transparent; color: black;"));
    text_->setTextFormat(Qt::PlainText);  // talk lines come from character files
    text_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    text_->setWordWrap(true);
}

void SpeechBubble::setText(const QString& text) {
    text_->setText(text);
    QFont f = GameFonts::font(GameFonts::kSansBold, 15.75, true);
    // The room is the label's own rect, so the fit is measured against its set geometry (4560 ×
    // 900 twips).
    const QRect room = text_->rect();
    // Steps down 0.75 pt from 15.75 while the wrapped height exceeds the room. The sizes run
    // 15.75, 15, …, 8.25, 7.5; at 7.5 the test against 8 ends the loop, so 7.5 is the smallest
    // size and a very long line can still overflow.
    while (f.pointSizeF() > 8 &&
           QFontMetrics(f).boundingRect(room, Qt::TextWordWrap, text).height() > room.height())
        f.setPointSizeF(f.pointSizeF() - 0.75);
    // Each call starts again from full size, so a shorter line gets the large font back.
    text_->setFont(f);
}

}  // namespace quorvel
