#pragma once

#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>

namespace quorvel {

// A caption of a window's design: its text at its place, in its face and colours.
inline QLabel* designLabel(QWidget* parent, const QString& text, QRect place, const QFont& font,
                           const QString& style) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(place);
    l->setFont(font);
    l->setStyleSheet(style);
    return l;
}

}  // namespace quorvel
