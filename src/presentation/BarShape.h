#pragma once

#include <QColor>
#include <QPainter>
#include <QWidget>

namespace quorvel {

// A filled bar with a border, as the design's shapes draw the HP and time bars.
class BarShape : public QWidget {
public:
    explicit BarShape(QWidget* parent = nullptr) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

    // The time bar sets its colours on every tick while the player thinks: only a real change
    // repaints, and an opaque bar spares the board under it from repainting with it.
    void setFill(QColor colour) {
        if (colour == fill_) return;
        fill_ = colour;
        setAttribute(Qt::WA_OpaquePaintEvent, fill_.alpha() == 255);
        update();
    }
    void setBorder(QColor colour) {
        if (colour == border_) return;
        border_ = colour;
        update();
    }
    QColor fill() const { return fill_; }
    QColor border() const { return border_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), fill_);
        if (border_.alpha() == 0) return;
        painter.setPen(border_);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    QColor fill_ = Qt::transparent;
    QColor border_ = Qt::transparent;
};

}  // namespace quorvel
