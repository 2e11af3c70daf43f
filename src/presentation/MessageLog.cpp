#include "presentation/MessageLog.h"

#include <QPainter>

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
    const qsizetype first = entries_.size() > kLinesShown ? entries_.size() - kLinesShown : 0;
    QStringList lines;
    for (qsizetype i = first; i < entries_.size(); ++i) lines.append(QStringLiteral(" ") + entries_[i]);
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
