#pragma once

#include <QLabel>
#include <QWidget>

#include "platform/AppFolder.h"
#include "presentation/AlphaImage.h"

namespace quorvel {

// A speech bubble with one line of text that can be shown or hidden while the bubble stays.
class SpeechBubble : public QWidget {
public:
    SpeechBubble(const AppFolder& folder, QWidget* parent = nullptr);

    void setText(const QString& text) { text_->setText(text); }
    QString text() const { return text_->text(); }
    void setTextShown(bool on) { text_->setVisible(on); }
    bool textShown() const { return text_->isVisibleTo(this); }
    const AlphaImage& bubble() const { return *bubble_; }

private:
    AlphaImage* bubble_;
    QLabel* text_;
};

}  // namespace quorvel
