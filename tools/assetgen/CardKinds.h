// The look of each card kind, shared by the card faces, event cards and cost icons.
#pragma once

#include <QColor>
#include <QString>

namespace assetgen {

struct KindLook {
    QString glyph;  // the one character printed on the card
    QColor colour;
};

// Kind texts as the card table keeps them: "ATK-劍", "ATK-槍", "DEF", "MOV", "SPE",
// "DRAW", "BRK", "HPL", "HPW".
KindLook kindLook(const QString& kind);

// Frame colour of an event card by its slot colour digit 0..7.
QColor slotColour(int digit);

}  // namespace assetgen
