#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "PlayerMouse.h"
#include "platform/Dialogs.h"
#include "platform/Scheduler.h"
#include "presentation/GuiThreadDialogs.h"
#include "presentation/QtDialogs.h"
#include "presentation/RealTimeDriver.h"
#include "presentation/ThinkingWait.h"
#include "presentation/WindowWait.h"

namespace quorvel {
namespace {

using namespace std::chrono_literals;

// A decision that never waits longer than this for the window; past it the test fails, not hangs.
constexpr auto kPatience = 20s;

// Waits on the deciding thread until `ready` holds; false when it never does.
template <typename F>
bool waitUntil(F ready) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!ready()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Counts the paints a widget gets while it is shown.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    std::atomic<int> paints{0};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && static_cast<QWidget*>(watched)->isVisible()) ++paints;
        return false;
    }
};

// A window with the indicator line and a button, on the screen.
class ThinkingWaitTest : public ::testing::Test {
protected:
    ThinkingWaitTest() {
        window.resize(300, 200);
        indicator->setGeometry(10, 150, 200, 20);
        indicator->hide();
        button->setGeometry(10, 10, 80, 30);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // On the deciding thread: asks the window to paint its indicator and waits until it has.
    bool waitForAPaint(PaintCounter& counter) {
        const int before = counter.paints;
        QMetaObject::invokeMethod(
            indicator, [this] { indicator->update(); }, Qt::QueuedConnection);
        return waitUntil([&] { return counter.paints > before; });
    }

    QWidget window;
    QLabel* indicator = new QLabel(QStringLiteral(" 電腦思考中…"), &window);
    QPushButton* button = new QPushButton(QStringLiteral("OK"), &window);
    int clicks = 0;
    ThinkingWait wait{*indicator};
};

// The decision cannot end before the window has painted, so the window's events run while it
// thinks; the game's clock meanwhile stands still and goes on after.
TEST_F(ThinkingWaitTest, TheWindowPaintsWhileTheGameClockStandsStill) {
    Scheduler scheduler;
    RealTimeDriver driver(scheduler);
    wait.setDriver(&driver);
    std::atomic<int> ticks{0};
    ScopedTimer timer(scheduler, 1, [&] { ++ticks; });
    timer.setEnabled(true);
    PaintCounter counter(*indicator);

    int ticksAtStart = -1, ticksAtEnd = -1;
    bool painted = false;
    std::thread::id decider;
    wait.run([&] {
        decider = std::this_thread::get_id();
        ticksAtStart = ticks;
        painted = waitForAPaint(counter);
        // Time enough for the 1 ms timer to have ticked many times had the clock run.
        std::this_thread::sleep_for(50ms);
        ticksAtEnd = ticks;
    });
    EXPECT_NE(decider, std::this_thread::get_id()) << "decided off the window's thread";
    EXPECT_TRUE(painted) << "the thinking line was painted before the answer came";
    EXPECT_EQ(ticksAtEnd, ticksAtStart) << "no game timer ticked while the computer thought";
    EXPECT_FALSE(indicator->isVisible());
    EXPECT_FALSE(driver.held());
    EXPECT_FALSE(wait.thinking());

    const int after = ticks;
    QEventLoop loop;
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (ticks > after) loop.quit();
    });
    poll.start(1);
    loop.exec();
    EXPECT_GT(ticks, after) << "the clock goes on after the answer";
}

// Without an indicator (the loading page's scan) the window still paints while the work runs
// off its thread, and nothing is shown for it.
TEST_F(ThinkingWaitTest, WithoutAnIndicatorTheWindowStillPaints) {
    ThinkingWait quiet;
    quiet.setQuietMs(0);
    PaintCounter counter(*button);
    // Every widget shown anywhere in the application while the work runs.
    struct ShowCounter : QObject {
        std::atomic<int> shows{0};
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Show) ++shows;
            return false;
        }
    } showCounter;
    qApp->installEventFilter(&showCounter);
    bool painted = false;
    std::thread::id worker;
    quiet.run([&] {
        worker = std::this_thread::get_id();
        const int before = counter.paints;
        QMetaObject::invokeMethod(
            button, [this] { button->update(); }, Qt::QueuedConnection);
        painted = waitUntil([&] { return counter.paints > before; });
    });
    qApp->removeEventFilter(&showCounter);
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_TRUE(painted);
    EXPECT_FALSE(quiet.thinking());
    EXPECT_EQ(showCounter.shows, 0) << "the wait showed nothing of its own";
}

// A click and a key on the window while the computer thinks wait for the answer, and reach the
// window then, in order; the pointer's moves reach it at once (hover help), and a message box of
// ours opened meanwhile (the close question) takes its clicks.
TEST_F(ThinkingWaitTest, ClicksWaitForTheAnswerWhileHoverAndAMessageBoxAnswer) {
    button->setMouseTracking(true);
    int moves = 0;
    struct MoveCounter : QObject {
        int& moves;
        explicit MoveCounter(int& m) : moves(m) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::MouseMove) ++moves;
            return false;
        }
    } moveCounter(moves);
    button->installEventFilter(&moveCounter);

    std::atomic<bool> played{false};
    bool boxAnswered = false;
    QTimer::singleShot(0, [&] {
        // Inside the wait's own event loop.
        EXPECT_TRUE(wait.thinking());
        EXPECT_TRUE(mouse::moveOnto(*button));
        EXPECT_TRUE(mouse::click(*button));
        QTest::keyClick(button, Qt::Key_Space);
        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<QMessageBox*>(WindowWait::answeringWindow());
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(mouse::click(*box->button(QMessageBox::Yes)));
        });
        QtDialogs dialogs(&window, nullptr);
        boxAnswered = dialogs.message("確定離開遊戲?", "QuorvelZRT-系統提示", DialogButtons::YesNo,
                                      DialogIcon::Question) == DialogAnswer::Yes;
        played = true;
    });
    wait.setQuietMs(0);
    wait.run([&] { waitUntil([&] { return played.load(); }); });

    EXPECT_TRUE(played);
    EXPECT_EQ(clicks, 0) << "neither the click nor the key reached the button while the computer thought";
    EXPECT_GT(moves, 0) << "the pointer's move did";
    EXPECT_TRUE(boxAnswered);
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 2; }, 5000)) << "both reached it once the answer was in";
    EXPECT_TRUE(mouse::click(*button));
    EXPECT_EQ(clicks, 3) << "and clicks go straight to the window again";
}

// What the decision throws comes out on the window's thread; a quick decision shows nothing.
TEST_F(ThinkingWaitTest, FailuresComeBackAndQuickDecisionsShowNothing) {
    int shows = 0;
    struct ShowCounter : QObject {
        int& shows;
        explicit ShowCounter(int& s) : shows(s) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Show) ++shows;
            return false;
        }
    } showCounter(shows);
    indicator->installEventFilter(&showCounter);

    wait.setQuietMs(10 * 1000);
    int answer = 0;
    wait.run([&] { answer = 42; });
    EXPECT_EQ(answer, 42);
    EXPECT_EQ(shows, 0);

    for (const int quietMs : {0, 10 * 1000}) {
        wait.setQuietMs(quietMs);
        EXPECT_THROW(wait.run([] { throw std::logic_error("a fault in the plan"); }), std::logic_error) << quietMs;
        EXPECT_FALSE(wait.thinking());
        EXPECT_FALSE(indicator->isVisible());
    }
}

// A message box asked for by the deciding thread is shown by the window's, while it waits.
TEST_F(ThinkingWaitTest, AScriptErrorReportFromTheDecisionIsShownOnTheWindowsThread) {
    struct ThreadNoting : RecordingDialogs {
        std::vector<bool> onWindowThread;
        void fatal(const std::string& text, const std::string& title) override {
            onWindowThread.push_back(QThread::currentThread() == qApp->thread());
            RecordingDialogs::fatal(text, title);
        }
        DialogAnswer message(const std::string& text, const std::string& title, DialogButtons buttons,
                             DialogIcon icon) override {
            onWindowThread.push_back(QThread::currentThread() == qApp->thread());
            return RecordingDialogs::message(text, title, buttons, icon);
        }
    } shown;
    shown.answers = {DialogAnswer::No};
    GuiThreadDialogs dialogs(shown);
    DialogAnswer answer = DialogAnswer::Ok;
    wait.setQuietMs(0);
    wait.run([&] {
        answer = dialogs.message("q", "t", DialogButtons::YesNo, DialogIcon::Question);
        dialogs.fatal("report", "title");
    });
    EXPECT_EQ(answer, DialogAnswer::No);
    ASSERT_EQ(shown.shown.size(), 2u);
    EXPECT_EQ(shown.shown[1].text, "report");
    EXPECT_TRUE(shown.ended);
    EXPECT_EQ(shown.onWindowThread, (std::vector<bool>{true, true}));
    dialogs.fatal("from the window's own thread", "title");
    EXPECT_EQ(shown.onWindowThread.back(), true);
}

}  // namespace
}  // namespace quorvel
