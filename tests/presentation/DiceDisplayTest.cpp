#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "battle/DiceTiming.h"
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
    EXPECT_TRUE(scheduler.runUntil([&] { return display.diceStop(); }));
}

// More dice than a side's half of the display holds: a fixed number of them is shown and the
// rest as a number beside them, the reveal stops at the last die shown, and pairs beyond what both
// sides show cancel unseen, so what stays after the cancelling is still the difference.
TEST_F(DiceDisplayTest, ThousandsOfDiceShowAFewAndTheRestAsNumbersWithinTheDisplay) {
    portrait(3000);
    struct Case {
        int usDice, usTrue, comDice, comTrue;
        int usShown, comShown;
        QString usSmallRest, comSmallRest, usRest, comRest;
    };
    const auto dice = [](int n, int successes) {
        return QString(successes, QLatin1Char('1')) + QString(n - successes, QLatin1Char('0'));
    };
    for (const Case& c :
         {Case{32767, 10922, 32767, 10900, 25, 25, "+32647", "+32647", "+22", ""},
          Case{40, 40, 40, 0, 25, 0, "", "", "+15", ""}, Case{200, 30, 9, 3, 25, 3, "+80", "", "+5", ""}}) {
        SCOPED_TRACE(c.usDice);
        display.setAttacker(1);
        display.setDiceStrings(dice(c.usDice, c.usTrue), dice(c.comDice, c.comTrue));
        const std::int64_t begin = scheduler.now();
        display.start();
        EXPECT_EQ(display.usTrue(), c.usTrue) << "the engine reads every success back";
        EXPECT_EQ(static_cast<int>(display.smallDice(1).size()), std::min(c.usDice, 120));
        ASSERT_EQ(static_cast<int>(display.successDice(1).size()), c.usShown);
        ASSERT_EQ(static_cast<int>(display.successDice(2).size()), c.comShown);
        for (int side : {1, 2})
            for (const AlphaImage* die : display.successDice(side))
                EXPECT_TRUE(display.rect().contains(die->geometry())) << "side " << side;

        // Half a second into the hold the numbers stand beside the dice, inside the display, and
        // of the success dice only the difference is left.
        const int width = display.portrait().width() * 15;
        const int ticks = dice::displayTicks(c.usDice, c.comDice, c.usTrue, c.comTrue, 1, width, false);
        const int holdEnds = ticks - dice::portraitOutTicks(1, width, false) - dice::kFinalFadeTicks - 1;
        scheduler.advance(holdEnds * dice::kTickMs - 800 - (scheduler.now() - begin));
        const auto shownText = [](const QLabel& l) { return !l.isHidden() ? l.text() : QString(); };
        EXPECT_EQ(shownText(display.smallDiceRest(1)), c.usSmallRest);
        EXPECT_EQ(shownText(display.smallDiceRest(2)), c.comSmallRest);
        EXPECT_EQ(shownText(display.successDiceRest(1)), c.usRest);
        EXPECT_EQ(shownText(display.successDiceRest(2)), c.comRest);
        for (const QLabel* l : {&display.smallDiceRest(1), &display.smallDiceRest(2), &display.successDiceRest(1),
                                &display.successDiceRest(2)})
            EXPECT_TRUE(l->isHidden() || display.rect().contains(l->geometry())) << l->text().toStdString();
        const auto standing = std::count_if(display.successDice(1).begin(), display.successDice(1).end(),
                                            [](const AlphaImage* d) { return d->opacity() == 100; });
        EXPECT_EQ(standing + c.usRest.mid(1).toInt(), c.usTrue - c.comTrue);

        ASSERT_TRUE(scheduler.runUntil([&] { return display.diceStop(); }));
        const std::int64_t took = scheduler.now() - begin;
        EXPECT_EQ(took, ticks * dice::kTickMs);
        EXPECT_LE(took, 12'000) << "a roll of any size ends within seconds";
        EXPECT_TRUE(display.successDiceRest(1).isHidden() && display.smallDiceRest(1).isHidden());
    }
}

TEST_F(DiceDisplayTest, VoiceIsStoredTenLouderAtMostFullVolume) {
    for (auto [set, stored] : {std::pair{45, 55}, {0, 10}, {90, 100}, {95, 100}, {-11, 100}}) {
        display.setDicevoice(set);
        EXPECT_EQ(display.dicevoice(), stored) << set;
    }
}

}  // namespace
}  // namespace quorvel
