#include "presentation/MessageLog.h"

#include <QPainter>
#include <algorithm>

namespace quorvel {

MessageLog::MessageLog(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TranslucentBackground); }

void MessageLog::meaageText(const QString& text) {
    messages_.append(text);
    // Once messages went, one of the places is the line that says so. Taken off the front, a
    // message costs no more than a step of the list's start, however long the list is.
    const qsizetype room = dropped_ > 0 ? kMostEntries - 1 : kMostEntries;
    if (messages_.size() > room) {
        const qsizetype over = messages_.size() - (kMostEntries - 1);
        messages_.remove(0, over);
        dropped_ += over;
    }
    update();
}

void MessageLog::messageTextClear() {
    messages_.clear();
    dropped_ = 0;
    update();
}

QStringList MessageLog::entries() const {
    if (dropped_ == 0) return messages_;
    QStringList all{droppedLine(dropped_)};
    all.append(messages_);
    return all;
}

QString MessageLog::droppedLine(qsizetype dropped) {
    return QStringLiteral("（較早的 %1 則訊息不再保留）").arg(dropped);
}

QStringList MessageLog::shownLines() const {
    // A line is one row of the log: no more characters can show on it than it has pixels, two
    // code units each for characters outside the basic plane. Cutting there keeps a message of
    // millions of characters from being copied and laid out in full at every redraw.
    const qsizetype fits = 2 * static_cast<qsizetype>(std::max(width(), 1));
    const qsizetype first = messages_.size() > kLinesShown ? messages_.size() - kLinesShown : 0;
    QStringList lines;
    for (qsizetype i = first; i < messages_.size(); ++i) lines.append(QStringLiteral(" ") + messages_[i].left(fits));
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
