/*
 * Tests the About box and the Notice window through the game's real startup. The About box waits
 * modally, so a polling timer plays the player's click from inside that wait. The tests check that
 * each opening reuses one box and that sound 3 plays once, only after the box closes. Other tests
 * check that either OK widget hides its window and that a notice shows the caller's text
 * unchanged. A last test checks that a long notice can be scrolled to its final line.
 */
#include <QScrollArea>
#include <QScrollBar>

#include "GameFixture.h"

#include <QLabel>
#include <QLineEdit>

#include "../presentation/PlayerMouse.h"
#include "setup/AboutBox.h"
#include "setup/NoticeWindow.h"
#include "presentation/WindowWait.h"

namespace quorvel::test {
namespace {

class AboutNoticeTest : public GameFixture {};

TEST_F(AboutNoticeTest, AboutBoxIsOneBoxAndSoundsOncePerClosing) {
    addCharacter("a.qveci", "甲");
    startToModeSelect();
    window.show();
    AboutBox* first = nullptr;
    // Counts the "3 play" entries in the audio log from index `from` on.
    auto plays = [&](std::size_t from) {
        int n = 0;
        for (std::size_t i = from; i < audio.log.size(); ++i)
            if (audio.log[i] == "3 play") ++n;
        return n;
    };
    // Round 0 closes the box with its OK picture and round 1 with its OK label; both must reach
    // the same box.
    for (int round = 0; round < 2; ++round) {
        const std::size_t before = audio.log.size();
        int playsWhileOpen = -1;
        // The box waits modally: the player's click on its OK comes from inside that wait.
        QTimer inside;
        // Polls every 10 ms until the modal box answers, because the About button's click does not
        // return while the box is open.
        inside.setInterval(10);
        QObject::connect(&inside, &QTimer::timeout, [&] {
            auto* shown = dynamic_cast<AboutBox*>(WindowWait::answeringWindow());
            if (!shown) return;
            // Stops at once, so the click and the checks run only once per round.
            inside.stop();
            if (!first) first = shown;
            EXPECT_EQ(shown, first) << "the same box again";
            playsWhileOpen = plays(before);
            if (round == 0) {
                EXPECT_TRUE(mouse::click(*shown->okPicture, QPoint(5, 5)));
            } else {
                EXPECT_TRUE(mouse::click(*shown->okLabel));
            }
            shown->hide();  // in any case, so that the wait ends
        });
        inside.start();
        // Returns only after the lambda has hidden the box and ended the wait.
        ASSERT_TRUE(mouse::click(modeSelect->aboutButton()));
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
    // The same box is shown again for each of its two OK widgets.
    for (QWidget* ok : {static_cast<QWidget*>(about.okPicture), static_cast<QWidget*>(about.okLabel)}) {
        about.show();
        ASSERT_TRUE(mouse::click(*ok, ok == about.okLabel ? QPoint(-1, -1) : QPoint(5, 5)));
        EXPECT_FALSE(about.isVisible());
    }
    NoticeWindow& notice = startup->notice();
    notice.show();
    ASSERT_TRUE(mouse::click(*notice.okPicture, QPoint(5, 5)));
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
    // Thirty file lines and the blank lines after them make the text taller than its box.
    for (int i = 0; i < 30; ++i) text += "character/broken" + std::to_string(i) + ".qveci\n";
    text += "\n\n\n\n\n\n-- the end --\n";
    // Runs from a zero-delay timer because showNotice does not return until this lambda hides the
    // window.
    QTimer::singleShot(0, [&] {
        QScrollBar* bar = notice.messageArea->verticalScrollBar();
        EXPECT_GT(bar->maximum(), 0) << "the text is longer than its box and scrolls";
        bar->setValue(bar->maximum());
        // The part of the message visible through the viewport at the current scroll offset.
        const QRect seen(QPoint(0, bar->value()), notice.messageArea->viewport()->size());
        EXPECT_TRUE(seen.contains(QPoint(5, notice.message->height() - 5))) << "its closing line can be reached";
        notice.hide();
    });
    notice.showNotice(text);
    EXPECT_EQ(notice.message->text().toStdString(), text);
}

}  // namespace
}  // namespace quorvel::test
