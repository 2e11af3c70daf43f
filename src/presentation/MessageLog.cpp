#include "presentation/MessageLog.h"

#include <QPainter>
#include <algorithm>

namespace quorvel {

MessageLog::MessageLog(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TranslucentBackground); }

void MessageLog::meaageText(const QString& text) {
    entries_.append(text);
    update();
}

void MessageLog::messageTextClear() {
    entries_.clear();
    update();
}

QStringList MessageLog::shownLines() const {
    // A line is one row of the log: no more characters can show on it than it has pixels, two
    // code units each for characters outside the basic plane. Cutting there keeps a message of
    // millions of characters from being copied and laid out in full at every redraw.
    const qsizetype fits = 2 * static_cast<qsizetype>(std::max(width(), 1));
    const qsizetype first = entries_.size() > kLinesShown ? entries_.size() - kLinesShown : 0;
    QStringList lines;
    for (qsizetype i = first; i < entries_.size(); ++i) lines.append(QStringLiteral(" ") + entries_[i].left(fits));
    return lines;
}

void MessageLog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::white);
    painter.setFont(font());
    const int lineHeight = height() / kLinesShown;
    int y = 0;
    for (const QString& line : shownLines()) {
        painter.drawText(QRect(0, y, width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         line);
        y += lineHeight;
    }
}

}  // namespace quorvel
