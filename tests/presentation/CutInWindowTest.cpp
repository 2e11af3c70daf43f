/*
 * Tests the cut-in windows, run once for a top-level window and once for a window drawn inside the
 * main window. Both windows, one per side, log every flag with their side and the scheduler time;
 * the player's window also logs sounds. A cut-in starts with prepare, shows on the second 10 ms
 * tick and shows its picture about 600 ms later. It plays its sound 800 ms after showing, raises
 * SecondPicture and FollowUp at 1100 and closes at 2000. CutInScreens drives one window per side
 * and reports steps 0, 1 and 2 to each show call.
 */
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWindow>
#include <vector>

#include "DataFolder.h"
#include "presentation/CutInScreens.h"

namespace quorvel {
namespace {

class CutInWindowTest : public ::testing::TestWithParam<CutInWindow::Placement> {
protected:
    CutInWindowTest() {
        // The main window gets a fixed place, so top-level placement can be checked against its
        // frame geometry.
        main.setGeometry(100, 80, 756, 661);
        for (CutInWindow* w : {&us, &com}) {
            // The lambda captures w, so each flag is logged with the side of the window that
            // raised it.
            w->onFlag = [this, w](CutInWindow::Flag f) { events.push_back({w->side(), f, scheduler.now()}); };
        }
        us.playSound = [this] { sounds.push_back(scheduler.now()); };
    }
    struct Event {
        int side;
        CutInWindow::Flag flag;
        std::int64_t at;
        bool operator==(const Event&) const = default;
    };
    Scheduler scheduler;
    QWidget main;
    // The windows are declared after the scheduler and main window, so they are destroyed before
    // both.
    CutInWindow us{1, main, scheduler, test::gameData(), GetParam()};
    CutInWindow com{2, main, scheduler, test::gameData(), GetParam()};
    std::vector<Event> events;
    std::vector<std::int64_t> sounds;
};

TEST_P(CutInWindowTest, TimelineFromPreparationToClose) {
    us.prepare("gif\\azurestorm\\big.png");
    EXPECT_EQ(us.size(), QSize(270, 400)) << "the window takes the picture's size";
    EXPECT_FALSE(us.picture().isVisibleTo(&us));
    scheduler.advance(10);
    EXPECT_FALSE(us.showing());
    scheduler.advance(10);
    EXPECT_TRUE(us.showing()) << "shown on the second 10 ms tick";
    const std::int64_t shown = scheduler.now();
    scheduler.advance(500);
    EXPECT_FALSE(us.picture().isVisibleTo(&us));
    scheduler.advance(100);
    EXPECT_TRUE(us.picture().isVisibleTo(&us)) << "the picture appears on the 6th tick";
    scheduler.advance(2000);
    EXPECT_FALSE(us.showing());
    // The tick counter stops at 19 after the close.
    EXPECT_EQ(us.tick(), 19);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0] - shown, 800);
    const std::vector<Event> want{{1, CutInWindow::SecondPicture, shown + 1100},
                                  {1, CutInWindow::FollowUp, shown + 1100},
                                  {1, CutInWindow::Closed, shown + 2000}};
    EXPECT_EQ(events, want);
    EXPECT_EQ(us.flag(CutInWindow::Closed), 1);
    us.prepare("gif\\azurestorm\\big.png");
    EXPECT_EQ(us.flag(CutInWindow::Closed), 0) << "the next cut-in starts with cleared flags";
}

TEST_P(CutInWindowTest, BothSidesCountApartAndSitAtTheirEdges) {
    us.prepare("gif\\azurestorm\\big.png");
    // The computer's cut-in starts 300 ms into the player's, so the two run at the same time and
    // must each keep their own tick count.
    scheduler.advance(300);
    com.prepare("gif\\frostmoon\\big.png");
    scheduler.advance(20);
    ASSERT_TRUE(com.showing());
    if (GetParam() == CutInWindow::Placement::InsideWindow) {
        EXPECT_EQ(us.pos(), QPoint(0, 0));
        EXPECT_EQ(com.geometry().right(), main.width() - 1);
    } else {
        EXPECT_EQ(us.place().x(), main.frameGeometry().left());
        // As a top-level window, the player's cut-in sits at the main frame's left edge, 380 twips
        // (25 pixels) below its top.
        EXPECT_EQ(us.place().y(), main.frameGeometry().top() + 380 / 15);
        // The computer's cut-in ends where the main frame ends on the right.
        EXPECT_EQ(com.place().x() + com.frameGeometry().width(), main.frameGeometry().left() + main.frameGeometry().width());
    }
    scheduler.advance(2500);
    int closed = 0;
    for (const Event& e : events) closed += e.flag == CutInWindow::Closed;
    EXPECT_EQ(closed, 2) << "overlapping cut-ins both end";
    EXPECT_EQ(us.tick(), 19);
    EXPECT_EQ(com.tick(), 19);
}

// A cut-in window has no caption: the window system must not be handed an empty title, which Qt
// replaces by the application's name.
TEST_P(CutInWindowTest, TheWindowHasNoCaption) {
    if (GetParam() != CutInWindow::Placement::TopLevel) GTEST_SKIP() << "drawn inside the main window";
    us.prepare("gif\\azurestorm\\big.png");
    scheduler.advance(20);
    ASSERT_TRUE(us.showing());
    ASSERT_NE(us.windowHandle(), nullptr);
    const QString title = us.windowHandle()->title();
    EXPECT_FALSE(title.isEmpty()) << "an empty title would read as the program's name";
    // The title is not empty but is all blanks, so no caption text is shown.
    EXPECT_TRUE(title.trimmed().isEmpty()) << title.toStdString();
}

TEST_P(CutInWindowTest, MissingPictureStillEndsAndTheUsersCloseIsAsked) {
    int asked = 0;
    us.closeQuestion = [&] {
        ++asked;
        // Returning false refuses the user's close, so the event stays unaccepted.
        return false;  // No: the cut-in goes on
    };
    us.prepare("gif\\nobody\\cutin.png");
    scheduler.advance(20);
    QCloseEvent byUser;
    QCoreApplication::sendEvent(&us, &byUser);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(byUser.isAccepted());
    // The missing picture still lets the timeline run to Closed, and that close does not ask the
    // question again.
    scheduler.advance(2000);
    EXPECT_EQ(us.flag(CutInWindow::Closed), 1);
    EXPECT_EQ(asked, 1) << "the program's own close is not asked";
}

TEST(CutInScreensTest, TheSecondPictureComesWithTheFirstStep) {
    Scheduler scheduler;
    QWidget main;
    CutInScreens screens(main, scheduler, test::gameData(), CutInWindow::Placement::InsideWindow);
    std::vector<int> steps;
    // The arguments are the side, the first picture, the second picture, an empty list and a
    // callback for each step.
    screens.show(2, "gif\\frostmoon\\cutin.png", "gif\\frostmoon\\big.png", {}, [&](int s) { steps.push_back(s); });
    scheduler.advance(1200);
    EXPECT_EQ(steps, (std::vector<int>{0, 1}));
    EXPECT_EQ(screens.window(2).picture().pictureSize(), QSize(270, 400)) << "the second picture is shown";
    // The second picture takes the place of the first, but the window does not resize to it.
    EXPECT_EQ(screens.window(2).size(), QSize(400, 150)) << "the window keeps the first picture's size";
    scheduler.advance(1000);
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2}));
    screens.show(2, "gif\\frostmoon\\cutin.png", "0", {}, [&](int s) { steps.push_back(s); });
    scheduler.advance(1200);
    EXPECT_EQ(screens.window(2).picture().pictureSize(), QSize(400, 150)) << "\"0\" keeps the first picture";
    // A cut-in started by the follow-up of an open one: the earlier command still hears its end.
    std::vector<int> outer;
    bool innerClosed = false;
    screens.show(1, "gif\\azurestorm\\cutin.png", "0", {}, [&](int s) {
        outer.push_back(s);
        // A new cut-in on the same side is started from inside step 1's callback; both the outer
        // and the inner command must still reach step 2.
        if (s == 1) screens.show(1, "gif\\azurestorm\\cutin.png", "0", {}, [&](int t) { innerClosed |= t == 2; });
    });
    scheduler.advance(5000);
    EXPECT_EQ(outer, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(innerClosed);
}

// Every TEST_P runs under both placements; tests that only apply to one placement skip themselves.
INSTANTIATE_TEST_SUITE_P(Placements, CutInWindowTest,
                         ::testing::Values(CutInWindow::Placement::TopLevel, CutInWindow::Placement::InsideWindow));

}  // namespace
}  // namespace quorvel
