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
}

}  // namespace quorvel
