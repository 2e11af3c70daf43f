#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <numeric>

#include "battle/DiceTiming.h"
#include "presentation/DataPicture.h"
#include "presentation/DiceDisplay.h"
#include "support/RecordingAudio.h"

namespace quorvel {
namespace {

namespace dice = battle::dice;

class DiceDisplayTest : public ::testing::Test {
protected:
    AppFolder folder{QUORVEL_SOURCE_DIR "/data"};
    Scheduler scheduler;
    RecordingAudio audio;
    DiceDisplay display{scheduler, audio, folder};
    QTemporaryDir dir;

    // A portrait picture that stands `widthTwips` wide at the display's portrait height.
    void portrait(int widthTwips) {
        QImage image(widthTwips / 15, 5190 / 15, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        const QString path = dir.filePath(QStringLiteral("p.png"));
        ASSERT_TRUE(image.save(path));
        display.setPersonImage(path);
    }
    // Runs a roll to its end; the milliseconds it took.
    std::int64_t roll(const char* us, const char* com, int attacker) {
        display.setAttacker(attacker);
        display.setDiceStrings(QString::fromLatin1(us), QString::fromLatin1(com));
        const std::int64_t begin = scheduler.now();
        bool stopped = false;
        display.start([&] { stopped = true; });
        EXPECT_FALSE(display.diceStop());
        EXPECT_TRUE(scheduler.runUntil([&] { return stopped; }));
        return scheduler.now() - begin;
    }
};

TEST(DiceTiming, PortraitStopsAtItsCentreOrAgainstItsEdge) {
    struct Case {
        int attacker, width;
        bool leftZero;
        int target, step;
    };
    for (const Case c : {Case{1, 3000, false, 1080, 204}, Case{2, 3000, false, 7260, 204},
                         Case{1, 6000, false, 0, 300}, Case{2, 6000, false, 5340, 300},
                         Case{1, 3000, true, 0, 150}, Case{2, 3000, true, 8340, 150}}) {
        const dice::PortraitPath p = dice::portraitPath(c.attacker, c.width, c.leftZero);
        EXPECT_EQ(p.target, c.target) << c.attacker << " " << c.width;
        EXPECT_EQ(p.step, c.step) << c.attacker << " " << c.width;
    }
}

TEST_F(DiceDisplayTest, RollTakesTheTicksOfItsChain) {
    // The chain of six timers lasts exactly as the shared arithmetic counts it, whatever the
    // dice: this is what the headless screen waits.
    struct Case {
        const char* us;
        const char* com;
        int attacker;
        int width;
    };
    for (const Case c : {Case{"10001", "010", 1, 3000}, Case{"1", "1", 2, 3000}, Case{"", "0", 1, 6000},
                         Case{"111", "1", 2, 4500}, Case{"11", "00", 1, 3000}}) {
        portrait(c.width);
        const QString us = QString::fromLatin1(c.us), com = QString::fromLatin1(c.com);
        const int expected = dice::displayTicks(static_cast<int>(us.size()), static_cast<int>(com.size()),
                                                static_cast<int>(us.count(QLatin1Char('1'))),
                                                static_cast<int>(com.count(QLatin1Char('1'))), c.attacker,
                                                display.portrait().width() * 15, false);
        EXPECT_EQ(roll(c.us, c.com, c.attacker), expected * dice::kTickMs) << c.us << " vs " << c.com;
        EXPECT_TRUE(display.diceStop());
        EXPECT_FALSE(display.diceStart());
        EXPECT_TRUE(display.smallDice(1).empty() && display.successDice(2).empty());
        EXPECT_EQ(display.clickPlayersAlive(), 0) << "nothing created for the roll outlives it";
    }
    // Totals 5 and 3 with 2 and 1 successes: in 20 ticks, reveal 30, pause and fade 108, one
    // pair 8, hold and fade 141, out 21.
    portrait(3000);
    EXPECT_EQ(dice::displayTicks(5, 3, 2, 1, 1, 3000, false), 21 + 30 + 101 + 6 + 8 + 141 + 21);
}

TEST_F(DiceDisplayTest, ClicksSoundForTheFirstIndexesOnlyAndHonourTheMute) {
    portrait(3000);
    struct Case {
        const char* us;
        const char* com;
        std::vector<int> clicks;
    };
    for (const Case& c : {Case{"00110", "100", {0, 1, 2}}, Case{"1", "0", {0}}}) {
        roll(c.us, c.com, 1);
        EXPECT_EQ(display.clickedIndexes, c.clicks) << c.us;
    }
    display.setDicevoice(45);
    audio.log.clear();
    display.setClickMute(true);
    roll("0000", "0", 2);
    int plays = 0;
    for (std::size_t i = 0; i < audio.log.size(); ++i) {
        if (audio.log[i].ends_with(" play")) {
            ++plays;
            ASSERT_GT(i, 0u);
            EXPECT_TRUE(audio.log[i - 1].ends_with(" volume -10000")) << "a muted click is silent: " << audio.log[i - 1];
        }
    }
    EXPECT_EQ(plays, 2);
}

TEST_F(DiceDisplayTest, DiceAreLaidOutBySideAndCancelledByPairs) {
    portrait(3000);
    display.setAttacker(2);
    display.setDiceStrings(QStringLiteral("101"), QString(130, QLatin1Char('0')).replace(0, 1, QStringLiteral("1")));
    display.start();
    ASSERT_EQ(display.smallDice(1).size(), 3u);
    ASSERT_EQ(display.smallDice(2).size(), 120u) << "at most 120 small dice a side";
    EXPECT_EQ(display.comTotal(), 130);
    EXPECT_EQ(display.usTrue(), 2);
    EXPECT_EQ(display.comTrue(), 1);
    // The player's dice lie below, growing down; the computer's above, growing up.
    EXPECT_EQ(display.smallDice(1)[0]->geometry().topLeft(), QPoint(3720 / 15, 5040 / 15));
    EXPECT_EQ(display.smallDice(2)[10]->geometry().topLeft(), QPoint(3720 / 15, (4440 - 410) / 15));
    EXPECT_EQ(display.successDice(2)[0]->geometry().topLeft(), QPoint(3720 / 15, 4080 / 15));
    EXPECT_EQ(display.successDice(1)[1]->geometry(), QRect((3720 + 840) / 15, 5040 / 15, 50, 50));

    // Into the hold: the pair is cancelled, the player's second success stays, small dice at 50.
    ASSERT_TRUE(scheduler.runUntil([&] { return display.successDice(2)[0]->opacity() == 0 &&
                                                display.successDice(1)[1]->opacity() == 100; }));
    scheduler.advance(200);
    EXPECT_EQ(display.successDice(1)[0]->opacity(), 0);
    EXPECT_EQ(display.successDice(1)[1]->opacity(), 100);
    EXPECT_EQ(display.smallDice(1)[0]->opacity(), 50);
    // Only the faces follow the roles: the computer attacks here.
    const auto shows = [&](const AlphaImage& die, const char* file) {
        AlphaImage face;
        face.setDisplayMode(AlphaImage::Stretch);
        loadDataPicture(face, folder, file);
        EXPECT_TRUE(face.hasPicture());
        face.resize(die.size());
        face.setOpacity(die.opacity());
        return die.opacity() > 0 && die.rendered() == face.rendered();
    };
    EXPECT_TRUE(shows(*display.smallDice(1)[0], DiceDisplay::kDefenceSuccess));
    EXPECT_TRUE(shows(*display.smallDice(1)[1], DiceDisplay::kDefenceFailure));
    EXPECT_TRUE(shows(*display.smallDice(2)[0], DiceDisplay::kAttackSuccess));
    EXPECT_TRUE(shows(*display.smallDice(2)[1], DiceDisplay::kAttackFailure));
    EXPECT_TRUE(shows(*display.successDice(1)[1], DiceDisplay::kDefenceSuccess));
    EXPECT_FALSE(shows(*display.successDice(1)[1], DiceDisplay::kAttackSuccess));
    EXPECT_TRUE(scheduler.runUntil([&] { return display.diceStop(); }));
}

// The chain as the display's description counts it, die by die: the reveal through the larger
// total, one cancelling of eight ticks per pair.
int plainTicks(int usTotal, int comTotal, int usTrue, int comTrue, int width) {
    const int pairs = std::min(usTrue, comTrue);
    return dice::portraitInTicks(1, width, false) + 5 * (std::max(usTotal, comTotal) + 1) + 101 + 6 +
           (pairs > 0 ? 8 * pairs : 1) + 141 + dice::portraitOutTicks(1, width, false);
}

// `n` dice whose every `every`-th die (the first included) is a success.
QString diceWithSuccesses(int n, int every) {
    QString dice(n, QLatin1Char('0'));
    for (int i = 0; i < n; i += every) dice[i] = QLatin1Char('1');
    return dice;
}

// Totals past the 120 small dice a side shows: the reveal still counts and clicks through every
// index, and every success die is laid out, its rows running on past the display's edge.
TEST_F(DiceDisplayTest, LargeTotalsRevealEveryIndexAndLayOutEverySuccessDie) {
    portrait(3000);
    struct Case {
        QString us, com;
        int usTrue, comTrue;
    };
    for (const Case& c : {Case{diceWithSuccesses(130, 3), QStringLiteral("101"), 44, 2},
                          Case{QString(500, QLatin1Char('1')), diceWithSuccesses(500, 3), 500, 167}}) {
        const int usTotal = static_cast<int>(c.us.size());
        SCOPED_TRACE(usTotal);
        display.setAttacker(1);
        display.setDiceStrings(c.us, c.com);
        const std::int64_t begin = scheduler.now();
        display.start();
        EXPECT_EQ(display.usTrue(), c.usTrue);
        EXPECT_EQ(display.comTrue(), c.comTrue);
        ASSERT_EQ(display.smallDice(1).size(), 120u) << "twelve rows of ten";
        EXPECT_EQ(display.smallDice(1).back()->geometry().topLeft(),
                  QPoint((3720 + 9 * 411) / 15, (5040 + 11 * 410) / 15));
        ASSERT_EQ(static_cast<int>(display.successDice(1).size()), c.usTrue);
        ASSERT_EQ(static_cast<int>(display.successDice(2).size()), c.comTrue);
        for (int side : {1, 2}) {
            const auto& large = display.successDice(side);
            const int l = static_cast<int>(large.size()), r = (l - 1) / 5, col = (l - 1) % 5;
            const int top = side == 1 ? 5040 + 840 * r : 4080 - 840 * r;
            EXPECT_EQ(large.back()->geometry(), QRect((3720 + 840 * col) / 15, top / 15, 50, 50)) << "side " << side;
        }
        EXPECT_FALSE(display.rect().intersects(display.successDice(1).back()->geometry())) << "past the lower edge";

        // Into the hold: the pairs are cancelled and the player's remaining success dice stand.
        const int pairs = std::min(c.usTrue, c.comTrue);
        ASSERT_TRUE(scheduler.runUntil([&] {
            return display.successDice(1).back()->opacity() == 100 && display.successDice(1)[pairs - 1]->opacity() == 0;
        }));
        scheduler.advance(200);
        EXPECT_EQ(display.successDice(2).back()->opacity(), 0);
        EXPECT_EQ(display.successDice(1)[pairs]->opacity(), 100);
        EXPECT_EQ(display.successDice(1).back()->opacity(), 100);

        ASSERT_TRUE(scheduler.runUntil([&] { return display.diceStop(); }));
        std::vector<int> clicks(static_cast<std::size_t>(usTotal - 2));
        std::iota(clicks.begin(), clicks.end(), 0);
        EXPECT_EQ(display.clickedIndexes, clicks) << "a click at every index up to the total less three";
        EXPECT_EQ(scheduler.now() - begin,
                  plainTicks(usTotal, static_cast<int>(c.com.size()), c.usTrue, c.comTrue, 3000) * dice::kTickMs);
        EXPECT_EQ(display.clickPlayersAlive(), 0);
        EXPECT_TRUE(display.successDice(1).empty());
    }
}

// At the 16-bit limit the roll is cut short where nothing shows, and ends within a minute: the
// reveal stops at its bound, the success dice beyond the bound are never made, and every success
// die within the display is cancelled as the whole roll would cancel it.
TEST_F(DiceDisplayTest, AFullSixteenBitRollEndsWithinAMinuteShowingWhatTheWholeRollWould) {
    portrait(3000);
    display.setAttacker(2);
    display.setDiceStrings(diceWithSuccesses(32767, 3), diceWithSuccesses(32767, 2));
    const std::int64_t begin = scheduler.now();
    display.start();
    EXPECT_EQ(display.usTrue(), 10923) << "the engine reads every success back";
    EXPECT_EQ(display.comTrue(), 16384);
    EXPECT_EQ(display.smallDice(1).size(), 120u);
    EXPECT_EQ(static_cast<int>(display.successDice(1).size()), dice::kMaxSuccessDice);
    EXPECT_EQ(static_cast<int>(display.successDice(2).size()), dice::kMaxSuccessDice);

    const int ticks = dice::displayTicks(32767, 32767, 10923, 16384, 2, 3000, false);
    const int holdEnds = ticks - dice::portraitOutTicks(2, 3000, false) - dice::kFinalFadeTicks - 1;
    scheduler.advance(holdEnds * dice::kTickMs - 500);
    for (int side : {1, 2}) {
        int onDisplay = 0;
        for (const AlphaImage* die : display.successDice(side))
            if (display.rect().intersects(die->geometry())) {
                ++onDisplay;
                EXPECT_EQ(die->opacity(), 0) << "side " << side;
            }
        EXPECT_EQ(onDisplay, 30) << "six rows of five, the last cut by the edge";
    }
    ASSERT_TRUE(scheduler.runUntil([&] { return display.diceStop(); }));
    EXPECT_EQ(scheduler.now() - begin, ticks * dice::kTickMs);
    EXPECT_LE(scheduler.now() - begin, 60'000);
    EXPECT_EQ(display.clickedIndexes.size(), static_cast<std::size_t>(dice::kMaxRevealIndex + 1));
}

TEST_F(DiceDisplayTest, VoiceIsStoredTenLouderAtMostFullVolume) {
    for (auto [set, stored] : {std::pair{45, 55}, {0, 10}, {90, 100}, {95, 100}, {-11, 100}}) {
        display.setDicevoice(set);
        EXPECT_EQ(display.dicevoice(), stored) << set;
    }
}

}  // namespace
}  // namespace quorvel
