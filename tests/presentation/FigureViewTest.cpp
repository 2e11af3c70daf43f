/*
 * Checks the figure, portrait and speech-bubble widgets against pictures from the game's data
 * folder. A FigureView runs its fades on a Scheduler whose virtual clock the tests move forward,
 * so every opacity and every done callback can be checked at an exact time. The last FigureView
 * test runs the same fade requests through a HeadlessView on its own clock and requires both to
 * report each fade's end at the same moments. The portrait and bubble tests are plain checks on
 * set-up state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "DataFolder.h"
#include "battle/HeadlessView.h"
#include "presentation/FigureView.h"
#include "presentation/PortraitView.h"
#include "presentation/SpeechBubble.h"

namespace quorvel {
namespace {

class FigureViewTest : public ::testing::Test {
protected:
    // Picture paths are relative to the data folder and use backslashes; every test starts from
    // this picture and shadow already loaded.
    FigureViewTest() {
        figure.setPicture("gif\\azurestorm\\mini.png");
        figure.setShadowPicture("gif\\azurestorm\\shadow.png");
    }
    Scheduler scheduler;
    // Members are built in declaration order, so the scheduler exists before the figure that
    // schedules on it and is destroyed after it.
    FigureView figure{scheduler, test::gameData()};
};

TEST_F(FigureViewTest, PicturesAndShadowPlace) {
    // Sizes come out in units of 15 per pixel, so this picture's 200 becomes 3000.
    EXPECT_EQ(figure.pictureWidth(), 200 * 15);
    EXPECT_EQ(figure.pictureHeight(), 280 * 15);
    EXPECT_EQ(figure.shadow().pos(), QPoint(0, 280)) << "under the feet until the offsets are set";
    figure.setShadowLeft(150);
    figure.setShadowTopOffset(-480);
    // The offsets use the same units: 150 / 15 = 10 to the right, and -480 / 15 = -32, which lifts
    // the shadow from 280 to 248.
    EXPECT_EQ(figure.shadow().pos(), QPoint(10, 280 - 32));
    figure.setPicture("");  // changes nothing
    // Still 3000 from the picture loaded earlier.
    EXPECT_EQ(figure.pictureWidth(), 3000);
    figure.setMirrored(true);
    EXPECT_EQ(figure.shadow().flipMode(), AlphaImage::Mirrored);
    figure.setPicture("gif\\nobody\\mini.png");
    EXPECT_FALSE(figure.figure().hasPicture()) << "a missing picture is an empty place";
}

// The fade-out drops opacity by one every 10 ms: after 990 ms it stands at 1, and the done
// callback fires exactly at 1000 ms.
TEST_F(FigureViewTest, FadeOutTakesAHundredTicksAndReportsItsEnd) {
    int ended = 0;
    figure.fadeOut([&] { ++ended; });
    EXPECT_TRUE(figure.vanishing());
    scheduler.advance(990);
    EXPECT_EQ(figure.figure().opacity(), 1);
    EXPECT_EQ(ended, 0);
    scheduler.advance(10);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(figure.vanishing());
    EXPECT_EQ(figure.shadow().opacity(), 0);
    int inEnded = 0;
    figure.fadeIn([&] { ++inEnded; });
    // The fade-in reaches 100 and reports its end within 500 ms, half the time of the fade-out.
    scheduler.advance(500);
    EXPECT_EQ(inEnded, 1);
    EXPECT_EQ(figure.figure().opacity(), 100);
}

// Starting from 97, the fade-in's steps could pass 100; the test requires the opacity to stop at
// exactly 100 and the fade to still end.
TEST_F(FigureViewTest, FadeInFromAnOddOpacityEnds) {
    figure.figure().setOpacity(97);
    figure.shadow().setOpacity(0);
    int ended = 0;
    figure.fadeIn([&] { ++ended; });
    scheduler.advance(20);
    EXPECT_EQ(figure.figure().opacity(), 100);
    scheduler.advance(500);
    EXPECT_EQ(ended, 1) << "the odd picture stops at 100 and the fade ends";
    EXPECT_FALSE(figure.appearing());
}

// resetLook restores full opacity and unmirrors, but the running timer is left alone, so the next
// 10 ms step goes from 100 to 99.
TEST_F(FigureViewTest, ResetDuringAFadeKeepsTheFadeRunning) {
    figure.setMirrored(true);
    figure.fadeOut();
    scheduler.advance(300);
    figure.resetLook();
    EXPECT_EQ(figure.figure().opacity(), 100);
    EXPECT_FALSE(figure.mirrored());
    EXPECT_FALSE(figure.vanishing()) << "the flag is cleared";
    scheduler.advance(10);
    EXPECT_EQ(figure.figure().opacity(), 99) << "the fade-out goes on from 100";
}

// A battle without a window waits for a figure's fades as long as the board's figure takes: also
// for a fade asked for while the figure stands part-way faded, or while the other fade runs.
TEST_F(FigureViewTest, TheScreenWithoutAWindowTimesFadesAsTheFigureDoes) {
    struct Step {
        int at;    // virtual ms
        bool out;  // a fade-out, else a fade-in
    };
    // Each case lists fade requests in rising time order, including one asked for when nothing is
    // left to fade and ones that overlap a fade already running.
    const std::vector<std::vector<Step>> cases = {
        {{0, true}},
        {{0, true}, {1500, true}},                // out again from nothing left to fade
        {{0, true}, {400, false}},                // in while the fade-out runs
        {{0, true}, {1100, false}, {1200, true}},  // out while the fade-in runs
        {{0, false}, {10, true}, {20, true}},
    };
    for (const auto& steps : cases) {
        // Each fade's end: when, and which step asked for it.
        const auto ends = [&](Scheduler& clock, const std::function<void(bool, battle::BattleView::Done)>& fade) {
            std::vector<std::pair<std::int64_t, int>> heard;
            for (std::size_t i = 0; i < steps.size(); ++i) {
                // Moves forward only by the gap to the next request, which is why the times within
                // a case must not decrease.
                clock.advance(steps[i].at - clock.now());
                // The callback captures heard by reference, so it must fire before this lambda
                // returns, which the final advance ensures.
                fade(steps[i].out, [&heard, &clock, i] { heard.emplace_back(clock.now(), static_cast<int>(i)); });
            }
            clock.advance(5000);
            return heard;
        };
        // Two separate clocks keep the two runs apart; their recorded times are compared as
        // absolute values.
        Scheduler board, headless;
        FigureView shown(board, test::gameData());
        battle::HeadlessView view(headless);
        const auto onTheBoard = ends(board, [&](bool out, battle::BattleView::Done done) {
            if (out) shown.fadeOut(std::move(done));
            else shown.fadeIn(std::move(done));
        });
        const auto withoutAWindow = ends(headless, [&](bool out, battle::BattleView::Done done) {
            // The headless view is told only the figure number and the direction, and must still
            // time the end as the drawn figure does.
            view.fadeFigure(1, out, std::move(done));
        });
        EXPECT_EQ(withoutAWindow, onTheBoard) << steps.size() << " steps from " << steps.front().out;
        // Exactly one end per request: a fade interrupted by another one still reports.
        EXPECT_EQ(onTheBoard.size(), steps.size());
    }
}

// An empty path keeps the old picture and size, while a path to a missing file clears the size to
// 0.
TEST(PortraitViewTest, SizeIsReadAgainOnEveryWrite) {
    PortraitView portrait(test::gameData());
    portrait.setPicture("gif\\azurestorm\\big.png");
    EXPECT_EQ(portrait.pictureWidth(), 270 * 15);
    EXPECT_EQ(portrait.pictureHeight(), 400 * 15);
    portrait.setPicture("");
    EXPECT_TRUE(portrait.image().hasPicture()) << "an empty path keeps the picture";
    EXPECT_EQ(portrait.pictureWidth(), 270 * 15);
    portrait.setMirrored(true);
    EXPECT_EQ(portrait.image().flipMode(), AlphaImage::Mirrored);
    portrait.setPicture("gif\\nobody\\big.png");
    EXPECT_EQ(portrait.pictureWidth(), 0) << "a missing portrait is an empty place";
}

TEST(SpeechBubbleTest, HidingTheTextKeepsTheBubble) {
    SpeechBubble bubble(test::gameData());
    bubble.setText(QStringLiteral("順著風，走到世界的盡頭。"));
    bubble.setTextShown(false);
    EXPECT_FALSE(bubble.textShown());
    // Hiding the text leaves the bubble picture visible and loaded.
    EXPECT_TRUE(bubble.bubble().isVisibleTo(&bubble));
    EXPECT_TRUE(bubble.bubble().hasPicture());
    bubble.setTextShown(true);
    EXPECT_TRUE(bubble.textShown());
}

TEST(SpeechBubbleTest, ALongLineStaysInsideTheBubble) {
    SpeechBubble bubble(test::gameData());
    for (const QString& line : {QStringLiteral("霜月，躲在遠處射冷箭算什麼本事？"),
                               QStringLiteral("風從山的那一邊吹來，帶著海的味道，也帶著遠方戰場的消息，我們走吧。")}) {
        bubble.setText(line);
        const QLabel& label = bubble.textLabel();
        // Only the height of the word-wrapped text is checked, measured with the font the label
        // holds after setText.
        EXPECT_LE(QFontMetrics(label.font()).boundingRect(label.rect(), Qt::TextWordWrap, line).height(),
                  label.height())
            << line.toStdString();
    }
    bubble.setText(QStringLiteral("走吧。"));
    // The short line must keep its 15.75-point font.
    EXPECT_EQ(bubble.textLabel().font().pointSizeF(), 15.75) << "a short line keeps its size";
}

}  // namespace
}  // namespace quorvel
