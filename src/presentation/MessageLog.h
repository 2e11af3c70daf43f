#pragma once

#include <QStringList>
#include <QWidget>

namespace quorvel {

// The battle's message log: keeps every message in the order received and shows the newest five,
// one per line, white on the board.
class MessageLog : public QWidget {
public:
    static constexpr int kLinesShown = 5;

    explicit MessageLog(QWidget* parent = nullptr);

    void meaageText(const QString& text);  // appends (the design's own member name)
    void messageTextClear();
    // Every message so far, oldest first.
    const QStringList& entries() const { return entries_; }
    // The lines drawn now, top first.
    QStringList shownLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList entries_;
};

}  // namespace quorvel
