#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace quorvel::mouse {

// The player's mouse. Each move or click goes to the top-level window as the window system hands
// it over, so Qt picks the control under the pointer, sends enter and leave, and passes an event
// the control does not take on to the controls under it, as it does for a real mouse.

// The point of `target` (its centre by default) in its window's coordinates, after checking that
// the pointer there reaches `target` or a control inside it, not something lying over it.
inline ::testing::AssertionResult reach(QWidget& target, QPoint at, QPoint& inWindow) {
    QWidget* top = target.window();
    if (!target.isVisible())
        return ::testing::AssertionFailure() << target.metaObject()->className() << " is not shown";
    if (!top->windowHandle() || !QTest::qWaitForWindowExposed(top))
        return ::testing::AssertionFailure() << "its window is not on the screen";
    if (at == QPoint(-1, -1)) at = target.rect().center();
    inWindow = target.mapTo(top, at);
    QWidget* hit = top->childAt(inWindow);
    if (!hit) hit = top;
    if (hit != &target && !target.isAncestorOf(hit))
        return ::testing::AssertionFailure()
               << "the pointer at " << at.x() << "," << at.y() << " of " << target.metaObject()->className()
               << " reaches " << (hit ? hit->metaObject()->className() : "the window itself");
    return ::testing::AssertionSuccess();
}

// The pointer to `p` of `window`. The move goes to that window even where another lies over it.
// QCursor reads the same place from the start, as Qt's own enter and leave for controls shown or
// hidden under the pointer ask it, and as the board does when it asks the pointer again after a
// change (which may run while the move is delivered); the off-screen platform's own move for it is
// the same move.
inline void pointerTo(QWindow* window, QPoint p) {
    QCursor::setPos(window->mapToGlobal(p));
    QTest::mouseMove(window, p);
    QCoreApplication::processEvents();
}

// Moves the pointer onto `target`; `at` in its coordinates.
inline ::testing::AssertionResult moveOnto(QWidget& target, QPoint at = QPoint(-1, -1)) {
    QPoint p;
    ::testing::AssertionResult reached = reach(target, at, p);
    if (!reached) return reached;
    pointerTo(target.window()->windowHandle(), p);
    return ::testing::AssertionSuccess();
}

// Moves the pointer onto `target` and clicks the left button there. What the move brings up over
// `target` (a lit button over its plain one) takes the click, as it would for the player.
inline ::testing::AssertionResult click(QWidget& target, QPoint at = QPoint(-1, -1)) {
    QPoint p;
    ::testing::AssertionResult reached = reach(target, at, p);
    if (!reached) return reached;
    QWindow* window = target.window()->windowHandle();
    pointerTo(window, p);
    QTest::mouseClick(window, Qt::LeftButton, {}, p);
    return ::testing::AssertionSuccess();
}

}  // namespace quorvel::mouse
