#pragma once

#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace quorvel::closeBox {

// The close button of a window's frame pressed, as the window manager hands the press to the
// program: into the window system's queue, which the program reads the next time it looks at its
// events (some platforms count it as the player's input). From any thread.
inline void press(QWindow* window) { QWindowSystemInterface::handleCloseEvent(window); }
// The same, handled at once on the window's thread: whether the window let itself be closed.
inline bool pressNow(QWindow* window) {
    return QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(window);
}

}  // namespace quorvel::closeBox
