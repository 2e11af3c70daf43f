#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "../battle/BattleFixture.h"
#include "../presentation/CloseBox.h"
#include "../presentation/PlayerMouse.h"
#include "GameFixture.h"
#include "battle/QueueCodes.h"
#include "presentation/ChangePersonDialog.h"
#include "presentation/QtDialogs.h"
#include "presentation/WindowWait.h"

namespace quorvel::test {
namespace {

// The main window's close box pressed while a window of ours is up, as the window manager presses
// it (through the window system's queue, which drops the close of a window that a modal one
// stands over): the quit question comes while that window is up, and 否 leaves it up and taking
// the player's input, where it was.
class CloseBoxTest : public GameFixture {
protected:
    CloseBoxTest() {
        startToModeSelect();
        window.show();
    }

    // Presses the close box and answers the quit question No; whether it came, with `shown` up and
    // taking the player's input while it was asked.
    bool askedOver(QWidget& shown) {
        dialogs.answers = {DialogAnswer::No};
        const std::size_t before = dialogs.shown.size();
        bool over = false;
        dialogs.whileShown = [&](const RecordingDialogs::Shown& question) {
            over = question.text == GameStartup::kExitQuestion && shown.isVisible() &&
                   WindowWait::answeringWindow() == &shown;
        };
        closeBox::press(window.windowHandle());
        const bool asked = QTest::qWaitFor([&] { return dialogs.shown.size() > before; }, 10 * 1000);
        dialogs.whileShown = nullptr;
        return asked && over;
    }
};

TEST_F(CloseBoxTest, TheSettingsWindowAndAScriptsReportLetTheQuitQuestionCome) {
    // The settings window, as the mode-select page's button opens it.
    bool settingsAsked = false, settingsStayed = false;
    QTimer::singleShot(0, [&] {
        settingsAsked = askedOver(*settings);
        settingsStayed = settings->isVisible() && WindowWait::answeringWindow() == settings;
        EXPECT_TRUE(mouse::click(*settings->okLabel));
    });
    settings->bnconfigClick(window);
    EXPECT_TRUE(settingsAsked);
    EXPECT_TRUE(settingsStayed) << "No left the settings window up";
    EXPECT_FALSE(settings->isVisible());

    // A script's error report, shown as the game shows it; its OK then ends the game as a report does.
    int endedWith = -1;
    QtDialogs reports(&window, [&](int status) { endedWith = status; });
    bool reportAsked = false, reportStayed = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(WindowWait::answeringWindow());
        ASSERT_NE(box, nullptr);
        reportAsked = askedOver(*box);
        reportStayed = box->isVisible() && WindowWait::answeringWindow() == box;
        EXPECT_TRUE(mouse::click(*box->button(QMessageBox::Ok)));
    });
    reports.fatal("執行階段錯誤(03-2-2[2-5])：\n系統於讀取及解釋腳本指令時發生錯誤。\n\n(11):Division by zero", "QuorvelZRT");
    EXPECT_TRUE(reportAsked);
    EXPECT_TRUE(reportStayed) << "No left the report up";
    EXPECT_EQ(endedWith, QtDialogs::kFatalExitStatus);
    EXPECT_EQ(programEnded, 0);
}

// The "交換角色" dialog of a three-against-three battle, which the battle waits for with its
// clock running: the question comes, No leaves the dialog up, and its OK is then the answer; a
// click on it while a command is half done waits for the command's end.
TEST_F(CloseBoxTest, TheChangeDialogLetsTheQuitQuestionCome) {
    battle::testing::BattleFixture f({}, 7, 3);
    ChangePersonDialog dialog(window, folder);
    f.battle.setChangeDialog(&dialog);
    f.s().hp[1][1] = 0;
    f.s().changeRequests.asked[battle::kPlayer] = true;
    internals(f.battle).addAction(battle::Action::ChangeAfterFight);
    ASSERT_TRUE(f.scheduler.runUntil([&] { return dialog.isVisible(); }, 10000));
    EXPECT_TRUE(askedOver(dialog));
    EXPECT_TRUE(dialog.isVisible()) << "No left the dialog up";
    EXPECT_EQ(WindowWait::answeringWindow(), &dialog);
    {
        // Its OK while the thread is busy (a script at work): the dialog's answer would reach the
        // battle half-way through a command, so it waits.
        const WindowWait::Busy command;
        ASSERT_TRUE(mouse::click(dialog.okPicture(1)));
        EXPECT_TRUE(dialog.isVisible()) << "its answer is taken once the command is over";
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 5000)) << "the click was handed on";
    f.scheduler.advance(5000);
    EXPECT_EQ(f.s().frontSlot(1), 2) << "the dialog's answer reached the battle";
    EXPECT_EQ(programEnded, 0);
}

// The close box pressed again while the quit question is up asks nothing more (no window of ours is
// modal, so the press comes through): one question, and 否 leaves the game where it was.
TEST_F(CloseBoxTest, ASecondCloseWhileTheQuestionIsUpAsksNothingMore) {
    dialogs.answers = {DialogAnswer::No, DialogAnswer::No};
    int questions = 0;
    dialogs.whileShown = [&](const RecordingDialogs::Shown& shown) {
        if (shown.text == GameStartup::kExitQuestion && ++questions == 1) {
            EXPECT_FALSE(closeBox::pressNow(window.windowHandle()));
        }
    };
    EXPECT_FALSE(closeBox::pressNow(window.windowHandle()));
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(programEnded, 0);
}

// A window waited on that the window system minimises is still waited on: only its answer ends
// the wait.
TEST_F(CloseBoxTest, AMinimisedReportStillWaitsForItsAnswer) {
    int endedWith = -1;
    QtDialogs reports(&window, [&](int status) { endedWith = status; });
    QPointer<QMessageBox> box;
    QTimer::singleShot(0, [&] {
        box = qobject_cast<QMessageBox*>(WindowWait::answeringWindow());
        ASSERT_NE(box, nullptr);
        QWindowSystemInterface::handleWindowStateChanged<QWindowSystemInterface::SynchronousDelivery>(
            box->windowHandle(), Qt::WindowMinimized);
    });
    bool answered = false;
    const QObject answering;  // the answer is not given after the test, however it ends
    QTimer::singleShot(300, &answering, [&] {
        ASSERT_TRUE(box);
        QWindowSystemInterface::handleWindowStateChanged<QWindowSystemInterface::SynchronousDelivery>(
            box->windowHandle(), Qt::WindowNoState);
        EXPECT_EQ(WindowWait::answeringWindow(), box.data());
        answered = mouse::click(*box->button(QMessageBox::Ok));
    });
    reports.fatal("執行階段錯誤(03-2-2[2-5])：\n(11):Division by zero", "QuorvelZRT");
    EXPECT_TRUE(answered) << "the report ended its wait only when answered, not when minimised";
    EXPECT_EQ(endedWith, QtDialogs::kFatalExitStatus);
}

}  // namespace
}  // namespace quorvel::test
