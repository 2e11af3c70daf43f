#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>
#include <qpa/qwindowsysteminterface.h>
#include <string>
#include <vector>

#include "CloseBox.h"
#include "PlayerKeys.h"
#include "PlayerMouse.h"
#include "WindowPatience.h"
#include "presentation/QtDialogs.h"
#include "presentation/WindowWait.h"

namespace quorvel::test {
namespace {

// What reached the test's windows, in order: "a press", "b release", "a double", "b wheel", "a key X".
using Log = std::vector<std::string>;

// A part of a window that writes down every click, key and turn of the wheel it takes.
class Pad : public QWidget {
public:
    Pad(const char* name, Log& log, QWidget* parent) : QWidget(parent), name_(name), log_(log) {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void mousePressEvent(QMouseEvent*) override { note("press"); }
    void mouseReleaseEvent(QMouseEvent*) override { note("release"); }
    void mouseDoubleClickEvent(QMouseEvent*) override { note("double"); }
    void wheelEvent(QWheelEvent* e) override { note("wheel " + std::to_string(e->angleDelta().y())); }
    void keyPressEvent(QKeyEvent* e) override { note("key " + e->text().toStdString()); }
    void keyReleaseEvent(QKeyEvent* e) override { note("key up " + e->text().toStdString()); }

private:
    void note(const std::string& what) { log_.push_back(name_ + " " + what); }
    std::string name_;
    Log& log_;
};

// The main window, two pads on it; its close box asks the quit question through the game's own
// message boxes (waited for by WindowWait), and 否 keeps it open.
class MainPads : public QWidget {
public:
    explicit MainPads(Log& log) : a(new Pad("a", log, this)), b(new Pad("b", log, this)), dialogs_(this, nullptr) {
        resize(320, 200);
        a->setGeometry(10, 10, 100, 60);
        b->setGeometry(150, 10, 100, 60);
    }
    Pad* a;
    Pad* b;
    int questions = 0;

protected:
    void closeEvent(QCloseEvent* e) override {
        ++questions;
        const bool yes = dialogs_.message("確定離開遊戲?", "QuorvelZRT-系統提示", DialogButtons::YesNo,
                                          DialogIcon::Question) == DialogAnswer::Yes;
        if (!yes) e->ignore();
    }

private:
    QtDialogs dialogs_;
};

// A window of ours with a pad and an OK that answers it.
class PadDialog : public QDialog {
public:
    PadDialog(const char* name, Log& log, QWidget* parent)
        : QDialog(parent), pad(new Pad(name, log, this)), ok(new QPushButton("OK", this)) {
        resize(200, 140);
        pad->setGeometry(10, 10, 100, 60);
        ok->setGeometry(10, 90, 80, 30);
        QObject::connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
    Pad* pad;
    QPushButton* ok;
};

// The player's input, each through the window system as it hands it to the program.
void wheel(QWidget& target, int angle) {
    QWindow* window = target.window()->windowHandle();
    const QPointF at = target.mapTo(target.window(), target.rect().center());
    QWindowSystemInterface::handleWheelEvent(window, at, window->mapToGlobal(at), QPoint(), QPoint(0, angle));
    QWindowSystemInterface::flushWindowSystemEvents();
}
void doubleClick(QWidget& target) {
    ASSERT_TRUE(mouse::moveOnto(target));
    QTest::mouseDClick(target.window()->windowHandle(), Qt::LeftButton, {},
                       target.mapTo(target.window(), target.rect().center()));
}

class WindowWaitTest : public ::testing::Test {
protected:
    WindowWaitTest() {
        main.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&main));
    }
    ~WindowWaitTest() override { closeEveryWindow(); }

    // The quit question asked by the main window's close box, pressed as the window manager
    // presses it, and answered 否 by a click on its button: whether it came and was the window
    // answered, over `under` (none: over whatever stands), with `under` still up beneath it.
    bool quitQuestionOver(QWidget* under) {
        const int before = main.questions;
        bool over = true;
        const bool asked = whileUp(
            "the quit question",
            []() -> QWidget* { return qobject_cast<QMessageBox*>(WindowWait::answeringWindow()); },
            [&](QWidget& box) {
                over = !under || under->isVisible();
                EXPECT_TRUE(mouse::click(*static_cast<QMessageBox&>(box).button(QMessageBox::No)));
            },
            [&] { EXPECT_FALSE(closeBox::pressNow(main.windowHandle())) << "否 keeps the window"; });
        return asked && over && main.questions == before + 1 && main.isVisible();
    }

    // Hands the events kept meanwhile on, as the event loop does once nothing busy stands.
    static void letTheLoopRun() { QTest::qWait(50); }

    Log log;
    MainPads main{log};
};

// Input that comes while the thread is busy is kept and handed on once nothing busy stands, in the
// order it came and as it came: the same, event for event, as the same input made once nothing is
// busy. Each kind of input, and a mixture, through the window system.
TEST_F(WindowWaitTest, InputKeptWhileBusyIsHandedOnInTheOrderItCame) {
    struct Case {
        const char* what;
        std::function<void()> input;
    };
    const std::vector<Case> cases = {
        {"two whole clicks",
         [&] {
             EXPECT_TRUE(mouse::click(*main.a));
             EXPECT_TRUE(mouse::click(*main.b));
         }},
        {"a click, then a key",
         [&] {
             EXPECT_TRUE(mouse::click(*main.b));
             keys::press(main, Qt::Key_X);
         }},
        {"a key, then a click",
         [&] {
             keys::press(main, Qt::Key_Y);
             EXPECT_TRUE(mouse::click(*main.a));
         }},
        {"a double click", [&] { doubleClick(*main.a); }},
        {"the wheel, turned one way and back, then a click",
         [&] {
             wheel(*main.b, 120);
             wheel(*main.b, -240);
             EXPECT_TRUE(mouse::click(*main.a));
         }},
        {"all of them, one after another",
         [&] {
             EXPECT_TRUE(mouse::click(*main.a));
             keys::press(main, Qt::Key_Z);
             doubleClick(*main.b);
             wheel(*main.a, 120);
             EXPECT_TRUE(mouse::click(*main.b));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each time from the same focus: a key goes where the focus is.
        main.a->setFocus();
        log.clear();
        c.input();
        letTheLoopRun();
        const Log asMade = log;
        ASSERT_FALSE(asMade.empty());

        main.a->setFocus();
        log.clear();
        {
            const WindowWait::Busy busy;
            c.input();
            letTheLoopRun();
            EXPECT_EQ(log, Log{}) << "nothing reached the window while the thread was busy";
        }
        letTheLoopRun();
        EXPECT_EQ(log, asMade) << "handed on as it came, in order";
    }
}

// While the thread is busy (the computer thinking) a window of ours opened meanwhile takes its own
// clicks at once, and the quit question comes over the busy wait and over that window; what the
// main window was given meanwhile waits for the busy wait's end, in order.
TEST_F(WindowWaitTest, AWindowAnsweredWhileBusyTakesItsInputAtOnce) {
    PadDialog dialog("dialog", log, &main);
    bool done = false, asked = false, askedOverTheDialog = false;
    int answer = -1;
    Log whileItWasUp;
    WindowWait::Wake wake;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(mouse::click(*main.a));
        asked = quitQuestionOver(nullptr);
        const bool came = whileUp(
            "the dialog", [&]() -> QWidget* { return &dialog; },
            [&](QWidget&) {
                EXPECT_TRUE(mouse::click(*dialog.pad));
                askedOverTheDialog = quitQuestionOver(&dialog);
                EXPECT_EQ(WindowWait::answeringWindow(), &dialog) << "否 left the dialog answered";
                keys::press(dialog, Qt::Key_D);
                whileItWasUp = log;
                EXPECT_TRUE(mouse::click(*dialog.ok));
            },
            [&] { answer = WindowWait::exec(dialog); });
        EXPECT_TRUE(came);
        EXPECT_TRUE(mouse::click(*main.b));
        done = true;
        wake.wake();
    });
    WindowWait::whileBusy([&] { return done; }, wake);
    EXPECT_TRUE(asked) << "the quit question came over the busy wait";
    EXPECT_TRUE(askedOverTheDialog) << "and over the dialog";
    EXPECT_EQ(answer, QDialog::Accepted) << "the dialog's OK answered it while the thread was busy";
    EXPECT_EQ(whileItWasUp, (Log{"dialog press", "dialog release", "dialog key d", "dialog key up d"}))
        << "the dialog took its input at once, the main window none";
    letTheLoopRun();
    EXPECT_EQ(log, (Log{"dialog press", "dialog release", "dialog key d", "dialog key up d", "a press", "a release",
                        "b press", "b release"}))
        << "the main window's clicks came once the thread was free, in order";
}

// A window standing over the window answered (as Qt's file picker opens a box over itself) takes
// the player's input as the answered one does; the main window beneath takes none, and the quit
// question comes over both and leaves them as they were.
TEST_F(WindowWaitTest, AWindowStandingOverTheAnsweredOneTakesInput) {
    PadDialog answered("answered", log, &main);
    PadDialog over("over", log, &answered);
    bool overShown = false, asked = false;
    Log seen;
    const bool came = whileUp(
        "the dialog", [&]() -> QWidget* { return &answered; },
        [&](QWidget&) {
            over.show();
            overShown = QTest::qWaitForWindowExposed(&over);
            EXPECT_EQ(over.windowHandle()->transientParent(), answered.windowHandle()) << "it stands over it";
            EXPECT_TRUE(mouse::click(*over.pad));
            keys::press(over, Qt::Key_O);
            EXPECT_TRUE(mouse::click(*main.a));
            EXPECT_TRUE(mouse::click(*answered.pad));
            asked = quitQuestionOver(&over);
            EXPECT_TRUE(over.isVisible() && answered.isVisible());
            EXPECT_EQ(WindowWait::answeringWindow(), &answered);
            EXPECT_TRUE(mouse::click(*over.pad));
            letTheLoopRun();
            seen = log;
            over.hide();
            EXPECT_TRUE(mouse::click(*answered.ok));
        },
        [&] { WindowWait::exec(answered); });
    ASSERT_TRUE(came);
    EXPECT_TRUE(overShown);
    EXPECT_TRUE(asked) << "the quit question came over the window standing over the answered one";
    EXPECT_EQ(seen, (Log{"over press", "over release", "over key o", "over key up o", "answered press",
                         "answered release", "over press", "over release"}))
        << "the window over the answered one took its input; the main window beneath took none";
    letTheLoopRun();
    EXPECT_EQ(log, seen) << "and the main window's click was dropped, not kept";
}

}  // namespace
}  // namespace quorvel::test
