#pragma once

#include <QLabel>
#include <QMouseEvent>

namespace quorvel {

// A caption that acts on a click, as the labels over the design's picture buttons do.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
    }
};

}  // namespace quorvel
