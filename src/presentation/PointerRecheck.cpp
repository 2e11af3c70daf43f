/*
 * Sends the top-level window a made-up pointer move at the cursor's current spot, so that controls
 * which moved under or away from a still pointer hear of it. Each check below returns early when
 * such a move would be out of place.
 */
#include "presentation/PointerRecheck.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "presentation/WindowWait.h"

namespace quorvel {

void recheckPointer(QWidget& inWindow) {
    QWidget* top = inWindow.window();
    QWindow* handle = top->windowHandle();
    if (!handle || !top->isVisible() || !top->underMouse()) return;
    // A held button or an open popup takes the mouse's moves, so no move is sent then.
    if (QGuiApplication::mouseButtons() != Qt::NoButton || QApplication::activePopupWidget()) return;
    QWidget* answering = WindowWait::answeringWindow();
    // While another top-level window is being answered, no move is sent to this one.
    if (answering && answering->window() != top) return;
    const QPoint global = QCursor::pos();
    const QPoint local = handle->mapFromGlobal(global);
    // The cursor, mapped into the window handle's own coordinates, must fall inside the handle's
    // rectangle.
    if (!QRect(QPoint(0, 0), handle->size()).contains(local)) return;
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(global), Qt::NoButton, Qt::NoButton,
                     QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(handle, &move);
}

}  // namespace quorvel
