#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

#include "presentation/WindowWait.h"
#include "support/TimeLimit.h"

namespace quorvel::test {

// How long a test waits for a window of ours to come, as the window answered, before it fails: far
// past the slowest opening on a busy machine under the sanitizers, far within the test's own limit.
inline constexpr int kWindowPatienceMs = 60 * 1000;
// Once the test has failed it only needs to end: each further wait for a window is this short.
inline constexpr int kPatienceOnceFailedMs = 5 * 1000;

// The windows shown now, and the one answered: what a test that waited in vain found instead.
inline std::string windowsShown() {
    std::string shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        shown += std::string(shown.empty() ? "" : ", ") + w->metaObject()->className();
        if (!w->windowTitle().isEmpty()) shown += " \"" + w->windowTitle().toStdString() + "\"";
    }
    const QWidget* answered = WindowWait::answeringWindow();
    return "shown: " + (shown.empty() ? std::string("none") : shown) +
           "; answered: " + (answered ? answered->metaObject()->className() : "none");
}

// Every dialog shown is rejected and every other window over the main window hidden, the newest
// waits first: whatever waits for one of them (a wait of ours or Qt's own exec()) returns, so that
// a test whose window did not come fails instead of hanging.
inline void closeEveryWindow() {
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        if (QApplication::activePopupWidget() == popup) break;
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        if (auto* dialog = qobject_cast<QDialog*>(w)) {
            dialog->reject();
        } else if (w->parentWidget()) {  // not the main window, which has no owner
            w->hide();
        }
    }
}

// Runs `inside` from inside the wait for the window `find` gives (once it is shown and, for a
// dialog, the window answered: WindowWait's, as every window of ours is waited for), while `open`
// brings it up and returns once its wait is over (or once it is shown, for a window nothing waits
// for). Whether it came. Past its patience without it the test fails, naming `what` and what was
// shown instead, and every window is closed so that `open` returns.
inline bool whileUp(const std::string& what, const std::function<QWidget*()>& find,
                    const std::function<void(QWidget&)>& inside, const std::function<void()>& open) {
    const WaitingFor waiting(what + " to come, as the window answered");
    const int patienceMs = ::testing::Test::HasFailure() ? kPatienceOnceFailedMs : kWindowPatienceMs;
    bool came = false, gaveUp = false;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* w = find();
        if (w && w->isVisible() && (!qobject_cast<QDialog*>(w) || WindowWait::answeringWindow() == w)) {
            poll.stop();
            came = true;
            inside(*w);
            return;
        }
        if (waited.elapsed() < patienceMs) return;
        poll.stop();
        gaveUp = true;
        ADD_FAILURE() << what << " did not come as the window answered within " << patienceMs / 1000 << " s ("
                      << windowsShown() << ")";
        closeEveryWindow();
    });
    poll.start(5);
    open();
    if (!came && !gaveUp) (void)QTest::qWaitFor([&] { return came || gaveUp; }, patienceMs + 1000);
    poll.stop();
    return came;
}

}  // namespace quorvel::test
