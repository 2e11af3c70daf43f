#pragma once

namespace quorvel::battle {

// The dice display's timing, shared by the window's display and the headless one, so a battle
// in virtual time takes as long as on screen. Everything is in twips and in ticks of 10 ms.
namespace dice {

inline constexpr int kTickMs = 10;
inline constexpr int kDisplayWidth = 11340;
// A portrait whose width is not known (headless) is taken as wide as the design's portrait box.
inline constexpr int kNominalPortraitWidth = 5775;
// The small dice shown per side (twelve rows of ten fill the side's half of the display); more
// exist only in the totals and are shown as a number, and the reveal stops at the last one shown,
// so a roll of thousands of dice lasts as long as one of 120.
inline constexpr int kMaxSmallDice = 120;
// The success dice shown per side: five rows of five fill the side's half of the display.
inline constexpr int kMaxSuccessDice = 25;

inline constexpr int kPauseTicks = 100;
inline constexpr int kHoldTicks = 130;
inline constexpr int kFinalFadeTicks = 10;
inline constexpr int kFadeInTicks = 5;
inline constexpr int kTicksPerIndex = 5;
inline constexpr int kTicksPerPair = 8;

// The last die index the reveal counts to: the larger total, at most the dice shown.
int revealLastIndex(int usTotal, int comTotal);

// The success dice a roll shows. Pairs beyond what both sides can show are cancelled unseen, so
// what is left after the shown pairs cancel is still the difference; the side whose successes
// do not fit shows the rest as a number.
struct SuccessDice {
    int us = 0, com = 0;          // dice shown
    int usRest = 0, comRest = 0;  // successes shown as a number beside them
    int pairs() const { return us < com ? us : com; }
};
SuccessDice successDice(int usTrue, int comTrue);

// Where the attacker's portrait stops and how far it moves per tick.
struct PortraitPath {
    int target = 0;
    int step = 0;
};
PortraitPath portraitPath(int attacker, int width, bool leftZero);

// Ticks of the slide in (up to the tick that notices the arrival) and out (up to the end tick).
int portraitInTicks(int attacker, int width, bool leftZero);
int portraitOutTicks(int attacker, int width, bool leftZero);

// Ticks from the start of a roll to the tick in which the display reports its end.
int displayTicks(int usTotal, int comTotal, int usTrue, int comTrue, int attacker, int portraitWidth,
                 bool leftZero);

}  // namespace dice
}  // namespace quorvel::battle
