#pragma once

#include <QColor>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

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
        updateOpaque();
        update(drawnHere());
    }
    void setBorder(QColor colour) {
        if (colour == border_) return;
        border_ = colour;
        update(drawnHere());
    }
    QColor fill() const { return fill_; }
    QColor border() const { return border_; }

    // Draws the bar over `area` of the parent only, and lets what lies beneath show through the
    // rest of the widget's place, which covers every place the bar takes. The time bar closes in a
    // pixel at a time: where moving the widget would repaint the whole bar and the board beneath
    // its old place, this repaints only the columns an end leaves or reaches.
    void setDrawn(QRect area) {
        if (!geometry().contains(area)) setGeometry(geometry().united(area));
        const QRect now = area.translated(-pos());
        if (partial_ && now == drawn_) return;
        const QRect was = drawnHere();
        partial_ = true;
        drawn_ = now;
        updateOpaque();
        if (was.isEmpty() || now.isEmpty() || was.top() != now.top() || was.bottom() != now.bottom()) {
            update(was.united(now));
            return;
        }
        // Between an end's old and new column the frame's side moves and the fill or what lies
        // beneath takes its place; the frame's top and bottom elsewhere stay as they were.
        const auto columns = [&](int a, int b) {
            return QRect(std::min(a, b), now.top(), std::abs(a - b) + 1, now.height());
        };
        if (was.left() != now.left()) update(columns(was.left(), now.left()));
        if (was.right() != now.right()) update(columns(was.right(), now.right()));
    }
    // Where the bar is drawn, in the parent's coordinates.
    QRect drawn() const { return drawnHere().translated(pos()); }

protected:
    void paintEvent(QPaintEvent*) override {
        const QRect area = drawnHere();
        if (area.isEmpty()) return;
        QPainter painter(this);
        painter.fillRect(area, fill_);
        if (border_.alpha() == 0) return;
        if (area.width() < 3 || area.height() < 3) {
            painter.setPen(border_);
            painter.drawRect(area.adjusted(0, 0, -1, -1));
            return;
        }
        // The frame as four solid strips, each pixel once: the pixels a one-pixel pen's outline
        // gives, at a fraction of its cost where only a column of the bar is repainted.
        const int l = area.left(), t = area.top(), w = area.width(), h = area.height();
        painter.fillRect(QRect(l, t, w, 1), border_);
        painter.fillRect(QRect(l, area.bottom(), w, 1), border_);
        painter.fillRect(QRect(l, t + 1, 1, h - 2), border_);
        painter.fillRect(QRect(area.right(), t + 1, 1, h - 2), border_);
    }

private:
    QRect drawnHere() const { return partial_ ? drawn_ : rect(); }
    // An opaque bar over its whole place spares the board under it from repainting with it.
    void updateOpaque() {
        setAttribute(Qt::WA_OpaquePaintEvent, fill_.alpha() == 255 && drawnHere() == rect());
    }

    QColor fill_ = Qt::transparent;
    QColor border_ = Qt::transparent;
    bool partial_ = false;  // drawn over drawn_ rather than over the whole widget
    QRect drawn_;
};

}  // namespace quorvel
