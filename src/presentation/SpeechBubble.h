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

    // A line too long for the bubble wraps, and is set smaller when two lines do not hold it.
    void setText(const QString& text);
    QString text() const { return text_->text(); }
    const QLabel& textLabel() const { return *text_; }
    void setTextShown(bool on) { text_->setVisible(on); }
    bool textShown() const { return text_->isVisibleTo(this); }
    const AlphaImage& bubble() const { return *bubble_; }

private:
    AlphaImage* bubble_;
    QLabel* text_;
};

}  // namespace quorvel
