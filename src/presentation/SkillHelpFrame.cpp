/*
 * Builds a small dark frame of fixed size that lays out a skill's conditions (phase, distance,
 * cards) and its effect as labels placed in twips, with gold captions and light grey texts.
 * setTexts fills the four text labels and sets the font sizes of the card and effect texts. The
 * frame starts hidden, and any pointer move over it or over one of its labels hides it again.
 */
#include "presentation/SkillHelpFrame.h"

#include <QEvent>
#include <QPainter>

#include "presentation/DesignLabel.h"
#include "presentation/GameFonts.h"
#include "presentation/Twips.h"

namespace quorvel {

namespace {
// The labels draw no background of their own, so the frame's painted fill shows through them.
const QString kText = QStringLiteral("color: rgb(235, 235, 235); background: transparent;");
const QString kCaption = QStringLiteral("color: rgb(255, 214, 120); background: transparent;");

// Any label of the frame hides it as the frame itself does.
class HidesFrame : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override {
        // The filter never consumes the event (it returns false), so the label still handles it.
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
            static_cast<QWidget*>(parent())->hide();
        return false;
    }
};
}  // namespace

SkillHelpFrame::SkillHelpFrame(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    // 2205 × 2775 twips, converted to pixels once, here.
    resize(twipsToPixels(2205), twipsToPixels(2775));
    const QFont caption = GameFonts::font(GameFonts::kJhengHei, 9, true);
    const QFont text = GameFonts::font(GameFonts::kJhengHei, 8);
    // Labels fill slots from 1 on; the loops below skip any slot left null.
    captions[1] = designLabel(this, QStringLiteral("「條件」"), twipsRect(120, 0, 975, 375), caption, kCaption);
    captions[2] = designLabel(this, QStringLiteral("階段："), twipsRect(120, 360, 735, 375), text, kCaption);
    texts[1] = designLabel(this, QString(), twipsRect(720, 360, 1215, 255), text, kText);
    captions[3] = designLabel(this, QStringLiteral("距離："), twipsRect(120, 600, 735, 255), text, kCaption);
    texts[2] = designLabel(this, QString(), twipsRect(720, 600, 1215, 255), text, kText);
    captions[4] = designLabel(this, QStringLiteral("卡片："), twipsRect(120, 840, 735, 495), text, kCaption);
    texts[3] = designLabel(this, QString(), twipsRect(720, 840, 1455, 735), text, kText);
    captions[5] = designLabel(this, QStringLiteral("「效果」"), twipsRect(120, 1440, 975, 375), caption, kCaption);
    // The effect runs past the frame's foot in the design; here it stays inside it.
    texts[4] = designLabel(this, QString(), twipsRect(120, 1800, 2055, 2775 - 1800 - 60), text, kText);
    // Only the card and effect texts wrap, and they start from the top left.
    texts[3]->setWordWrap(true);
    texts[4]->setWordWrap(true);
    texts[3]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    texts[4]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // One filter serves every label.
    auto* filter = new HidesFrame(this);
    // Qt passes a plain pointer move to a widget's filters only while it tracks the mouse.
    for (QLabel* l : captions) {
        if (!l) continue;
        l->setMouseTracking(true);
        l->installEventFilter(filter);
    }
    for (QLabel* l : texts) {
        if (!l) continue;
        l->setMouseTracking(true);
        l->installEventFilter(filter);
    }
    hide();
}

void SkillHelpFrame::setTexts(const QString& phase, const QString& distance, const QString& card,
                              const QString& effect, int cardFontSize, int effectFontSize) {
    texts[1]->setText(phase);
    texts[2]->setText(distance);
    texts[3]->setText(card);
    texts[4]->setText(effect);
    // The card and effect fonts take the sizes given; a size of zero or less falls back to 10
    // points.
    for (auto [label, size] : {std::pair{texts[3], cardFontSize}, std::pair{texts[4], effectFontSize}}) {
        QFont f = label->font();
        f.setPointSize(size > 0 ? size : 10);
        label->setFont(f);
    }
}

// A move over the frame's own area hides it as well.
void SkillHelpFrame::mouseMoveEvent(QMouseEvent*) { hide(); }

void SkillHelpFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The fill is dark and mostly opaque (alpha 225 of 255); adjusted(0, 0, -1, -1) keeps the
    // one-pixel border's right and bottom edges inside the widget.
    painter.fillRect(rect(), QColor(12, 16, 28, 225));
    painter.setPen(QColor(200, 170, 100));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace quorvel
