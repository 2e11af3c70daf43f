#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "presentation/QtDialogs.h"
#include "presentation/Translations.h"
#include "presentation/WindowWait.h"

namespace quorvel {
namespace {

// How wide the box's title stands drawn in a title bar's font, bold and a quarter larger than the
// box's: from its first inked column to its last, on a picture.
int drawnTitleWidth(const QWidget& box) {
    QFont font = box.font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.25);
    QImage picture(2000, 200, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(100, 120), box.windowTitle());
    painter.end();
    int first = picture.width(), last = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) > 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return last < first ? 0 : last - first + 1;
}

// Answers the message box that opens next with `button`, noting what it showed.
struct BoxSeen {
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    int width = 0;
    int drawnTitleWidth = 0;
};

void answerNextBox(QMessageBox::StandardButton button, BoxSeen& seen) {
    QTimer::singleShot(0, [button, &seen] {
        auto* box = qobject_cast<QMessageBox*>(WindowWait::answeringWindow());
        ASSERT_NE(box, nullptr);
        seen = {box->windowTitle(), box->text(), box->textFormat(), box->width(), drawnTitleWidth(*box)};
        box->button(button)->click();
    });
}

TEST(QtDialogs, YesNoAnswersAndTextShownAsItStands) {
    std::vector<int> ended;
    QtDialogs dialogs(nullptr, [&](int status) { ended.push_back(status); });
    BoxSeen seen;
    answerNextBox(QMessageBox::No, seen);
    EXPECT_EQ(dialogs.message("確定離開遊戲?", "QuorvelZRT-系統提示", DialogButtons::YesNo, DialogIcon::Question),
              DialogAnswer::No);
    EXPECT_EQ(seen.title, "QuorvelZRT-系統提示");
    // The short question leaves its title room in the title bar, so it is not cut: the drawn
    // title and 160 pixels for the bar's icon and buttons.
    EXPECT_GT(seen.drawnTitleWidth, 100);
    EXPECT_GE(seen.width, seen.drawnTitleWidth + 160);
    answerNextBox(QMessageBox::Yes, seen);
    EXPECT_EQ(dialogs.message("?", "t", DialogButtons::YesNo, DialogIcon::Question), DialogAnswer::Yes);

    // A script's error text with markup in it: shown as written, then the program ends with a
    // status that tells whatever started it that it failed.
    answerNextBox(QMessageBox::Ok, seen);
    dialogs.fatal("執行階段錯誤(03-13) <b>x</b> <img src=\"/etc/passwd\">", "QuorvelZRT");
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.text, "執行階段錯誤(03-13) <b>x</b> <img src=\"/etc/passwd\">");
    EXPECT_EQ(ended, std::vector<int>{3});
}

TEST(QtDialogs, StandardButtonsSpeakChineseWithQtsTranslations) {
    ASSERT_TRUE(installQtTranslations(*QCoreApplication::instance()))
        << "the distribution's Qt translations (qt6-translations-l10n) are missing";
    QMessageBox box(QMessageBox::Question, "t", "x", QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok);
    for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok}) {
        const QString text = box.button(b)->text();
        const bool chinese = std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x4e00; });
        EXPECT_TRUE(chinese) << text.toStdString();
    }
}

}  // namespace
}  // namespace quorvel
