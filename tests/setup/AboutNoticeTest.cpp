#include <QScrollArea>
#include <QScrollBar>

#include "GameFixture.h"

#include <QLabel>
#include <QLineEdit>

#include "setup/AboutBox.h"
#include "setup/NoticeWindow.h"

namespace quorvel::test {
namespace {

class AboutNoticeTest : public GameFixture {};

TEST_F(AboutNoticeTest, AboutBoxIsOneBoxAndSoundsOncePerClosing) {
    addCharacter("a.qveci", "甲");
    startToModeSelect();
    AboutBox* first = nullptr;
    auto plays = [&](std::size_t from) {
        int n = 0;
        for (std::size_t i = from; i < audio.log.size(); ++i)
            if (audio.log[i] == "3 play") ++n;
        return n;
    };
    for (int round = 0; round < 2; ++round) {
        const std::size_t before = audio.log.size();
        int playsWhileOpen = -1;
        QTimer::singleShot(0, [&] {
            auto* shown = dynamic_cast<AboutBox*>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr);
            if (!first) first = shown;
            EXPECT_EQ(shown, first) << "the same box again";
            playsWhileOpen = plays(before);
            if (round == 0) emit shown->okPicture->clicked();
            else emit static_cast<ClickableLabel*>(shown->okLabel)->clicked();
        });
        emit modeSelect->aboutButton().clicked();
        ASSERT_NE(first, nullptr);
        EXPECT_FALSE(first->isVisible());
        EXPECT_EQ(playsWhileOpen, 0) << "the sound waits for the box to close";
        EXPECT_EQ(plays(before), 1) << "round " << round;
        EXPECT_EQ(sounds->player(3).filepath(), root / "mp3" / "qvse01.mp3");
    }
}

TEST_F(AboutNoticeTest, OkPictureAndLabelHideTheWindows) {
    addCharacter("a.qveci", "甲");
    startToModeSelect();
    AboutBox& about = startup->about();
    for (auto click : {std::function<void()>([&] { emit about.okPicture->clicked(); }),
                       std::function<void()>([&] { emit static_cast<ClickableLabel*>(about.okLabel)->clicked(); })}) {
        about.show();
        click();
        EXPECT_FALSE(about.isVisible());
    }
    NoticeWindow& notice = startup->notice();
    notice.show();
    emit notice.okPicture->clicked();
    EXPECT_FALSE(notice.isVisible());
}

TEST_F(AboutNoticeTest, NoticeShowsExactlyTheCallersLines) {
    start();
    NoticeWindow& notice = startup->notice();
    closeModalWindows();
    notice.showNotice("one\n\nthree\n");
    EXPECT_EQ(notice.message->text(), "one\n\nthree\n");
    EXPECT_FALSE(notice.text1->isVisibleTo(&notice));
    EXPECT_EQ(notice.windowTitle(), "QuorvelZRT");
}

TEST_F(AboutNoticeTest, ALongNoticeScrollsToItsLastLine) {
    start();
    NoticeWindow& notice = startup->notice();
    std::string text = "大小姐您好\n\n";
    for (int i = 0; i < 30; ++i) text += "character/broken" + std::to_string(i) + ".qveci\n";
    text += "\n\n\n\n\n\n-- the end --\n";
    QTimer::singleShot(0, [&] {
        QScrollBar* bar = notice.messageArea->verticalScrollBar();
        EXPECT_GT(bar->maximum(), 0) << "the text is longer than its box and scrolls";
        bar->setValue(bar->maximum());
        const QRect seen(QPoint(0, bar->value()), notice.messageArea->viewport()->size());
        EXPECT_TRUE(seen.contains(QPoint(5, notice.message->height() - 5))) << "its closing line can be reached";
        notice.hide();
    });
    notice.showNotice(text);
    EXPECT_EQ(notice.message->text().toStdString(), text);
}

}  // namespace
}  // namespace quorvel::test
