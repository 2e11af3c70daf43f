#pragma once

#include <QImage>
#include <QSize>

namespace quorvel {

// A card lying under the card in front of it shows only a strip at its left edge; the value of
// its face that counts stands at the face's right, under that card.

// Whether a card picture `faceWidth` pixels wide of which the left `uncovered` pixels are in sight
// shows its value that counts only in part, or not at all.
bool cardValueCovered(int uncovered, int faceWidth);

// What such a card shows over its strip instead, `inSight` the part of the strip from its top left
// that nothing covers: inside the card's frame, only the kind and the value of the face that
// counts, cut from `face` (the card picture as shown, the face that counts on top) where the
// game's card faces draw them, side by side as on the face or the value under the kind, whichever
// shows them larger in sight; the rest of the strip is bare, so that no digit of the other face
// is read for them.
QImage cardIndexStrip(const QImage& face, QSize inSight);

}  // namespace quorvel
