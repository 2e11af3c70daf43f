/*
 * Tests the board's smaller widgets one at a time: the message log's bound and row layout, the
 * time bar's repaint rules, the status panel's skill rows, and the distance strip's arrows and
 * buttons. The strip's arrows run on a Scheduler that only moves when the test advances it, so
 * each check reads the widget after a known number of milliseconds. Mouse moves and clicks go
 * through the mouse helper, reaching the widgets' handlers as a player's pointer would.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "PlayerMouse.h"
#include "battle/MoveArrowTiming.h"
#include "presentation/BarShape.h"
#include "presentation/DataPicture.h"
#include "presentation/DistanceStrip.h"
#include "presentation/StatusPanel.h"
#include "presentation/Twips.h"

namespace quorvel {
namespace {

TEST(MessageLog, KeepsEveryMessageAndShowsTheNewestFive) {
    MessageLog log;
    // Six messages against a five-line view; each shown line carries a leading space that the
    // stored entries lack.
    for (int i = 1; i <= 6; ++i) log.meaageText(QStringLiteral("第%1回合").arg(i));
    EXPECT_EQ(log.entries().size(), 6);
    EXPECT_EQ(log.shownLines().size(), 5);
    EXPECT_EQ(log.shownLines().front(), QStringLiteral(" 第2回合")) << "the sixth scrolls the first out of view";
    log.messageTextClear();
    log.meaageText(QStringLiteral("新"));
    EXPECT_EQ(log.shownLines(), QStringList{QStringLiteral(" 新")});
}

// Past its bound the log lets the oldest go, one place holding the line that counts them: the
// newest stay, in order, and a cleared log starts afresh.
TEST(MessageLog, KeepsTheNewestPastItsBoundAfterALineThatCountsTheRest) {
    constexpr qsizetype most = MessageLog::kMostEntries;
    // Three counts: exactly the bound, one past it, and far past twice the bound, so the counting
    // line has to be rewritten many times over.
    for (const qsizetype sent : {most, most + 1, 2 * most + 5000}) {
        MessageLog log;
        for (qsizetype i = 1; i <= sent; ++i) log.meaageText(QString::number(i));
        const QStringList entries = log.entries();
        ASSERT_EQ(entries.size(), most) << sent;
        EXPECT_EQ(entries.back(), QString::number(sent));
        if (sent == most) {
            EXPECT_EQ(entries.front(), QStringLiteral("1")) << "nothing went";
            continue;
        }
        // With sent = most + 1 the log keeps the counting line plus the most - 1 newest, messages
        // 3 to most + 1, so the line reports sent - (most - 1) = 2 dropped and entry 1 is "3".
        EXPECT_EQ(entries.front(), MessageLog::droppedLine(sent - (most - 1))) << sent;
        EXPECT_EQ(entries[1], QString::number(sent - (most - 1) + 1));
        EXPECT_EQ(log.shownLines().back(), QStringLiteral(" ") + QString::number(sent));
        log.messageTextClear();
        log.meaageText(QStringLiteral("新"));
        EXPECT_EQ(log.entries(), QStringList{QStringLiteral("新")});
    }
    // The counting line is fixed text with the dropped count set in it.
    EXPECT_EQ(MessageLog::droppedLine(15001), QStringLiteral("（較早的 15001 則訊息不再保留）"));
}

// A message of millions of characters costs a redraw no more than the row it stands on: each line
// is cut to what its row can show, and the log looks as it does with the messages cut short.
TEST(MessageLog, LongMessagesAreLaidOutOnlyAsFarAsTheyShow) {
    MessageLog log;
    MessageLog cut;
    for (MessageLog* l : {&log, &cut}) l->resize(twipsToPixels(4455), twipsToPixels(1200));
    // About 1.8 million characters a message, six times over; a layout of the whole text on each
    // redraw would show here as time, while the checks below bound only what is shown.
    const QString huge = QStringLiteral("第12回合：鐵壁 ").repeated(200'000);
    for (int i = 0; i < 6; ++i) {
        log.meaageText(huge);
        cut.meaageText(huge.left(2000));
    }
    EXPECT_EQ(log.entries().back().size(), huge.size()) << "the log keeps the whole message";
    // Each shown line holds at most its leading space plus two characters per pixel of the log's
    // width.
    for (const QString& line : log.shownLines()) EXPECT_LE(line.size(), 1 + 2 * log.width());
    // Pixel for pixel, the log draws as it does with each message cut to its first 2000
    // characters.
    EXPECT_EQ(log.grab().toImage(), cut.grab().toImage());
}

// Counts the paint events a widget receives.
struct Paints : QObject {
    int count = 0;
    // Returning false lets the paint event go on to the widget, so counting leaves the drawing
    // unchanged.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        return false;
    }
};

// The time bar is given its colours on every tick: the same colour again draws nothing, and a new
// one draws the opaque bar alone, not the board under it.
TEST(BarShape, RepaintsOnlyForANewColourAndAloneWhenOpaque) {
    QWidget window;
    window.resize(200, 60);
    QWidget under(&window);
    under.setGeometry(window.rect());
    BarShape bar(&window);
    bar.setGeometry(10, 20, 150, 6);
    bar.setFill(QColor(111, 251, 50));
    bar.setBorder(Qt::black);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Paints barPaints, underPaints;
    bar.installEventFilter(&barPaints);
    under.installEventFilter(&underPaints);
    // Pending events are flushed before the counts are zeroed, so only paints caused by the change
    // itself are counted.
    auto paintsAfter = [&](const std::function<void()>& change) {
        QCoreApplication::processEvents();
        barPaints.count = underPaints.count = 0;
        change();
        QCoreApplication::processEvents();
        return std::pair{barPaints.count, underPaints.count};
    };
    // Setting the colours the bar already has schedules no paint at all.
    EXPECT_EQ(paintsAfter([&] {
                  bar.setFill(QColor(111, 251, 50));
                  bar.setBorder(Qt::black);
              }),
              std::pair(0, 0));
    // A new border repaints the bar once and the widget beneath it not at all, since the opaque
    // bar covers its own area.
    EXPECT_EQ(paintsAfter([&] { bar.setBorder(QColor(120, 0, 0)); }), std::pair(1, 0));
    EXPECT_EQ(paintsAfter([&] { bar.setFill(QColor(112, 250, 50)); }), std::pair(1, 0));
    EXPECT_EQ(bar.border(), QColor(120, 0, 0));
    EXPECT_EQ(bar.fill(), QColor(112, 250, 50));
}

TEST(StatusPanel, SkillRowsTakeOnlyValidRowsAndNames) {
    AppFolder folder{QUORVEL_SOURCE_DIR "/data"};
    StatusPanel panel(folder);
    // Side 1 is the player's: "鐵壁#2" puts the name before the hash on row 2.
    panel.setPassiveName(1, QStringLiteral("鐵壁#2"));
    EXPECT_EQ(panel.passivetextUs[2]->text(), QStringLiteral("鐵壁"));
    // A row past 4, row 0, an empty name and a text with no hash each leave every computer row
    // empty.
    for (const char* bad : {"甲#5", "甲#0", "#3", "甲"}) {
        panel.setPassiveName(2, QString::fromUtf8(bad));
        for (int n = 1; n <= 4; ++n) EXPECT_TRUE(panel.passivetextCom[n]->text().isEmpty()) << bad;
    }
    // Row 5 is out of range and changes nothing; row 2 of the player is shown.
    panel.setPassiveShown(2, 5, true);
    panel.setPassiveShown(1, 2, true);
    EXPECT_TRUE(panel.passivetextUs[2]->isVisibleTo(&panel));
    // Side 3 is neither side, so the player's row stays; resetting side 1 hides it and clears its
    // text.
    panel.passiveResetSide(3);
    EXPECT_TRUE(panel.passivetextUs[2]->isVisibleTo(&panel));
    panel.passiveResetSide(1);
    EXPECT_FALSE(panel.passivetextUs[2]->isVisibleTo(&panel));
    EXPECT_TRUE(panel.passivetextUs[2]->text().isEmpty());
    panel.setTurn(12);
    EXPECT_EQ(panel.turnnum->text(), QStringLiteral("12"));
}

class DistanceStripTest : public ::testing::Test {
protected:
    AppFolder folder{QUORVEL_SOURCE_DIR "/data"};
    Scheduler scheduler;
    DistanceStrip strip{scheduler, folder};

    // Counts arrows shown relative to the strip, whether or not the strip itself is on screen.
    int visible(const std::vector<AlphaImage*>& arrows) {
        int n = 0;
        for (AlphaImage* a : arrows) n += a->isVisibleTo(&strip);
        return n;
    }
};

TEST_F(DistanceStripTest, OppositeArrowsCancelInnermostFirstThenAllVanish) {
    using enum battle::MoveDirection;
    struct Case {
        int us;
        battle::MoveDirection usDir;
        int com;
        battle::MoveDirection comDir;
        int pairs;
    };
    // Opposite directions cancel as many pairs as the shorter side has: 3 In against 2 Out cancels
    // 2; both In cancel none; 1 Out against 4 In cancels 1.
    for (const Case c : {Case{3, In, 2, Out, 2}, Case{0, In, 0, Out, 0}, Case{2, In, 2, In, 0}, Case{1, Out, 4, In, 1}}) {
        strip.setMoveValues(c.us, c.usDir, c.com, c.comDir);
        bool done = false;
        const std::int64_t begin = scheduler.now();
        strip.startArrows([&] { done = true; });
        EXPECT_TRUE(strip.arrowsShowing());
        // Growing: one arrow a side per tick, then the tick that notices both are done.
        const int showTicks = std::max(c.us, c.com) + 1;
        // For 3 against 2 that is four show ticks; after (2 + 2) hide ticks one player arrow and
        // no computer arrow remain.
        scheduler.advance(showTicks * DistanceStrip::kShowArrowMs);
        EXPECT_EQ(visible(strip.usArrows), c.us);
        EXPECT_EQ(visible(strip.comArrows), c.com);
        scheduler.advance((c.pairs + 2) * DistanceStrip::kHideArrowMs);
        EXPECT_EQ(visible(strip.usArrows), c.us - c.pairs);
        EXPECT_EQ(visible(strip.comArrows), c.com - c.pairs);
        // Pairs cancel from the innermost, so the player's first arrow outlasts the cancelling.
        if (c.pairs > 0 && c.us > c.pairs) {
            EXPECT_TRUE(strip.usArrows[0]->isVisibleTo(&strip)) << "the outermost stays";
        }
        ASSERT_TRUE(scheduler.runUntil([&] { return done; }));
        // The whole run is the show ticks plus pairs + 10 hide ticks; for 3 against 2 that is 4
        // show and 12 hide ticks.
        EXPECT_EQ(scheduler.now() - begin,
                  showTicks * DistanceStrip::kShowArrowMs + (c.pairs + 10) * DistanceStrip::kHideArrowMs);
        EXPECT_EQ(scheduler.now() - begin, battle::arrows::durationMs(c.usDir, c.us, c.comDir, c.com))
            << "the headless screen waits as long";
        EXPECT_FALSE(strip.arrowsShowing());
        // When done is called the arrows have been removed, not just hidden.
        EXPECT_TRUE(strip.usArrows.empty() && strip.comArrows.empty());
    }
}

TEST_F(DistanceStripTest, ButtonsLightByHoverAndChoice) {
    strip.setFighters(3);
    strip.setButtonsShown(true);
    EXPECT_TRUE(strip.buttons[4]->isVisibleTo(&strip));
    // With one fighter a side the fourth button is left hidden even when the buttons are shown.
    strip.setFighters(1);
    strip.setButtonsShown(true);
    EXPECT_FALSE(strip.buttons[4]->isVisibleTo(&strip)) << "one fighter a side: no change button";
    strip.setBackground(dataFilePath(folder, "gif\\system\\linemove.png"));
    strip.show();
    // Hover lights add up: after passing over button 1 and on to 3, both stay lit.
    ASSERT_TRUE(mouse::moveOnto(*strip.buttons[1]));
    ASSERT_TRUE(mouse::moveOnto(*strip.buttons[3]));
    EXPECT_TRUE(strip.litButtons[1]->isVisibleTo(&strip) && strip.litButtons[3]->isVisibleTo(&strip));
    int chosen = 0;
    strip.onChoice = [&](int c) { chosen = c; };
    // A click on the lit button reports its number through onChoice and leaves only that button
    // lit.
    ASSERT_TRUE(mouse::click(*strip.litButtons[3]));
    EXPECT_EQ(chosen, 3);
    EXPECT_FALSE(strip.litButtons[1]->isVisibleTo(&strip)) << "the choice alone stays lit";
    ASSERT_TRUE(mouse::moveOnto(*strip.buttons[2]));
    // The strip's background, reached near its bottom-left corner, drops every hover light.
    ASSERT_TRUE(mouse::moveOnto(*strip.aie1, QPoint(2, strip.height() - 2)));
    EXPECT_FALSE(strip.litButtons[2]->isVisibleTo(&strip)) << "the background drops hover lights";
    // An unknown choice is stored as given, but the lights keep the last known choice.
    strip.setChoice(7);
    EXPECT_EQ(strip.choice(), 7);
    EXPECT_TRUE(strip.litButtons[3]->isVisibleTo(&strip)) << "an unknown choice leaves the lights";
    // Totals are shown as given, negative ones too.
    strip.setTotal(1, -3);
    EXPECT_EQ(strip.g1->text(), QStringLiteral("-3"));
}

}  // namespace
}  // namespace quorvel
