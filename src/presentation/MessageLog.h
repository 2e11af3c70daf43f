#pragma once

#include <QStringList>
#include <QWidget>

namespace quorvel {

// The battle's message log: keeps the messages in the order received and shows the newest five,
// one per line, white on the board. An ordinary battle sends a few hundred; the log keeps the
// newest kMostEntries of a battle whose scripts send millions, and its first entry then says how
// many older ones went.
class MessageLog : public QWidget {
public:
    static constexpr int kLinesShown = 5;
    static constexpr qsizetype kMostEntries = 10'000;

    explicit MessageLog(QWidget* parent = nullptr);

    void meaageText(const QString& text);  // appends (the design's own member name)
    void messageTextClear();
    // The messages kept, oldest first: every message so far, or, once there were too many, the
    // line that says how many went, then the newest.
    QStringList entries() const;
    // The line that stands first once `dropped` messages went.
    static QString droppedLine(qsizetype dropped);
    // The lines drawn now, top first.
    QStringList shownLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList messages_;   // the newest, without the line of those that went
    qsizetype dropped_ = 0;  // the oldest messages no longer kept
};

}  // namespace quorvel
