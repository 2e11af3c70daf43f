#pragma once

#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace quorvel::keys {

// The player's keyboard: each key goes to the window as the window system hands it over (into the
// focus widget of that window, through Qt's shortcut look-up first), never straight to a control.

// A key pressed and let go over `window` (the top-level window of `widget`).
inline void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window.window()->windowHandle(), key, modifiers);
}

// `text` typed a character at a time (ASCII: the test's own file names) into what takes the keys.
inline void type(QWidget& window, const QString& text) {
    for (const QChar c : text) QTest::keyClick(window.window()->windowHandle(), c.toLatin1());
}

}  // namespace quorvel::keys
