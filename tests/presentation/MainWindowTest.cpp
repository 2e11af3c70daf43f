/*
 * Checks the main window's fixed size, how pages are stacked and brought forward, and which close
 * requests are put to the close question.
 */
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>

#include "presentation/MainWindow.h"
#include "presentation/Twips.h"

namespace quorvel {
namespace {

TEST(StackFrontToBack, EarlierListedLiesInFront) {
    QWidget parent;
    auto* first = new QWidget(&parent);
    auto* second = new QWidget(&parent);
    for (QWidget* w : {first, second}) w->setGeometry(0, 0, 10, 10);
    // The widget listed first ends up in front, so the hit test at a shared point returns it.
    stackFrontToBack({first, second});
    EXPECT_EQ(parent.childAt(5, 5), first);
}

TEST(MainWindow, PagesComeToTheFrontAtTheOrigin) {
    MainWindow window;
    EXPECT_EQ(window.size(), QSize(756, 661));
    // The page is moved away first to show that showPage puts it back at the origin.
    window.page(MainWindow::Page::Attacking).move(40, 40);
    window.showPage(MainWindow::Page::Start);
    window.showPage(MainWindow::Page::Attacking);
    QWidget& board = window.page(MainWindow::Page::Attacking);
    EXPECT_EQ(board.pos(), QPoint(0, 0));
    // showPage does not hide the page shown before.
    EXPECT_TRUE(window.page(MainWindow::Page::Start).isVisibleTo(&window)) << "the caller hides the page it leaves";
    EXPECT_EQ(window.childAt(100, 100)->window(), &window);
    QWidget* hit = window.childAt(300, 300);
    while (hit && hit->parentWidget() != &window) hit = hit->parentWidget();
    EXPECT_EQ(hit, &board);
    EXPECT_EQ(window.loadingText->geometry(), twipsRect(8280, 9120, 2655, 615));
    EXPECT_EQ(window.loadingText->text(), "Now  Loading...");
}

TEST(MainWindow, OnlyTheUsersCloseIsQuestioned) {
    MainWindow window;
    int asked = 0;
    bool answer = false;
    window.setCloseQuestion([&] {
        ++asked;
        return answer;
    });
    QCloseEvent byUser;
    // The second argument marks a close made by the user; the question answers false, so the close
    // is refused.
    window.handleClose(byUser, true);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(byUser.isAccepted());
    QCloseEvent byProgram;
    // A close made by the program is accepted without asking.
    window.handleClose(byProgram, false);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(byProgram.isAccepted());
}

}  // namespace
}  // namespace quorvel
