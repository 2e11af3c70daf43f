#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "presentation/QtDialogs.h"
#include "presentation/Translations.h"
#include "presentation/WindowWait.h"

namespace quorvel {
namespace {

// Answers the message box that opens next with `button`, noting what it showed.
struct BoxSeen {
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    int width = 0;
    int titleWidth = 0;
};

void answerNextBox(QMessageBox::StandardButton button, BoxSeen& seen) {
    QTimer::singleShot(0, [button, &seen] {
        auto* box = qobject_cast<QMessageBox*>(WindowWait::answeringWindow());
        ASSERT_NE(box, nullptr);
        seen = {box->windowTitle(), box->text(), box->textFormat(), box->width(), QtDialogs::titleBarWidth(*box)};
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
    // The short question leaves its title room in the title bar, so it is not cut.
    EXPECT_GE(seen.width, seen.titleWidth);
    EXPECT_GT(seen.titleWidth, QtDialogs::kTitleBarRoom + 50);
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
