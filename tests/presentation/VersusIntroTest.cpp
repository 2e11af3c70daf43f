/*
 * Drives the versus intro on a virtual clock through its card drop, portrait slide, speech bubble
 * and hand-over to the first turn, checking positions in twips at given ticks. The fixture wires
 * the intro's hooks to fields and counters, so each test reads afterwards what the intro handed
 * over. fill sets the slot cards before start is called. Time moves only through scheduler.advance
 * and runUntil, with one tick being 10 ms, so every expected tick count is exact.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>

#include "DataFolder.h"
#include "presentation/Twips.h"
#include "presentation/VersusIntro.h"

namespace quorvel {
namespace {

// An intro on the virtual clock; the slot cards filled as the match start fills them.
class VersusIntroTest : public ::testing::Test {
protected:
    VersusIntroTest() {
        // The hooks are, in order: the opening line (talk, read at the moment the intro asks), the
        // board being shown, the pair of values kept in bars, and the first turn, whose clock time
        // is kept to check the timeline's length.
        intro.setHooks({[this] { return talk; }, [this] { ++boardShown; },
                        [this](int us, int com) { bars = {us, com}; },
                        [this] {
                            ++firstTurns;
                            firstTurnAt = scheduler.now();
                        }});
    }
    void fill(int usMembers, int comMembers) {
        for (int slot = 1; slot <= 3; ++slot) {
            // Slots past the member count get "0" in their first figure; the others get "12" for
            // our side and "13" for the computer's, so a check can tell whose card it reads.
            window.introCardUs[slot]->figure(1).setText(slot <= usMembers ? "12" : "0");
            window.introCardCom[slot]->figure(1).setText(slot <= comMembers ? "13" : "0");
        }
    }
    // A portrait of a given width in twips (a multiple of 15), made for the test.
    std::string portrait(int widthTwips) {
        const std::string name = "p" + std::to_string(widthTwips) + ".png";
        // The pixel width is the twips width over 15, so 3990 twips gives a 266-pixel image; the
        // height plays no part in the checks.
        QImage image(widthTwips / 15, 300, QImage::Format_ARGB32);
        image.fill(Qt::darkCyan);
        image.save(QString::fromStdString((root / name).string()));
        return name;
    }
    // Runs tick by tick until the cards of a side start falling, then records per cards tick.
    std::vector<std::array<int, 3>> cardTicks(int side, int ticks) {
        // -3615 is the top a card holds before it falls; the run stops at the first tick that
        // either end card has left it, because slot 3 falls first when three stand.
        EXPECT_TRUE(scheduler.runUntil([&] { return intro.cardTop(side, 3) > -3615 || intro.cardTop(side, 1) > -3615; }));
        std::vector<std::array<int, 3>> out{{intro.cardTop(side, 1), intro.cardTop(side, 2), intro.cardTop(side, 3)}};
        for (int i = 1; i < ticks; ++i) {
            // Each advance of 10 is one tick of the cards, so out ends with exactly `ticks`
            // entries.
            scheduler.advance(10);
            out.push_back({intro.cardTop(side, 1), intro.cardTop(side, 2), intro.cardTop(side, 3)});
        }
        return out;  // out[k] is after the (k+1)-th tick
    }

    QTemporaryDir dir;
    std::filesystem::path root{dir.path().toStdString()};
    AppFolder folder{root};
    Scheduler scheduler;
    MainWindow window;
    VersusIntro intro{window, scheduler, folder};
    std::string talk;
    int boardShown = 0;
    int firstTurns = 0;
    std::int64_t firstTurnAt = 0;
    std::pair<int, int> bars{0, 0};
};

TEST_F(VersusIntroTest, ThreeAgainstThreeCardsComeDownAsAStaircase) {
    fill(3, 3);
    intro.start({portrait(3990), portrait(3990), false, false, false});
    // 80 ticks reach past tick 75, when slot 1 rests.
    const auto t = cardTicks(1, 80);
    // First tick at which each card moved and rested (1-based).
    auto firstMove = [&](int slot) {
        for (std::size_t k = 0; k < t.size(); ++k)
            if (t[k][slot - 1] != -3615) return int(k) + 1;
        return -1;
    };
    auto rest = [&](int slot, int top) {
        for (std::size_t k = 0; k < t.size(); ++k)
            if (t[k][slot - 1] == top) return int(k) + 1;
        return -1;
    };
    // Each card starts 19 ticks after the one before (1, 20, 39) and takes 40, 38 and 36 ticks to
    // rest; the rests step up by 360 twips (4440, 4080, 3720), which makes the staircase.
    EXPECT_EQ(firstMove(3), 1);
    EXPECT_EQ(rest(3, 4440), 41);
    EXPECT_EQ(firstMove(2), 20);
    EXPECT_EQ(rest(2, 4080), 58);
    EXPECT_EQ(firstMove(1), 39);
    EXPECT_EQ(rest(1, 3720), 75);
    EXPECT_GT(intro.portraitLeft(1), -3990) << "the portrait starts when slot 1 rests";
}

TEST_F(VersusIntroTest, OneAgainstOneHidesTheEmptySlots) {
    fill(1, 1);
    intro.start({portrait(3990), portrait(3990), false, false, true});
    const auto t = cardTicks(2, 40);
    // The last step is 135 twips, from 3585 to a rest of 3720, the same rest as slot 1's in the
    // three-card staircase.
    EXPECT_EQ(t[35][0], 3585);
    EXPECT_EQ(t[36][0], 3720) << "rests after 37 ticks";
    for (int slot = 2; slot <= 3; ++slot) {
        EXPECT_FALSE(intro.card(1, slot).isVisibleTo(&window)) << slot;
        EXPECT_FALSE(intro.card(2, slot).isVisibleTo(intro.card(2, slot).parentWidget())) << "masked but still empty";
        EXPECT_FALSE(intro.nameLabel(1, slot).isVisibleTo(&intro.lowerStrip()));
    }
}

TEST_F(VersusIntroTest, MaskingShowsTheComputersStandbysUnknown) {
    fill(3, 3);
    intro.nameLabel(2, 2).setText("霜月");
    intro.start({"", "", false, false, true});
    // 203 ticks is one past the 202-tick wait counted in the timeline test.
    scheduler.advance(10 * 203);
    SlotCardView& c = intro.card(2, 2);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(c.figure(n).text(), "?");
    EXPECT_EQ(intro.nameLabel(2, 2).text(), "UnKnown");
    EXPECT_FALSE(intro.titleLabel(2, 3).isVisibleTo(&intro.lowerStrip()));
    EXPECT_EQ(intro.card(2, 1).figure(1).text(), "13") << "the front character is shown";
    // The name columns are closer than the names are wide at full size: each name fits its own.
    for (int slot = 1; slot <= 3; ++slot) {
        QLabel& name = intro.nameLabel(2, slot);
        EXPECT_LE(QFontMetrics(name.font()).horizontalAdvance(name.text()), twipsToPixels(1080)) << slot;
    }
    EXPECT_EQ(intro.nameLabel(2, 1).font().pointSizeF(), 14.25) << "a short name keeps its size";
}

TEST_F(VersusIntroTest, PortraitsStopCentredOrAtTheEdge) {
    struct Case {
        int usWidth, comWidth;
        bool usEdge, comEdge;
        int usLeft, comLeft;
    };
    // A wide portrait stops at its own edge (0 for ours, 11340 - 5895 = 5445 for the computer's).
    // Two 3990-twip ones stop 585 in from their own edges (585, and 11340 - 585 - 3990 = 6765).
    // With both edge flags set, they stop at the edges.
    for (const Case& c : {Case{6015, 5895, false, false, 0, 5445}, Case{3990, 3990, false, false, 585, 6765},
                          Case{3990, 3990, true, true, 0, 11340 - 3990}}) {
        fill(1, 1);
        intro.start({portrait(c.usWidth), portrait(c.comWidth), c.usEdge, c.comEdge, false});
        ASSERT_TRUE(scheduler.runUntil([&] { return intro.talkTick() > 0; }));
        // Thirty ticks into the talk the portraits are checked where they stop.
        scheduler.advance(300);
        EXPECT_EQ(intro.portraitLeft(1), c.usLeft) << c.usWidth;
        EXPECT_EQ(intro.portraitLeft(2), c.comLeft) << c.comWidth;
        EXPECT_TRUE(intro.portrait(2).mirrored());
        // Running the intro out lets the next case start it again from the beginning on the same
        // fixture.
        scheduler.runUntil([&] { return !intro.running(); });
    }
}

TEST_F(VersusIntroTest, TheWholeTimelineHandsOverOnce) {
    fill(1, 1);
    talk = "順著風，走到世界的盡頭。";
    // The computer's portrait names a file that does not exist, and the intro must still run to
    // the hand-over.
    intro.start({portrait(3990), "gif\\missing.png", false, false, false});
    ASSERT_TRUE(scheduler.runUntil([&] { return intro.talkTick() == 11; }));
    EXPECT_TRUE(intro.bubble().isVisibleTo(intro.bubble().parentWidget()));
    EXPECT_FALSE(intro.bubble().textShown()) << "the bubble first, its text later";
    EXPECT_EQ(intro.bubble().text(), QString::fromStdString(talk));
    // 250 ms is 25 ticks past talk tick 11.
    scheduler.advance(250);
    EXPECT_TRUE(intro.bubble().textShown());
    ASSERT_TRUE(scheduler.runUntil([&] { return firstTurns > 0; }));
    EXPECT_EQ(boardShown, 1);
    EXPECT_EQ(intro.timelineTick(), 500);
    EXPECT_FALSE(window.page(MainWindow::Page::AttackingStart).isVisibleTo(&window));
    // The wait, the timeline to 500, one tick at 500 and 50 ticks of the bars.
    EXPECT_EQ(firstTurnAt, 10 * (202 + 500 + 1 + 50));
    // bars holds the values the intro passed to the bars hook, our side first.
    EXPECT_EQ(bars, (std::pair<int, int>{5295, 6060}));
    EXPECT_EQ(intro.portraitLeft(1), -3990) << "slid out";
    EXPECT_LT(intro.bubbleTop(), -120) << "the bubble left with the strip";
    // 500 more ticks give a second hand-over time to show up in firstTurns.
    scheduler.advance(5000);
    EXPECT_EQ(firstTurns, 1);
    EXPECT_FALSE(intro.running());
}

TEST_F(VersusIntroTest, AnEmptyOpeningLineShowsNoBubble) {
    fill(1, 1);
    intro.start({portrait(3990), portrait(3990), false, false, false});
    ASSERT_TRUE(scheduler.runUntil([&] { return firstTurns > 0; }));
    EXPECT_FALSE(intro.bubble().isVisibleTo(intro.bubble().parentWidget()));
}

}  // namespace
}  // namespace quorvel
