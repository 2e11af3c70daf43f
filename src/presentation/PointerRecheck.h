#pragma once

class QWidget;

namespace quorvel {

// Qt tells a control that the pointer came or went only when the pointer moves: a control that
// moves away from under a pointer standing still keeps showing what it shows under the pointer,
// and one that moves under it shows nothing. After such a change the window is told of a move of
// the pointer to where it stands, so that each control hears of it as from the player's mouse. Not
// while the pointer is outside the window, a button is held, or another window takes the mouse.
void recheckPointer(QWidget& inWindow);

}  // namespace quorvel
