#pragma once

namespace quorvel::battle {

// The dice display's timing, shared by the window's display and the headless one, so a battle
// in virtual time takes as long as on screen. Everything is in twips and in ticks of 10 ms.
namespace dice {

inline constexpr int kTickMs = 10;
inline constexpr int kDisplayWidth = 11340;
// A portrait whose width is not known (headless) is taken as wide as the design's portrait box.
inline constexpr int kNominalPortraitWidth = 5775;
// The small dice shown per side: twelve rows of ten. The dice beyond exist only in the totals.
inline constexpr int kMaxSmallDice = 120;

// How far the display follows a roll die by die. A brawl deals each side 30 cards, and the best
// 30 faces of any stage deck add up to 68; with the character's ATK and skills that add to a total
// or multiply it, a side reaches a few hundred dice. Up to 600 dice a side every index is revealed
// (five ticks, 50 ms each) and every success die is laid out; up to 300 pairs are cancelled (eight
// ticks each), and 600 dice roll about 200 successes, give or take 12, so no such roll reaches
// that. A total beyond, up to the 16-bit 32767 (a script may multiply or set it), would take half
// an hour: its reveal stops at index 600 and its cancelling after 300 pairs, so the longest roll
// lasts 5 * 601 + 8 * 300 + about 300 ticks, 57 seconds. What is cut is never seen: indices above
// 120 show nothing, and success dice beyond the sixth row stand outside the display.
inline constexpr int kMaxRevealIndex = 600;
// A side has no more successes than dice, so within the reveal's bound every success die exists.
inline constexpr int kMaxSuccessDice = kMaxRevealIndex;
inline constexpr int kMaxCancelledPairs = 300;

inline constexpr int kPauseTicks = 100;
inline constexpr int kHoldTicks = 130;
inline constexpr int kFinalFadeTicks = 10;
inline constexpr int kFadeInTicks = 5;
inline constexpr int kTicksPerIndex = 5;
inline constexpr int kTicksPerPair = 8;

// The last die index the reveal counts to: the larger total, within the bound.
int revealLastIndex(int usTotal, int comTotal);
// The success dice a side lays out: one per success, within the bound.
int successDiceLaidOut(int successes);
// The pairs of success dice cancelled: the smaller success count, within the bound.
int cancelledPairs(int usTrue, int comTrue);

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
