#pragma once

#include "battle/BattleState.h"

namespace quorvel::battle {

// Board geometry in twips, the places of the board's design where they hide nothing the player
// reads; a row with more cards than its places hold is spaced evenly instead, every card of it
// keeping a strip in sight, where it hides nothing either (see the places in the .cpp).
inline constexpr CardPosition kDeckPoint{240, 960};
inline constexpr int kWindowWidth = 11430;  // the window's outer width
inline constexpr int kBoardWidth = 11340;   // the battle board inside it
inline constexpr int kCardWidth = 810;
inline constexpr int kSmallCardWidth = 720;

// Where the skill-help frame stands for a side's active skill 1..4: right above the player's
// skill label, right below the computer's.
CardPosition skillHelpPos(int side, int skill);

// How many cards a side's hand holds at places that do not depend on its count (15 for the
// player's: nine on the first line, six before OK on the second; 45 for the computer's), and a
// side's field row (11 for the player's, 6 for the computer's between the passive skills).
int handRoom(int side);
int fieldRoom(int side);
// Whether a player's hand of `count` cards has a second line: it stands on the message log's
// place, and the log then lies over the lower halves of its cards.
bool handOverLog(int count);
// Place of the card in slot k (1-based, ascending order number) of a hand of `count` cards.
CardPosition handSlot(int side, int k, int count);
// Place of the i-th card (ascending field order) of a field row of `count` cards.
CardPosition fieldSlot(int side, int i, int count);
// Ticks of the card slide from `from` to `to` with the per-tick steps given (the slide lands as
// soon as either axis is within 50 twips of its target).
int slideTicks(CardPosition from, CardPosition to, int stepX, int stepY);
// The slide step of one axis: a twelfth of the distance, cut toward zero.
int slideStep(double distance);

}  // namespace quorvel::battle
