#include "../presentation/PlayerMouse.h"
#include "WindowMatchGame.h"
#include "battle/Battle.h"
#include "presentation/Twips.h"

namespace quorvel::test {
namespace {

constexpr std::int64_t kBattleLimitMs = 4LL * 60 * 60 * 1000;

// The game as main.cpp wires it, on the sample characters and the game's own pictures and scripts,
// with the computer playing the player's side too.
class WindowMatchTest : public WindowMatchGame {
protected:
    WindowMatchTest() {
        settings->chkusenewaipersonauto->setChecked(true);
        window.show();
    }

    bool endButtonsShown() {
        return pageVisible(MainWindow::Page::AttackingEnding) &&
               window.bnreturn->isVisibleTo(&window.page(MainWindow::Page::AttackingEnding));
    }

    // One whole match from the start picture to the end page's buttons; what it checks on the way.
    void playMatch(int teamMode) {
        ASSERT_TRUE(mouse::click(modeSelect->option(teamMode == 1 ? 1 : 2)));
        std::size_t runs = 0;
        ASSERT_TRUE(mouse::click(modeSelect->startButton()));
        ASSERT_NE(match->battle(), nullptr);
        match->scripts()->setTrace([&](const std::string&) { ++runs; });
        const battle::BattleState& s = match->battle()->state();
        EXPECT_EQ(s.teamState[1].members, teamMode);
        EXPECT_EQ(s.teamState[2].members, teamMode);

        // The intro first, with the seated characters' names; nothing of an earlier match.
        EXPECT_TRUE(pageVisible(MainWindow::Page::AttackingStart));
        EXPECT_FALSE(pageVisible(MainWindow::Page::FreeModeSetting));
        EXPECT_FALSE(pageVisible(MainWindow::Page::AttackingEnding));
        EXPECT_TRUE(match->screen().messages().isEmpty());
        for (int side = 1; side <= 2; ++side)
            for (int slot = 1; slot <= 3; ++slot) {
                const std::string name = records->personInfo().at(side, slot, cell::personname);
                EXPECT_EQ(match->intro().nameLabel(side, slot).text().toStdString(), slot <= teamMode ? name : "")
                    << side << "/" << slot;
                EXPECT_EQ(match->intro().titleLabel(side, slot).text().toStdString(),
                          slot <= teamMode ? records->personInfo().at(side, slot, cell::personpname) : "");
            }
        ASSERT_TRUE(scheduler.runUntil([&] { return s.turnNumber >= 1 && !match->screen().messages().isEmpty(); },
                                       60 * 1000));
        EXPECT_FALSE(match->intro().running());
        EXPECT_TRUE(pageVisible(MainWindow::Page::Attacking));
        EXPECT_FALSE(pageVisible(MainWindow::Page::AttackingStart));

        ASSERT_TRUE(scheduler.runUntil([&] { return endButtonsShown(); }, kBattleLimitMs));
        EXPECT_TRUE(s.battleWinner == battle::kPlayer || s.battleWinner == battle::kComputer);
        EXPECT_GT(runs, 0u) << "the characters' scripts ran";
        EXPECT_GT(s.turnNumber, 1);
        std::printf("match %d: %d turns, winner %d, %zu script lines, %lld ms\n", teamMode, s.turnNumber, s.battleWinner, runs, (long long)scheduler.now());
        for (int side = 1; side <= 2; ++side)
            EXPECT_EQ((side == 1 ? window.bloodnumus1 : window.bloodnumcom1)->text(),
                      QString::number(std::max(0, s.frontHpNumber[side])));
        EXPECT_FALSE(dialogs.ended) << "no script error ended the game";
        EXPECT_FALSE(pageVisible(MainWindow::Page::Attacking));
        EXPECT_TRUE(pageVisible(MainWindow::Page::AttackingEnding));
        match->scripts()->setTrace({});
    }

    // The end page's return button, through the loading pass to the mode-select page.
    void returnToMenu() {
        ASSERT_TRUE(mouse::click(*window.bnreturn, QPoint(5, 5)));
        scheduler.advance(2000);
        EXPECT_TRUE(pageVisible(MainWindow::Page::FreeModeSetting));
        EXPECT_TRUE(modeSelect->page().isEnabled());
        EXPECT_FALSE(pageVisible(MainWindow::Page::AttackingEnding));
        EXPECT_TRUE(records->nameListReady(1));
        EXPECT_EQ(sounds->music().filepath().filename().string(), "qvbgm03.mp3");
    }

};

TEST_F(WindowMatchTest, TwoWholeMatchesFromTheStartPictureBackToTheMenu) {
    playMatch(3);
    returnToMenu();
    playMatch(1);
    returnToMenu();
}

// The small figures of the distance strip wait out of sight and slide into their bays; in the
// shadow-tuning mode the board offers the tuning window, which stops the turn's time.
TEST_F(WindowMatchTest, StripFiguresSlideInAndTheTuningButtonStopsTheTime) {
    settings->checktestpersondown->setChecked(true);
    ASSERT_TRUE(mouse::click(modeSelect->option(1)));
    ASSERT_TRUE(mouse::click(modeSelect->startButton()));
    ASSERT_NE(match->battle(), nullptr);
    const DistanceStrip& strip = *match->board().strip;
    const battle::StripFigureSlides& slides = match->screen().stripFigures();
    // The sample figures are wider than their bays.
    EXPECT_EQ(strip.usFigureWidth(), 1800);
    EXPECT_EQ(strip.usFigureLeft(), -1800);
    EXPECT_EQ(strip.comFigureLeft(), MainWindow::kPageWidthTwips);
    QWidget& board = window.page(MainWindow::Page::Attacking);
    EXPECT_TRUE(window.shadowSetting->isVisibleTo(&board));
    EXPECT_FALSE(window.command1->isVisibleTo(&board)) << "the other test controls need test mode";
    EXPECT_FALSE(window.command2->isVisibleTo(&board));

    ASSERT_TRUE(scheduler.runUntil([&] { return strip.usFigureLeft() == 0 && strip.comFigureLeft() == slides.bay(2); },
                                   60 * 1000));
    EXPECT_EQ(slides.bay(2), MainWindow::kPageWidthTwips - 1800);
    EXPECT_EQ(strip.image1->x(), 0);
    EXPECT_EQ(strip.image2->x(), twipsToPixels(MainWindow::kPageWidthTwips - 1800));

    ASSERT_TRUE(scheduler.runUntil([&] { return match->battle()->timeBar().running(); }, 60 * 1000));
    ASSERT_TRUE(mouse::click(*window.shadowSetting));
    PositionTuningWindow& tuning = match->tuningWindow();
    EXPECT_TRUE(tuning.isVisible());
    EXPECT_FALSE(tuning.figureUs->isVisibleTo(&tuning)) << "without test mode the shadows only";
    EXPECT_FALSE(match->battle()->timeBar().running());
    tuning.hide();
}

// In test mode the board offers its test controls; "測試" has no action, so the battle goes on.
TEST_F(WindowMatchTest, TestModeShowsTheTestControls) {
    settings->checktest->setChecked(true);
    ASSERT_TRUE(mouse::click(modeSelect->option(1)));
    ASSERT_TRUE(mouse::click(modeSelect->startButton()));
    ASSERT_NE(match->battle(), nullptr);
    QWidget& board = window.page(MainWindow::Page::Attacking);
    for (QWidget* control : std::initializer_list<QWidget*>{window.command1, window.command2, window.shadowSetting,
                                                            match->board().pageusglead, match->board().pagecomqlead})
        EXPECT_TRUE(control->isVisibleTo(&board)) << control->metaObject()->className();
    EXPECT_EQ(window.command2->text(), QStringLiteral("測試"));
    EXPECT_EQ(window.command2->geometry(), twipsRect(8040, 9360, 615, 405));

    const battle::BattleState& s = match->battle()->state();
    ASSERT_TRUE(scheduler.runUntil([&] { return s.turnNumber >= 1 && pageVisible(MainWindow::Page::Attacking); }, 60 * 1000));
    ASSERT_TRUE(mouse::click(*window.command2));
    EXPECT_TRUE(pageVisible(MainWindow::Page::Attacking));
    EXPECT_FALSE(dialogs.ended);
    const int turn = s.turnNumber;
    ASSERT_TRUE(scheduler.runUntil([&] { return s.turnNumber > turn || s.battleWinner != 0; }, kBattleLimitMs));
}

}  // namespace
}  // namespace quorvel::test
