/*
 * Exercises the position tuning window against two figure views and a strip of figure slides, all
 * driven by one scheduler. The fixture gives both figures the same pictures and a shadow offset of
 * -480, places the player's figure at 1000/1200 and the player's strip at 0. It also hooks the
 * window's stop and start callbacks to a flag. Each test opens the window, presses its buttons by
 * object name and reads its labels by object name.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "battle/BattleState.h"
#include "presentation/Twips.h"
#include "setup/PositionTuningWindow.h"
#include "presentation/WindowWait.h"

namespace quorvel {
namespace {

// Built on the first call and returned by reference on every later one, so every fixture's figures
// share the one folder.
const AppFolder& gameData() {
    static const AppFolder folder{std::filesystem::path(QUORVEL_SOURCE_DIR) / "data"};
    return folder;
}

class PositionTuningWindowTest : public ::testing::Test {
protected:
    PositionTuningWindowTest() {
        for (FigureView* f : {&us, &com}) {
            f->setPicture("gif\\azurestorm\\mini.png");
            f->setShadowPicture("gif\\azurestorm\\shadow.png");
            f->setShadowTopOffset(-480);
        }
        us.setPlace(1000, 1200);
        strip.setWidth(battle::kPlayer, 1800);
        strip.setLeft(battle::kPlayer, 0);
        // The flag records the last time callback the window made: opening is expected to stop the
        // time, and the time buttons to switch it.
        window.stopTime = [this] { timeRuns = false; };
        window.startTime = [this] { timeRuns = true; };
    }
    ~PositionTuningWindowTest() override { strip.stop(); }

    // A missing button fails the test with its name, and ASSERT_NE then returns from this helper
    // only, without pressing anything.
    void click(const char* name, int times = 1) {
        auto* b = window.findChild<QPushButton*>(QString::fromUtf8(name));
        ASSERT_NE(b, nullptr) << name;
        for (int i = 0; i < times; ++i) b->click();
    }
    // A missing label reads "(none)", so the comparison fails with a readable value instead of
    // dereferencing null.
    QString label(const char* name) {
        auto* l = window.findChild<QLabel*>(QString::fromUtf8(name));
        return l ? l->text() : QStringLiteral("(none)");
    }

    Scheduler scheduler;
    FigureView us{scheduler, gameData()};
    FigureView com{scheduler, gameData()};
    battle::StripFigureSlides strip{scheduler, 11340};
    // Declared last, the window is built after the figures and strip it is handed and destroyed
    // before them.
    PositionTuningWindow window{{us, com, strip}};
    bool timeRuns = true;
};

TEST_F(PositionTuningWindowTest, OpeningReadsTheWidgetsAndStopsTheTime) {
    window.open(true);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(WindowWait::answeringWindow(), &window) << "it alone takes the player's input";
    EXPECT_FALSE(timeRuns);
    EXPECT_EQ(label("smallleftus"), "0");
    EXPECT_EQ(label("smalltopus"), "-480");
    EXPECT_EQ(label("smallpnleftus"), "1000");
    EXPECT_EQ(label("smallpntopus"), "1200");
    EXPECT_EQ(label("personfus"), "0");
    EXPECT_EQ(label("personfcom"), "11340");
    EXPECT_EQ(window.height(), twipsToPixels(6375));
    EXPECT_TRUE(window.stripFrame->isVisibleTo(&window));

    // Without test mode only the shadows can be moved.
    window.hide();
    window.open(false);
    EXPECT_EQ(window.height(), twipsToPixels(2655));
    EXPECT_TRUE(window.shadowUs->isVisibleTo(&window));
    EXPECT_TRUE(window.shadowCom->isVisibleTo(&window));
    EXPECT_FALSE(window.figureUs->isVisibleTo(&window));
    EXPECT_FALSE(window.figureCom->isVisibleTo(&window));
    EXPECT_FALSE(window.stripFrame->isVisibleTo(&window));
}

TEST_F(PositionTuningWindowTest, EachClickMovesItsWidgetTenTwips) {
    window.open(true);
    click("smallcrus", 3);
    // Each click is worth 10 twips, so three clicks take the shadow from 0 to 30.
    EXPECT_EQ(us.shadowLeft(), 30);
    EXPECT_EQ(label("smallleftus"), "30");
    // Up lowers the offset from the figure's feet, so the shadow rises with it.
    click("smallctupus", 3);
    // Three clicks up take -480 to -510.
    EXPECT_EQ(us.shadowTopOffset(), -510);
    EXPECT_EQ(label("smalltopus"), "-510");
    EXPECT_EQ(us.shadow().y(), us.figure().height() + twipsToPixels(-510));
    click("smallclcom");
    EXPECT_EQ(com.shadowLeft(), -10);
    EXPECT_EQ(us.shadowLeft(), 30) << "the other side stays";

    // The figure itself: small nudges add up to whole pixels.
    click("smallpnrus", 3);
    click("smallpntdnus", 2);
    // Starting from 1000/1200, three clicks right give 1030 and two clicks down give 1220.
    EXPECT_EQ(us.left(), 1030);
    EXPECT_EQ(us.top(), 1220);
    EXPECT_EQ(us.pos(), QPoint(twipsToPixels(1030), twipsToPixels(1220)));
    EXPECT_EQ(label("smallpnleftus"), "1030");

    click("personfusleft");
    click("personfcomright", 2);
    // The player's strip goes from 0 to -10, and the computer's from 11340 to 11360 after two
    // clicks.
    EXPECT_EQ(strip.left(battle::kPlayer), -10);
    EXPECT_EQ(strip.left(battle::kComputer), 11360);
    EXPECT_EQ(label("personfcom"), "11360");
}

TEST_F(PositionTuningWindowTest, TheLabelCountsClicksAndTheTimeButtonsDriveTheBar) {
    window.open(true);
    // The battle moves the figure while the window is open: the label keeps counting from its
    // own number until the next opening.
    us.setShadowLeft(200);
    click("smallcrus");
    EXPECT_EQ(us.shadowLeft(), 210);
    // The label was set to 0 at opening and counts only clicks, so it reads 10 while the shadow is
    // at 210. Reopening reads the real 210.
    EXPECT_EQ(label("smallleftus"), "10");
    window.hide();
    window.open(true);
    EXPECT_EQ(label("smallleftus"), "210");

    click("Command3");
    EXPECT_TRUE(timeRuns);
    click("Command2");
    EXPECT_FALSE(timeRuns);
}

}  // namespace
}  // namespace quorvel
